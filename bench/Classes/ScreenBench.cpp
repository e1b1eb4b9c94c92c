#include "bench/Classes/ScreenBench.h"

#include "ContentSchema/ContentSchema.h"
#include "KWLibrary/KWDatabaseManager.h"
#include "KWLibrary/KWViewUtil.h"
#include "Platform/Foundation/NSBundle.h"
#include "Platform/Foundation/NSPathUtilities.h"
#include "Platform/Foundation/NSRunLoop.h"
#include "Platform/UIKit/UIApplication.h"
#include "tests/support/BundleCopy.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace {

void execute(sqlite3* database, const std::string& sql)
{
    char* message = nullptr;
    if (sqlite3_exec(database, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::string reason = message ? message : "unknown error";
        sqlite3_free(message);
        throw std::runtime_error("synthetic content: " + reason);
    }
}

} // namespace

SyntheticBundle::SyntheticBundle(int count)
{
    namespace fs = std::filesystem;
    const fs::path built = KESTROVA_BUNDLE_DIR;
    BundleCopy::linkBuiltBundleInto(path(), ContentSchema::databaseFileName);
    sqlite3* database = nullptr;
    sqlite3_open(m_folder.file(KWDatabaseManager::contentDatabaseFileName).c_str(), &database);
    const std::string source = (built / KWDatabaseManager::contentDatabaseFileName).string();
    // Row n takes the illusion of rank (n - 1) modulo the number of illusions.
    const std::string rows = "WITH RECURSIVE counter(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM counter WHERE n < " + std::to_string(count) + "), "
        "source AS (SELECT ROW_NUMBER() OVER (ORDER BY PK) - 1 AS rank, * FROM built.VISION_ILLUSION_IMAGES) "
        "SELECT counter.n, source.IMAGE, source.IMAGE_ICON, source.TYPE, source.TITLE, source.DESCRIPTION FROM counter "
        "JOIN source ON source.rank = (counter.n - 1) % (SELECT COUNT(*) FROM built.VISION_ILLUSION_IMAGES)";
    execute(database, "ATTACH DATABASE '" + source + "' AS built;"
        + ContentSchema::createTableStatement(ContentSchema::visionIllusionImages) + ContentSchema::createTableStatement(ContentSchema::colorTestImages)
        + "INSERT INTO " + ContentSchema::rowInsertTarget(ContentSchema::visionIllusionImages) + " " + rows + ";"
        + "INSERT INTO " + ContentSchema::rowInsertTarget(ContentSchema::colorTestImages) + " " + rows + ";"
        "DETACH DATABASE built;");
    sqlite3_close(database);
}

ScreenBench::ScreenBench(const std::string& bundlePath, CGFloat scale)
    : m_savedResourcePath(NSBundle::mainBundle().resourcePath())
{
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

void ScreenBench::play(double seconds)
{
    for (double played = 0; played < seconds; played += frameInterval)
        frame();
}

CGRect ScreenBench::frame()
{
    m_clock->advance(frameInterval);
    return m_window->displayIfNeeded();
}

void ScreenBench::fullFrame()
{
    m_window->setNeedsDisplay();
    m_window->displayIfNeeded();
}

void ScreenBench::touch(UITouchPhase phase, CGPoint point)
{
    m_window->sendTouch(1, phase, point, m_clock->now());
}

std::unique_ptr<SyntheticBundle> bundleFor(const benchmark::State& state)
{
    return state.range(0) ? std::make_unique<SyntheticBundle>(static_cast<int>(state.range(0))) : nullptr;
}

double peakResidentMegabytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

double residentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}
