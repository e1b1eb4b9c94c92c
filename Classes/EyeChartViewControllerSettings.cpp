// The eye chart's setting store: "setting.pinfo", a property list in the documents folder whose
// key "type" holds the chart type. Keys the screen does not know are kept and written back.
#include "Classes/EyeChartViewController.h"

#include "Classes/SnellenChartView.h"
#include "Platform/Foundation/NSAssertionHandler.h"
#include "Platform/Foundation/NSLog.h"
#include "Platform/Foundation/NSMutableDictionary.h"
#include "Platform/Foundation/NSPathUtilities.h"
#include "Platform/Foundation/NSString.h"
#include "Platform/Foundation/NSSynchronized.h"

#include <climits>
#include <cstdlib>

namespace {

// As the platform reads an int from a number or from a numeric string; 0 from anything else.
int chartTypeFromValue(const NSPropertyListValue& value)
{
    const std::string* text = value.string();
    if (!text)
        return value.intValue();
    long long number = std::strtoll(text->c_str(), nullptr, 10);
    if (number > INT_MAX)
        return INT_MAX;
    if (number < INT_MIN)
        return INT_MIN;
    return static_cast<int>(number);
}

}

std::string EyeChartViewController::settingFilePathInFolder(const std::string& documentsFolder) const
{
    std::string path = documentsFolder.empty() ? std::string() : NSString::stringByAppendingPathComponent(documentsFolder, settingFileName);
    NSLog("The Setting File: %@.", path);
    NSAssertInMethodAt(!path.empty(), settingFilePathAssertionPlace, "initDict", this, "settingFilePath is nil!!");
    return path;
}

void EyeChartViewController::initDict()
{
    if (m_dictPath.empty()) {
        std::vector<std::string> folders = NSSearchPathForDirectoriesInDomains(NSSearchPathDirectory::NSDocumentDirectory, NSSearchPathDomainMask::NSUserDomainMask, true);
        m_dictPath = settingFilePathInFolder(folders.empty() ? std::string() : folders.front());
    }
    m_dict = NSMutableDictionary::dictionaryWithContentsOfFile(m_dictPath);
    if (!m_dict)
        m_dict = makeRef<NSMutableDictionary>();
}

bool EyeChartViewController::loadChartSetting()
{
    initDict();
    Ref dict = *m_dict;
    NSSynchronized lock { dict };
    const NSPropertyListValue* stored = dict->objectForKey(chartTypeKey);
    if (!stored)
        return false;
    m_type = chartTypeFromValue(*stored);
    return true;
}

void EyeChartViewController::saveChartSetting()
{
    initDict();
    Ref dict = *m_dict;
    NSSynchronized lock { dict };
    dict->setObject(snellenChartType(), chartTypeKey);
    // A failed write leaves the previous file whole; there is no one to tell.
    (void)dict->writeToFile(m_dictPath, true);
}
