#pragma once

#include "Platform/Foundation/NSObject.h"
#include "Platform/Foundation/NSResult.h"

#include <string>

class NSFileManager : public NSObject {
public:
    static NSFileManager& defaultManager();

    bool fileExistsAtPath(const std::string& path) const;
    // Copies a file or a folder with its contents. Fails, without touching anything, when the
    // destination already exists.
    NSResult<void> copyItemAtPath(const std::string& sourcePath, const std::string& destinationPath) const;
    // Creates the folder and any missing parents; an existing folder is success.
    NSResult<void> createDirectoryAtPath(const std::string& path) const;
};
