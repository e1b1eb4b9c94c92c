#include "Platform/Foundation/NSFileManager.h"

#include "Platform/Foundation/NSString.h"

#include <filesystem>
#include <system_error>

namespace {

const char* const fileErrorDomain = "NSCocoaErrorDomain";

void report(RefPtr<NSError>* error, int code, std::string description)
{
    if (error)
        *error = adoptRef(*new NSError(fileErrorDomain, code, std::move(description)));
}

}

NSFileManager& NSFileManager::defaultManager()
{
    static NSFileManager* manager = new NSFileManager;
    return *manager;
}

bool NSFileManager::fileExistsAtPath(const std::string& path) const
{
    std::error_code ignored;
    return !path.empty() && std::filesystem::exists(path, ignored);
}

bool NSFileManager::copyItemAtPath(const std::string& sourcePath, const std::string& destinationPath, RefPtr<NSError>* error) const
{
    namespace fs = std::filesystem;
    auto describe = [&](const std::string& why) {
        return NSString::stringWithFormat("\"%@\" couldn't be copied to \"%@\": %@.",
            NSString::lastPathComponent(sourcePath), destinationPath, why);
    };
    std::error_code failure;
    if (!fs::exists(sourcePath, failure)) {
        report(error, 260, describe("there is no such file"));
        return false;
    }
    if (fs::exists(destinationPath, failure)) {
        report(error, 516, describe("an item with the same name already exists"));
        return false;
    }
    fs::copy(sourcePath, destinationPath, fs::copy_options::recursive, failure);
    if (failure) {
        report(error, 512, describe(failure.message()));
        return false;
    }
    return true;
}

bool NSFileManager::createDirectoryAtPath(const std::string& path, RefPtr<NSError>* error) const
{
    std::error_code failure;
    std::filesystem::create_directories(path, failure);
    if (failure && !std::filesystem::is_directory(path)) {
        report(error, 513, NSString::stringWithFormat("The folder \"%@\" couldn't be created: %@.", path, failure.message()));
        return false;
    }
    return true;
}
