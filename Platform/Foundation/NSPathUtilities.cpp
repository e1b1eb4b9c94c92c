/*
 * Works out the documents folder from the override if one is set, otherwise from the environment
 * or the home folder, and asks for its creation on every lookup. The override is a single string
 * for the whole process, so setting it affects later lookups but not paths already handed out.
 */
#include "Platform/Foundation/NSPathUtilities.h"

#include "Platform/Foundation/NSFileManager.h"
#include "Platform/Foundation/NSString.h"

#include <cstdlib>

namespace {

std::string& documentDirectoryOverride()
{
    // Never freed, so it remains usable while other static objects are being destroyed.
    static std::string* path = new std::string;
    return *path;
}

std::string defaultDocumentDirectory()
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // Relative values are ignored, as the base-directory convention asks.
    std::string base = dataHome && dataHome[0] == '/'
        ? std::string(dataHome)
        : NSString::stringByAppendingPathComponent(NSHomeDirectory(), ".local/share");
    return NSString::stringByAppendingPathComponent(NSString::stringByAppendingPathComponent(base, "kestrova"), "Documents");
}

std::string abbreviatingHome(const std::string& path)
{
    std::string home = NSHomeDirectory();
    if (home.empty() || home == "/" || path.compare(0, home.size(), home) != 0)
        return path;
    if (path.size() == home.size())
        return "~";
    // A matching prefix must end at a folder boundary. With the home folder /home/ann,
    // /home/anna/x is returned unchanged, while /home/ann/x becomes ~/x.
    if (path[home.size()] != '/')
        return path;
    return "~" + path.substr(home.size());
}

}

std::string NSHomeDirectory()
{
    std::string home = NSString::stringByExpandingTildeInPath("~");
    // A "~" that comes back unexpanded means there is no known home folder, reported as an empty
    // string.
    return home == "~" ? std::string() : home;
}

std::vector<std::string> NSSearchPathForDirectoriesInDomains(NSSearchPathDirectory, NSSearchPathDomainMask, bool expandTilde)
{
    std::string folder = documentDirectoryOverride().empty() ? defaultDocumentDirectory() : documentDirectoryOverride();
    // A folder that cannot be made shows itself when something is written into it, where the
    // writer reports it.
    (void)NSFileManager::defaultManager().createDirectoryAtPath(folder);
    return { expandTilde ? folder : abbreviatingHome(folder) };
}

void NSSetDocumentDirectory(std::string path)
{
    documentDirectoryOverride() = std::move(path);
}
