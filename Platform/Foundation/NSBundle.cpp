#include "Platform/Foundation/NSBundle.h"

#include "Platform/Foundation/NSString.h"

#include <filesystem>
#include <system_error>

namespace {

std::string executableFolder()
{
    std::error_code failure;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", failure);
    if (failure)
        return std::filesystem::current_path(failure).string();
    return executable.parent_path().string();
}

std::string locateResources()
{
    std::string folder = executableFolder();
    std::string beside = NSString::stringByAppendingPathComponent(folder, "kestrova.bundle");
    std::error_code failure;
    if (std::filesystem::is_directory(beside, failure))
        return beside;
    std::filesystem::path installed = std::filesystem::path(folder) / ".." / "share" / "kestrova";
    return installed.lexically_normal().string();
}

}

NSBundle& NSBundle::mainBundle()
{
    static NSBundle* bundle = new NSBundle;
    return *bundle;
}

const std::string& NSBundle::resourcePath() const
{
    if (m_resourcePath.empty())
        m_resourcePath = locateResources();
    return m_resourcePath;
}
