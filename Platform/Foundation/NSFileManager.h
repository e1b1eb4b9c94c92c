#pragma once

#include "Platform/Foundation/NSError.h"
#include "Platform/Foundation/NSObject.h"

#include <string>

class NSFileManager : public NSObject {
public:
    static NSFileManager& defaultManager();

    bool fileExistsAtPath(const std::string& path) const;
    // Copies a file or a folder with its contents. Fails, without touching anything, when the
    // destination already exists; on failure *error (when given) says why.
    bool copyItemAtPath(const std::string& sourcePath, const std::string& destinationPath, RefPtr<NSError>* error = nullptr) const;
    // Creates the folder and any missing parents; an existing folder is success.
    bool createDirectoryAtPath(const std::string& path, RefPtr<NSError>* error = nullptr) const;
};
