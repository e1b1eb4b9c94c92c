/*
 * Runs the application off screen for the benchmarks, and supplies the content and the memory
 * figures they need. A benchmark first asks bundleFor for its content, then builds a ScreenBench
 * over that folder and drives it with touch and frame. The constructor replaces process-wide
 * state: the resource path, the document directory, the main run loop's clock and the shared
 * database manager. The destructor undoes or resets these, so two benches must not overlap, and a
 * synthetic bundle has to outlive the bench that reads it.
 */
#include "bench/Classes/ScreenBench.h"

#include "ContentSchema/ContentSchema.h"
#include "KWLibrary/KWDatabaseManager.h"
#include "KWLibrary/KWViewUtil.h"
#include "Platform/Foundation/NSBundle.h"
#include "Platform/Foundation/NSPathUtilities.h"
#include "Platform/Foundation/NSRunLoop.h"
#include "Platform/UIKit/UIApplication.h"
#include "content/ContentDatabase.h"
#include "tests/support/BundleCopy.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace {

// A NULL column becomes an empty string, since a std::string cannot be built from a null pointer.
std::string columnText(sqlite3_stmt* statement, int column)
{
    const unsigned char* text = sqlite3_column_text(statement, column);
    return text ? reinterpret_cast<const char*>(text) : "";
}

// SQLite gives a null pointer for a zero-length blob as well as for NULL, so both come back as no
// bytes. The pointer is fetched before the size, the order SQLite advises, so that no conversion
// comes between them.
content::PngBytes columnBytes(sqlite3_stmt* statement, int column)
{
    const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(statement, column));
    return bytes ? content::PngBytes(bytes, bytes + sqlite3_column_bytes(statement, column)) : content::PngBytes();
}

// The built bundle's illusions, in key order.
std::vector<content::IllusionRow> builtIllusions()
{
    const std::string path = (std::filesystem::path(KESTROVA_BUNDLE_DIR) / ContentSchema::databaseFileName).string();
    const ContentSchema::Table& table = ContentSchema::visionIllusionImages;
    const std::string sql = std::string("SELECT PK, IMAGE, IMAGE_ICON, TYPE, ") + table.textColumn + ", DESCRIPTION FROM " + table.name + " ORDER BY PK";
    sqlite3* database = nullptr;
    sqlite3_stmt* statement = nullptr;
    std::vector<content::IllusionRow> rows;
    // A database that cannot be opened or queried yields no rows, which writeSyntheticContent
    // reports as a failure.
    if (sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
        && sqlite3_prepare_v2(database, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            rows.push_back({ sqlite3_column_int(statement, 0), columnBytes(statement, 1), columnBytes(statement, 2), sqlite3_column_int(statement, 3),
                columnText(statement, 4), columnText(statement, 5) });
        }
    }
    // The statement goes first: sqlite3_close refuses to close a connection that still has one.
    // Both calls accept null, so the failed paths end here too.
    sqlite3_finalize(statement);
    sqlite3_close(database);
    return rows;
}

// Row n of each gallery takes the illusion of rank (n - 1) modulo the number of illusions.
NSResult<void> writeSyntheticContent(const std::string& path, int count)
{
    const std::vector<content::IllusionRow> built = builtIllusions();
    // This check also keeps the modulo below from dividing by zero.
    if (built.empty())
        return NSResult<void>::failure("the built bundle has no illusions");
    std::vector<content::IllusionRow> illusions;
    std::vector<content::ColorTestRow> plates;
    for (int pk = 1; pk <= count; ++pk) {
        // With 42 illusions, pk 42 takes the last one (index 41) and pk 43 starts again at index
        // 0.
        const content::IllusionRow& source = built[static_cast<std::size_t>(pk - 1) % built.size()];
        illusions.push_back({ pk, source.image, source.icon, source.type, source.title, source.description });
        plates.push_back({ pk, source.image, source.icon, source.type, source.title, source.description, {} });
    }
    return content::writeContentDatabase(path, illusions, plates);
}

} // namespace

SyntheticBundle::SyntheticBundle(int count)
{
    BundleCopy::linkBuiltBundleInto(path(), ContentSchema::databaseFileName);
    // The rows of every picture are in memory while they are written. A child process writes
    // them, so that they stay out of the peak that the memory benchmarks report.
    const pid_t child = fork();
    if (child == 0) {
        NSResult<void> written = writeSyntheticContent(m_folder.file(ContentSchema::databaseFileName), count);
        if (!written)
            std::fprintf(stderr, "synthetic content: %s\n", written.error().c_str());
        // _Exit runs no destructors or exit handlers and flushes no stdio buffers, all of which
        // the child holds as copies of the parent's. The exit code is all the parent learns of the
        // result.
        std::_Exit(written ? 0 : 1);
    }
    int status = 0;
    // A child killed by a signal has no exit code, so WIFEXITED is tested before WEXITSTATUS.
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("cannot write the synthetic content");
}

ScreenBench::ScreenBench(const std::string& bundlePath, CGFloat scale)
    : m_savedResourcePath(NSBundle::mainBundle().resourcePath())
{
    // Everything shared is switched before the first screen is built, so that the screens start
    // out on this bundle, these documents and this clock.
    KWDatabaseManager::releaseSharedDatabaseManager();
    NSBundle::mainBundle().setResourcePath(bundlePath);
    NSSetDocumentDirectory(m_documents.path());
    NSRunLoop::mainRunLoop().reset(m_clock);
    UIApplication::sharedApplication().setStartsURLOpener(false);
    m_window->setScale(scale);
    m_home = KWViewUtil::initWithNibNameUsingClassName<RootViewController>().ptr();
    m_stack = makeRef<KWNavigationController>(*m_home).ptr();
    m_window->addSubview(*m_stack->view());
    m_window->setHidden(false);
    play(0.1);
}

ScreenBench::~ScreenBench()
{
    // Time passes while the screens still exist, so that what is timed by the clock can come due
    // before they are released. The document directory is changed in this body because m_documents
    // is destroyed only after it.
    m_clock->advance(10);
    m_stack->view()->removeFromSuperview();
    m_stack = nullptr;
    m_home = nullptr;
    m_clock->advance(1);
    UIApplication::sharedApplication().reset();
    KWDatabaseManager::releaseSharedDatabaseManager();
    NSBundle::mainBundle().setResourcePath(m_savedResourcePath);
    NSSetDocumentDirectory({});
    NSRunLoop::mainRunLoop().reset(makeRef<NSManualClock>());
}

// The time is rounded up to whole frames: 0.02 seconds draws two, 0 draws none.
void ScreenBench::play(double seconds)
{
    for (double played = 0; played < seconds; played += frameInterval)
        frame();
}

CGRect ScreenBench::frame()
{
    // The clock moves before the drawing, so the frame shows the state at its new time.
    m_clock->advance(frameInterval);
    return m_window->displayIfNeeded();
}

// The clock stands still here, so repeated calls draw the same moment again.
void ScreenBench::fullFrame()
{
    m_window->setNeedsDisplay();
    m_window->displayIfNeeded();
}

// The identifier is 1 for each event, so Began, Moved and Ended belong to one finger. The
// timestamp is the manual clock's, so a drag has a speed only if frames are played between its
// events.
void ScreenBench::touch(UITouchPhase phase, CGPoint point)
{
    m_window->sendTouch(1, phase, point, m_clock->now());
}

// The caller must hold the result for as long as its path is in use. The benchmark has to be
// registered with an Arg, or range(0) has nothing to read.
std::unique_ptr<SyntheticBundle> bundleFor(const benchmark::State& state)
{
    return state.range(0) ? std::make_unique<SyntheticBundle>(static_cast<int>(state.range(0))) : nullptr;
}

// Linux gives ru_maxrss in kilobytes. RUSAGE_SELF leaves out child processes, and so the one that
// writes the synthetic content. The figure never falls during the life of the process.
double peakResidentMegabytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

// The first two fields of statm are the total and the resident size, in pages: 25,600 resident
// pages of 4,096 bytes are 100 megabytes. If the file cannot be read, the result is 0.
double residentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}
