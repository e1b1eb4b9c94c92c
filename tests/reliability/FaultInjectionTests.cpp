// Bad input from outside, end to end: broken content, settings and layout files, a documents
// folder that cannot be written. Each ends as the application promises and loses nothing.
// (Closer tests of single readers: KWDatabaseManagerTests, KWStatementReaderTests,
// PictureBrowseViewTests, UIImageTests, CGImagePNGTests, NSDictionaryTests,
// EyeChartSettingStoreTests, UILayoutLoaderTests, AboutViewControllerTests.)
#include "Classes/EyeChartViewController.h"
#include "Classes/Kestrova2AppDelegate.h"
#include "Classes/PictureCellizable.h"
#include "Classes/PictureListTableViewCell.h"
#include "Classes/PictureListViewController.h"
#include "Classes/VisionIllusionImageBrowseView.h"
#include "Classes/VisionIllusionListViewController.h"
#include "KWLibrary/KWDatabaseManager.h"
#include "KWLibrary/KWViewUtil.h"
#include "Platform/Foundation/NSBundle.h"
#include "Platform/Foundation/NSDictionary.h"
#include "Platform/Foundation/NSPathUtilities.h"
#include "Platform/UIKit/UIApplication.h"
#include "Platform/UIKit/UIImageView.h"
#include "Platform/UIKit/UILabel.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/BundleCopy.h"
#include "tests/reliability/soak/Soak.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* databaseName = "kestrova.sqlitedb";

// Runs one or more statements on a connection of its own. A failed open is a fatal failure that
// leaves just this helper, so the caller carries on; the helper must return void for ASSERT_EQ to
// compile. SQLite's message is null on success, which sqlite3_free accepts.
void execute(const std::string& databasePath, const std::string& sql)
{
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(databasePath.c_str(), &database), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(database, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(database);
}

// The standard fixes the output of mt19937 for a given seed, so the same seed and count give the
// same bytes on each run. The cast keeps the low byte of each number.
std::string randomBytes(size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random());
    return bytes;
}

// Counts the folder's direct entries, subfolders included, without descending. A missing folder
// throws.
size_t filesIn(const std::string& folder)
{
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

class FaultInjectionTest : public ::testing::Test {
protected:
    void SetUp() override { NSBundle::mainBundle().setResourcePath(KESTROVA_BUNDLE_DIR); }
    // These settings outlive a test because they belong to the process, so they are put back
    // before the next one starts.
    void TearDown() override
    {
        KWDatabaseManager::releaseSharedDatabaseManager();
        NSBundle::mainBundle().setResourcePath(KESTROVA_BUNDLE_DIR);
        NSSetDocumentDirectory({});
    }
    Soak::Options options(const BundleCopy& bundle) const
    {
        Soak::Options options;
        options.bundleFolder = bundle.path();
        options.documentsFolder = m_documents.path();
        return options;
    }
    // Launches the application on the bundle and opens a home entry. Nothing catches what the
    // assertion handler raises, as in the application.
    void launchAndOpen(const BundleCopy& bundle, const char* entry) const noexcept
    {
        // The enclosing noexcept turns an escaping exception into std::terminate, so the process
        // dies as a death test expects instead of the exception being caught by the test
        // framework.
        Soak application(options(bundle));
        // An entry that cannot be reached also kills the process, but without the expected
        // message, so the death test still fails. If the entry opens normally, the function
        // returns and the death test reports that nothing died.
        if (!application.tapViewShowing(entry))
            std::abort();
    }

    TemporaryFolder m_documents;
};

using FaultInjectionDeathTest = FaultInjectionTest;

// The launch runs in a child process, while the bundle and documents folders are on disk, so the
// parent can inspect what the child left there. GoogleTest runs suites whose names end in
// DeathTest before the others.
TEST_F(FaultInjectionDeathTest, ABrokenContentDatabaseEndsTheProcessAtTheFirstStatementWithNothingWritten)
{
    // SQLite opens lazily: a missing file becomes an empty database and random bytes are not
    // noticed at open, so the missing and random cases surface when the first statement is
    // prepared.
    const struct {
        const char* name;
        void (*damage)(BundleCopy&);
        const char* message;
    } cases[] = {
        { "missing", [](BundleCopy& bundle) { bundle.remove(databaseName); }, "no such table: VISION_ILLUSION_IMAGES" },
        { "not a database", [](BundleCopy& bundle) { bundle.replace(databaseName, randomBytes(8192, 1)); }, "file is not a database" },
        { "table missing", [](BundleCopy& bundle) { execute(bundle.copy(databaseName), "DROP TABLE VISION_ILLUSION_IMAGES"); },
            "no such table: VISION_ILLUSION_IMAGES" },
        { "column missing", [](BundleCopy& bundle) { execute(bundle.copy(databaseName), "ALTER TABLE VISION_ILLUSION_IMAGES DROP COLUMN DESCRIPTION"); },
            "no such column: DESCRIPTION" },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        BundleCopy bundle;
        test.damage(bundle);
        auto before = bundle.listing();
        // The text is a regular expression matched against the child's standard error, so literal
        // parentheses and the full stop are escaped.
        EXPECT_DEATH(launchAndOpen(bundle, "Vision Illusion"),
            std::string("Error: failed to prepare statement\\(.*\\) with message '") + test.message + "'\\.");
        auto after = bundle.listing();
        // A missing file is left as SQLite's open leaves it: empty.
        if (!before.count(databaseName) && after.count(databaseName)) {
            EXPECT_EQ(after[databaseName], 0);
            after.erase(databaseName);
        }
        // Apart from that empty file, the listing must match the one taken after the damage and
        // before the launch.
        EXPECT_EQ(after, before);
        EXPECT_EQ(filesIn(m_documents.path()), 0u);
    }
}

// Every picture and icon damaged in turn (empty, cut short, random bytes, NULL) and texts NULL.
class DamagedContentTest : public FaultInjectionTest {
protected:
    void SetUp() override
    {
        // The base class sets the process up first. A fatal failure anywhere in here keeps the
        // test body from running on half-damaged content.
        FaultInjectionTest::SetUp();
        std::string database = m_bundle.copy(databaseName);
        sqlite3* connection = nullptr;
        ASSERT_EQ(sqlite3_open(database.c_str(), &connection), SQLITE_OK);
        for (const char* table : { "VISION_ILLUSION_IMAGES", "COLOR_TEST_IMAGES" }) {
            for (const char* column : { "IMAGE", "IMAGE_ICON" }) {
                // Table and column names cannot be bound as parameters, so they are joined into
                // the text; the values are bound.
                std::string read = std::string("SELECT PK, ") + column + " FROM " + table;
                std::string write = std::string("UPDATE ") + table + " SET " + column + " = ? WHERE PK = ?";
                sqlite3_stmt* rows = nullptr;
                sqlite3_stmt* update = nullptr;
                ASSERT_EQ(sqlite3_prepare_v2(connection, read.c_str(), -1, &rows, nullptr), SQLITE_OK);
                ASSERT_EQ(sqlite3_prepare_v2(connection, write.c_str(), -1, &update, nullptr), SQLITE_OK);
                // The rows are read out completely and the query finalised before the updates
                // begin, so the table is not changed while it is being stepped through.
                std::vector<std::pair<int, std::string>> pictures;
                while (sqlite3_step(rows) == SQLITE_ROW) {
                    // SQLite returns a null pointer for a NULL or zero-length blob, and a
                    // std::string must not be built from null, hence the empty literal with a
                    // length of 0.
                    auto* bytes = static_cast<const char*>(sqlite3_column_blob(rows, 1));
                    pictures.emplace_back(sqlite3_column_int(rows, 0), std::string(bytes ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(rows, 1))));
                }
                sqlite3_finalize(rows);
                for (auto& [pk, bytes] : pictures) {
                    // The key modulo 4 picks the damage: 0 empty, 1 the first half, 2 random bytes
                    // of the same length, 3 NULL, bound below in place of the string. A 1000-byte
                    // picture with key 5 keeps 500 bytes, and one with key 6 gets 1000 random
                    // ones.
                    std::string damaged = pk % 4 == 0 ? std::string() : pk % 4 == 1 ? bytes.substr(0, bytes.size() / 2) : randomBytes(bytes.size(), static_cast<unsigned>(pk));
                    // A statement that has been stepped must be reset before new values can be
                    // bound; on the first pass this does nothing. An empty string still has a
                    // non-null data pointer, so it is stored as a zero-length blob, distinct from
                    // the NULL of remainder 3.
                    sqlite3_reset(update);
                    if (pk % 4 == 3)
                        sqlite3_bind_null(update, 1);
                    else
                        sqlite3_bind_blob(update, 1, damaged.data(), static_cast<int>(damaged.size()), SQLITE_TRANSIENT);
                    sqlite3_bind_int(update, 2, pk);
                    EXPECT_EQ(sqlite3_step(update), SQLITE_DONE);
                }
                // sqlite3_close refuses to close a connection that still has unfinalised
                // statements.
                sqlite3_finalize(update);
            }
        }
        sqlite3_close(connection);
        execute(database, "UPDATE VISION_ILLUSION_IMAGES SET TITLE = NULL, DESCRIPTION = NULL;"
                          "UPDATE COLOR_TEST_IMAGES SET CORRECT_ANSWER = NULL, DESCRIPTION = NULL;");
    }

    // As a member it outlives TearDown, so the database manager is released before this copy is
    // destroyed.
    BundleCopy m_bundle;
};

TEST_F(DamagedContentTest, PagesAreBlankAndRowsHaveNoIcons)
{
    NSBundle::mainBundle().setResourcePath(m_bundle.path());
    // Eight consecutive keys meet each of the four kinds of damage twice.
    for (int pk = 1; pk <= 8; ++pk) {
        SCOPED_TRACE(pk);
        Ref page = makeRef<VisionIllusionImageBrowseView>(CGRectMake(0, 0, 320, 480));
        page->setVisionIllusionImagePk(pk);
        EXPECT_FALSE(page->visionIllusionImage().image());
        EXPECT_EQ(page->visionIllusionImage().frame().size, CGSizeZero);
        EXPECT_EQ(page->lblDescription().text(), "");
    }
    Ref list = KWViewUtil::initWithNibNameUsingClassName<VisionIllusionListViewController>();
    size_t rows = 0;
    for (const char* kind : { "Color", "Shape", "Other" }) {
        // A null result means there is no such group, and it is skipped.
        if (auto* under = list->rowsUnderTitle(kind)) {
            for (auto& row : *under) {
                EXPECT_FALSE(row->icon()) << row->pk();
                ++rows;
            }
        }
    }
    // Without this check the loop above would pass on a list that had no rows at all.
    EXPECT_GT(rows, 0u);
}

TEST_F(DamagedContentTest, TheWholeApplicationKeepsItsRulesOnDamagedContent)
{
    Soak::Options damaged = options(m_bundle);
    // A fixed seed makes a failing run repeatable.
    damaged.seed = 99;
    Soak soak(damaged);
    auto failure = soak.run(3000);
    // The failure's fields are read only when the expectation fails, so a run without a failure
    // never dereferences it.
    EXPECT_FALSE(failure) << "event " << failure->event << ": " << failure->message;
    // The run proves something about the damaged tables only if it reached the screens for both
    // illusions and colour tests.
    EXPECT_TRUE(soak.screensOnTop().count("VisionIllusionViewController"));
    EXPECT_TRUE(soak.screensOnTop().count("ColorTestListViewController"));
}

// The chart setting file in any bad state: the chart opens on its first type, and the next choice
// is saved whole over it.
TEST_F(FaultInjectionTest, ABadSettingsFileOpensTheChartOnItsFirstTypeAndIsReplacedByTheNextSave)
{
    const std::string settingFile = m_documents.file(EyeChartViewController::settingFileName);
    // The missing and empty cases hold the same bytes, so the name decides whether a file is
    // written. Three of the files contain a 2, so a reader that took the number from any of them
    // would show type 2 and not 0.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        { "missing", {} },
        { "empty", "" },
        { "garbage", randomBytes(300, 5) },
        { "xml garbage", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>type</key><integer>2" },
        { "array root", "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><integer>2</integer></array></plist>" },
        { "number root", "<?xml version=\"1.0\"?><plist version=\"1.0\"><integer>2</integer></plist>" },
    };
    NSSetDocumentDirectory(m_documents.path());
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // The case before this one ended by saving type 1 here.
        std::filesystem::remove(settingFile);
        if (std::string(test.name) != "missing")
            TemporaryFolder::write(settingFile, test.bytes);
        Ref chart = KWViewUtil::initWithNibNameUsingClassName<EyeChartViewController>();
        EXPECT_FALSE(chart->loadChartSetting());
        chart->view();
        EXPECT_EQ(chart->snellenChartType(), 0);
        // Type 1 is neither the default nor the number in the bad files, so reading it back shows
        // that this save wrote it.
        chart->setSnellenChartType(1);
        RefPtr saved = NSDictionary::dictionaryWithContentsOfFile(settingFile);
        ASSERT_TRUE(saved);
        ASSERT_TRUE(saved->objectForKey("type"));
        EXPECT_EQ(saved->objectForKey("type")->intValue(), 1);
    }
}

TEST_F(FaultInjectionTest, AnUnreadableSettingsFileIsLeftAsItIsWithoutACrash)
{
    // Something at the file's place that cannot be read as a file, even by the superuser.
    const std::string settingFile = m_documents.file(EyeChartViewController::settingFileName);
    std::filesystem::create_directory(settingFile);
    // The entry inside keeps a plain remove of the folder from succeeding, and its text shows
    // afterwards that nothing was cleared away.
    TemporaryFolder::write(settingFile + "/inside", "kept");
    NSSetDocumentDirectory(m_documents.path());
    Ref chart = KWViewUtil::initWithNibNameUsingClassName<EyeChartViewController>();
    EXPECT_FALSE(chart->loadChartSetting());
    chart->view();
    chart->setSnellenChartType(2);
    // The choice holds in memory although it could not be saved.
    EXPECT_EQ(chart->snellenChartType(), 2);
    EXPECT_TRUE(std::filesystem::is_directory(settingFile));
    EXPECT_EQ(TemporaryFolder::read(settingFile + "/inside"), "kept");
}

// The child's exit code tells which step failed: 3 when it could not give up root, 4 when the old
// setting did not load as type 2, 5 when the new choice did not take effect. The group is changed
// before the user, because a process that is no longer root may not change it.
TEST_F(FaultInjectionDeathTest, ASaveIntoAFolderThatCannotBeWrittenFailsSilentlyAndKeepsTheOldFile)
{
    const std::string settingFile = m_documents.file(EyeChartViewController::settingFileName);
    // The additional key makes a rewritten file differ from the old one even if its type were the
    // same.
    const std::string oldBytes = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>type</key><integer>2</integer><key>kept</key><true/></dict></plist>";
    TemporaryFolder::write(settingFile, oldBytes);
    // The file's mode blocks writing in place, and the folder's mode blocks creating a temporary
    // file or renaming one over it.
    chmod(settingFile.c_str(), 0444);
    chmod(m_documents.path().c_str(), 0555);
    // In a child process of its own: the superuser writes anywhere, so it becomes nobody first.
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && (setgid(65534) || setuid(65534)))
                std::exit(3);
            NSSetDocumentDirectory(m_documents.path());
            Ref chart = KWViewUtil::initWithNibNameUsingClassName<EyeChartViewController>();
            if (!chart->loadChartSetting() || chart->type() != 2)
                std::exit(4);
            chart->view();
            chart->setSnellenChartType(0);
            std::exit(chart->snellenChartType() == 0 ? 0 : 5);
        },
        ::testing::ExitedWithCode(0), "");
    // The folder must be writable again before its contents can be deleted.
    chmod(m_documents.path().c_str(), 0755);
    EXPECT_EQ(TemporaryFolder::read(settingFile), oldBytes);
    // One entry means no temporary file was left beside the setting.
    EXPECT_EQ(filesIn(m_documents.path()), 1u);
}

TEST_F(FaultInjectionDeathTest, AMissingOrMalformedLayoutEndsTheProcessNamingTheFileAndLine)
{
    const struct {
        const char* name;
        const char* layout; // null: no file
        const char* message;
    } cases[] = {
        { "missing", nullptr, "AboutViewController\\.xml: " },
        { "malformed XML", "<layout>\n  <view frame=\"0 0 320 460\">\n    <label frame=\"0 0 10 10\"\n  </view>\n</layout>\n", "AboutViewController\\.xml:[34]: malformed XML" },
        { "malformed value", "<layout>\n  <view frame=\"0 0 320 460\">\n    <label frame=\"0 0 ten 10\"/>\n  </view>\n</layout>\n", "AboutViewController\\.xml:3: " },
        { "unknown element", "<layout>\n  <view frame=\"0 0 320 460\">\n\n    <slider frame=\"0 0 10 10\"/>\n  </view>\n</layout>\n", "AboutViewController\\.xml:4: " },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        BundleCopy bundle;
        if (test.layout)
            bundle.replace("AboutViewController.xml", test.layout);
        else
            bundle.remove("AboutViewController.xml");
        EXPECT_DEATH(launchAndOpen(bundle, "About"), std::string("Cannot load the layout AboutViewController: ") + ".*" + test.message);
    }
}

TEST_F(FaultInjectionTest, WithoutACompanyAddressTheWebSiteButtonOpensNothing)
{
    const struct {
        const char* name;
        const char* settings; // null: no file
    } cases[] = {
        { "no settings file", nullptr },
        { "no CompanyURL", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>CFBundleName</key><string>Kestrova</string></dict></plist>" },
        { "empty CompanyURL", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>CompanyURL</key><string></string></dict></plist>" },
        { "garbage", "\x01\x02 not a property list" },
        { "array root", "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><string>CompanyURL</string></array></plist>" },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        BundleCopy bundle;
        if (test.settings)
            bundle.replace("Info.plist", test.settings);
        else
            bundle.remove("Info.plist");
        // The hook set below collects each address here, so an opened site shows up as an entry.
        std::vector<std::string> opened;
        Soak application(options(bundle));
        UIApplication::sharedApplication().setOpenURLHook([&](const std::string& address) { opened.push_back(address); });
        ASSERT_TRUE(application.tapViewShowing("About"));
        // The tap must succeed, or the empty list below would prove nothing.
        ASSERT_TRUE(application.tapViewShowing("Web Site"));
        EXPECT_TRUE(opened.empty());
        EXPECT_EQ(application.delegate().navigationController()->topViewController().className(), "AboutViewController");
    }
}

// Texts read from the content are shown as they stand, never used as formats.
TEST_F(FaultInjectionTest, FormatDirectivesInTheContentsTextsShowAsTheyStand)
{
    BundleCopy bundle;
    // Used as a format, the title would read arguments that are not there and shrink its double
    // percent sign to one, and the description would ask for a field almost 100 million characters
    // wide. The expected texts keep each directive unchanged.
    execute(bundle.copy(databaseName), "UPDATE VISION_ILLUSION_IMAGES SET TITLE = '%s%n%@%x%%', DESCRIPTION = '%99999999s%n%i'");
    NSBundle::mainBundle().setResourcePath(bundle.path());
    Ref page = makeRef<VisionIllusionImageBrowseView>(CGRectMake(0, 0, 320, 480));
    page->setVisionIllusionImagePk(1);
    EXPECT_EQ(page->lblDescription().text(), "%99999999s%n%i");
    Ref list = KWViewUtil::initWithNibNameUsingClassName<VisionIllusionListViewController>();
    list->view();
    auto cell = list->cellForRowAtIndexPath(list->table(), NSIndexPath::indexPathForRow(0, 0));
    auto* row = dynamic_cast<PictureListTableViewCell*>(cell.ptr());
    ASSERT_TRUE(row);
    // The row adds its own number and colon in front, and the title after it must still be the
    // stored text.
    EXPECT_EQ(row->titleLabel().text(), "1: %s%n%@%x%%");
}

}
