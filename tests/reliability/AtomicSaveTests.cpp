// The chart setting survives the process being killed in the middle of a save.
#include "Classes/EyeChartViewController.h"
#include "KWLibrary/KWViewUtil.h"
#include "Platform/Foundation/NSBundle.h"
#include "Platform/Foundation/NSDictionary.h"
#include "Platform/Foundation/NSPathUtilities.h"
#include "tests/support/TemporaryFolder.h"

#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Saves the chart type over and over, telling the pipe after each save; never returns.
[[noreturn]] void saveForever(EyeChartViewController& chart, int progress)
{
    for (int type = 0;; type = (type + 1) % (EyeChartViewController::highestChartType + 1)) {
        chart.setSnellenChartType(type);
        char saved = 's';
        if (write(progress, &saved, 1) != 1)
            _exit(1);
    }
}

TEST(AtomicSaveTest, TheSettingFileReadsBackWholeAfterEachOf200KillsDuringSaves)
{
    TemporaryFolder documents;
    const std::string settingFile = documents.file(EyeChartViewController::settingFileName);
    TemporaryFolder::write(settingFile, "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>type</key><integer>0</integer></dict></plist>");
    NSBundle::mainBundle().setResourcePath(KESTROVA_BUNDLE_DIR);
    NSSetDocumentDirectory(documents.path());
    // Made once here; every saver process starts from a copy of it.
    Ref chart = KWViewUtil::initWithNibNameUsingClassName<EyeChartViewController>();
    chart->view();
    std::mt19937 random(13);
    for (int kill = 0; kill < 200; ++kill) {
        SCOPED_TRACE(kill);
        int progress[2];
        ASSERT_EQ(pipe(progress), 0);
        pid_t saver = fork();
        ASSERT_GE(saver, 0);
        if (saver == 0) {
            close(progress[0]);
            saveForever(chart, progress[1]);
        }
        close(progress[1]);
        // The kill lands somewhere in the save after the ones waited for: the saver does not wait.
        int savesToWaitFor = std::uniform_int_distribution<int>(1, 4)(random);
        for (int saves = 0; saves < savesToWaitFor; ++saves) {
            char saved = 0;
            ASSERT_EQ(read(progress[0], &saved, 1), 1);
        }
        volatile int spin = std::uniform_int_distribution<int>(0, 20000)(random);
        while (spin > 0)
            spin = spin - 1;
        ::kill(saver, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(saver, &status, 0), saver);
        EXPECT_TRUE(WIFSIGNALED(status));
        close(progress[0]);

        RefPtr setting = NSDictionary::dictionaryWithContentsOfFile(settingFile);
        ASSERT_TRUE(setting);
        ASSERT_TRUE(setting->objectForKey("type"));
        int type = setting->objectForKey("type")->intValue();
        EXPECT_TRUE(type >= 0 && type <= EyeChartViewController::highestChartType) << type;
    }
    NSSetDocumentDirectory({});
}

}
