// The chart setting survives the process being killed in the middle of a save.
#include "Classes/EyeChartViewController.h"
#include "KWLibrary/KWViewUtil.h"
#include "Platform/Foundation/NSBundle.h"
#include "Platform/Foundation/NSDictionary.h"
#include "Platform/Foundation/NSPathUtilities.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/reliability/KilledWorker.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// Saves the chart type over and over, telling the pipe after each save; never returns.
[[noreturn]] void saveForever(EyeChartViewController& chart, int progress)
{
    for (int type = 0;; type = (type + 1) % (EyeChartViewController::highestChartType + 1)) {
        chart.setSnellenChartType(type);
        reportFinished(progress, type);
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
        KilledWorker saver = runUntilKilled([&chart](int progress) { saveForever(chart, progress); }, random, 4, 20000);
        EXPECT_TRUE(saver.diedOfTheKill);

        RefPtr setting = NSDictionary::dictionaryWithContentsOfFile(settingFile);
        ASSERT_TRUE(setting);
        ASSERT_TRUE(setting->objectForKey("type"));
        int type = setting->objectForKey("type")->intValue();
        EXPECT_TRUE(type >= 0 && type <= EyeChartViewController::highestChartType) << type;
    }
    NSSetDocumentDirectory({});
}

}
