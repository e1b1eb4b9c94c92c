/*
 * Wraps std::filesystem so that copying and folder creation report failure as an NSResult with a
 * readable sentence.
 */
#include "Platform/Foundation/NSFileManager.h"

#include "Platform/Foundation/NSString.h"

#include <filesystem>
#include <system_error>

NSFileManager& NSFileManager::defaultManager()
{
    // Never deleted, so it stays usable while other static objects are destroyed at exit.
    static NSFileManager* manager = new NSFileManager;
    return *manager;
}

bool NSFileManager::fileExistsAtPath(const std::string& path) const
{
    std::error_code ignored;
    // The error_code overload keeps a failed lookup from throwing; it counts as "does not exist".
    return !path.empty() && std::filesystem::exists(path, ignored);
}

NSResult<void> NSFileManager::copyItemAtPath(const std::string& sourcePath, const std::string& destinationPath) const
{
    namespace fs = std::filesystem;
    auto describe = [&](const std::string& why) {
        return NSString::stringWithFormat("\"%@\" couldn't be copied to \"%@\": %@.",
            NSString::lastPathComponent(sourcePath), destinationPath, why);
    };
    std::error_code failure;
    if (!fs::exists(sourcePath, failure))
        return NSResult<void>::failure(describe("there is no such file"));
    // Checked before copying because fs::copy would merge a folder into an existing one.
    if (fs::exists(destinationPath, failure))
        return NSResult<void>::failure(describe("an item with the same name already exists"));
    fs::copy(sourcePath, destinationPath, fs::copy_options::recursive, failure);
    if (failure)
        return NSResult<void>::failure(describe(failure.message()));
    return NSResult<void>::success();
}

NSResult<void> NSFileManager::createDirectoryAtPath(const std::string& path) const
{
    std::error_code failure;
    std::filesystem::create_directories(path, failure);
    // An error is ignored when the folder is there after all, for example because another process
    // created it meanwhile.
    if (failure && !std::filesystem::is_directory(path))
        return NSResult<void>::failure(NSString::stringWithFormat("The folder \"%@\" couldn't be created: %@.", path, failure.message()));
    return NSResult<void>::success();
}
