/*
 * Checks how the eye chart screen keeps its chart type in a property list in the documents folder:
 * what a load accepts, what a save preserves and how the file is replaced. The fixture points the
 * process-wide documents folder and log hook at its own members and resets both afterwards. A
 * typical test prepares the file, drives the screen through a load, its view or a change of type,
 * and reads the file back. Order matters: a type set before view() has loaded the chart is
 * reported and saved as 0.
 */
#include "Classes/EyeChartViewController.h"
#include "KWLibrary/KWViewUtil.h"
#include "Platform/Foundation/NSBundle.h"
#include "Platform/Foundation/NSLog.h"
#include "Platform/Foundation/NSPathUtilities.h"
#include "Platform/Foundation/NSPropertyListSerialization.h"
#include "tests/support/TemporaryFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// A documents folder of its own, and the setting file in it.
class EyeChartSettingStoreTests : public ::testing::Test {
protected:
    // The fixture's members, m_screen among them, exist before this runs. The path message still
    // reaches the hook set here, because the screen forms its path later.
    void SetUp() override
    {
        NSBundle::mainBundle().setResourcePath(KESTROVA_BUNDLE_DIR);
        NSSetDocumentDirectory(m_documents.path());
        NSLogSetHook([this](std::string_view message) { m_log.emplace_back(message); });
    }
    // The hook captures the fixture, which is destroyed after this call; left in place, it would
    // append to a dead m_log.
    void TearDown() override
    {
        NSLogSetHook({});
        NSSetDocumentDirectory({});
    }

    std::string settingFile() const { return m_documents.file("setting.pinfo"); }
    void writeSettings(const NSPropertyListValue::Dictionary& entries) const
    {
        ASSERT_TRUE(NSPropertyListSerialization::dataWithPropertyList(entries)->writeToFile(settingFile(), false));
    }
    // A missing file gives nullopt, which compares unequal to every expected value, so a save that
    // wrote nothing fails the comparison.
    std::optional<NSPropertyListValue> readSettings() const
    {
        RefPtr data = NSData::dataWithContentsOfFile(settingFile());
        if (!data)
            return std::nullopt;
        return NSPropertyListSerialization::propertyListWithData(*data);
    }
    // 0 stands for a failed stat, so a caller must rule it out before comparing two results.
    static ino_t inode(const std::string& path)
    {
        struct stat status { };
        return ::stat(path.c_str(), &status) ? 0 : status.st_ino;
    }

    TemporaryFolder m_documents;
    std::vector<std::string> m_log;
    Ref<EyeChartViewController> m_screen { KWViewUtil::initWithNibNameUsingClassName<EyeChartViewController>() };
};

TEST_F(EyeChartSettingStoreTests, ALoadAnswersWhetherTheFileHeldAType)
{
    // An empty optional means that no file is written. Text is accepted when it is a number, and a
    // real loses its fraction: 2.75 loads as 2.
    const struct {
        const char* name;
        std::optional<NSPropertyListValue::Dictionary> file;
        bool loaded;
        int type;
    } cases[] = {
        { "no file", std::nullopt, false, 0 },
        { "no type", NSPropertyListValue::Dictionary { { "other", 2 } }, false, 0 },
        { "type 2", NSPropertyListValue::Dictionary { { "type", 2 } }, true, 2 },
        { "numeric text", NSPropertyListValue::Dictionary { { "type", "1" } }, true, 1 },
        { "real", NSPropertyListValue::Dictionary { { "type", 2.75 } }, true, 2 },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Removing a file that does not exist is no error, so the first case passes through here
        // too.
        std::filesystem::remove(settingFile());
        if (test.file)
            writeSettings(*test.file);
        // A new screen for each case, since a failed load keeps the type read before and a reused
        // screen could carry it into a case that expects 0.
        Ref screen = KWViewUtil::initWithNibNameUsingClassName<EyeChartViewController>();
        EXPECT_EQ(screen->loadChartSetting(), test.loaded);
        EXPECT_EQ(screen->type(), test.type);
        EXPECT_EQ(screen->dictPath(), settingFile());
    }
}

TEST_F(EyeChartSettingStoreTests, AFailedLoadKeepsTheTypeThatWasRead)
{
    writeSettings({ { "type", 2 } });
    ASSERT_TRUE(m_screen->loadChartSetting());
    TemporaryFolder::write(settingFile(), "not a property list");
    EXPECT_FALSE(m_screen->loadChartSetting());
    EXPECT_EQ(m_screen->type(), 2);
}

TEST_F(EyeChartSettingStoreTests, TheLoadedTypeSeedsTheChartWhenTheViewLoads)
{
    writeSettings({ { "type", 1 } });
    ASSERT_TRUE(m_screen->loadChartSetting());
    m_screen->view();
    EXPECT_EQ(m_screen->snellenChartType(), 1);
}

TEST_F(EyeChartSettingStoreTests, ThePathIsFormedAndLoggedOncePerScreen)
{
    m_screen->loadChartSetting();
    m_screen->saveChartSetting();
    m_screen->loadChartSetting();
    // The whole log is compared, so a second path message or any other message fails the test.
    EXPECT_EQ(m_log, (std::vector<std::string> { "The Setting File: " + settingFile() + "." }));
}

TEST_F(EyeChartSettingStoreTests, ASaveKeepsOtherKeysAndReplacesTheWholeFile)
{
    NSPropertyListValue::Dictionary others {
        { "note", "kept as it was" },
        { "nested", NSPropertyListValue::Dictionary { { "depth", 1 }, { "list", NSPropertyListValue::Array { 1, "two" } } } },
    };
    NSPropertyListValue::Dictionary old = others;
    old.emplace("type", 2);
    // A longer old file shows that nothing of it is left behind the new one.
    old.emplace("padding", std::string(4096, 'x'));
    writeSettings(old);
    ino_t oldFile = inode(settingFile());
    ASSERT_NE(oldFile, 0u);
    NSPropertyListValue::Dictionary written = old;
    m_screen->view();
    // No saveChartSetting() follows: the setter itself writes the file.
    m_screen->setSnellenChartType(0);

    // emplace would leave the 2 already stored under this key; insert_or_assign replaces it.
    written.insert_or_assign("type", 0);
    EXPECT_EQ(readSettings(), NSPropertyListValue(written));
    Ref expected = NSPropertyListSerialization::dataWithPropertyList(written);
    // Compared byte by byte as well, since parsing alone could overlook text left behind the end
    // of the list.
    EXPECT_EQ(TemporaryFolder::read(settingFile()), std::string(reinterpret_cast<const char*>(expected->bytes()), expected->length()));
    // Written beside the old file and renamed over it.
    EXPECT_NE(inode(settingFile()), oldFile);
    // A temporary file left beside the setting file would make this 2.
    size_t files = 0;
    for (auto& entry : std::filesystem::directory_iterator(m_documents.path()))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 1u);
}

TEST_F(EyeChartSettingStoreTests, ASaveCreatesTheFileFromNothingOrFromAnUnreadableOne)
{
    m_screen->view();
    m_screen->setSnellenChartType(0);
    EXPECT_EQ(readSettings(), NSPropertyListValue(NSPropertyListValue::Dictionary { { "type", 0 } }));

    // Well-formed, but the root is an array and not a dictionary, so it has no keys to carry over
    // and the save starts afresh.
    TemporaryFolder::write(settingFile(), "<plist><array/></plist>");
    m_screen->saveChartSetting();
    EXPECT_EQ(readSettings(), NSPropertyListValue(NSPropertyListValue::Dictionary { { "type", 0 } }));
}

TEST_F(EyeChartSettingStoreTests, BeforeTheViewHasLoadedTheTypeSavedAndReportedIsZero)
{
    // The setter neither loads the view nor remembers the 2; the file it writes holds 0.
    m_screen->setSnellenChartType(2);
    EXPECT_FALSE(m_screen->isViewLoaded());
    EXPECT_EQ(m_screen->snellenChartType(), 0);
    EXPECT_EQ(readSettings(), NSPropertyListValue(NSPropertyListValue::Dictionary { { "type", 0 } }));
}

TEST_F(EyeChartSettingStoreTests, AChangedTypeIsSavedAtOnce)
{
    m_screen->view();
    // Ending on 0 shows that zero is written over an earlier type and not treated as nothing to
    // save.
    for (int type : { 1, 2, 0 }) {
        m_screen->setSnellenChartType(type);
        EXPECT_EQ(m_screen->snellenChartType(), type);
        EXPECT_EQ(readSettings(), NSPropertyListValue(NSPropertyListValue::Dictionary { { "type", type } }));
    }
}

// Nothing in the application catches the assertion's exception; noexcept stands for that here.
void formPathUncaught(const EyeChartViewController& screen, const std::string& folder) noexcept
{
    screen.settingFilePathInFolder(folder);
}

TEST_F(EyeChartSettingStoreTests, ASettingsPathThatCannotBeFormedIsAFaultOfTheProgram)
{
    // The statement runs in a child process whose error output must match this pattern. The 242
    // after the file name is part of it, so when the assertion reports another number this text
    // has to change too.
    EXPECT_DEATH(formPathUncaught(m_screen, ""),
        "\\*\\*\\* Assertion failure in initDict, Classes/EyeChartViewController:242\n"
        ".*settingFilePath is nil!!\n"
        "\\*\\*\\* Terminating app due to uncaught exception 'NSInternalInconsistencyException', reason: 'settingFilePath is nil!!'");
}

}
