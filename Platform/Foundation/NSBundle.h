#pragma once

#include "Platform/Foundation/NSObject.h"

#include <string>

// The application's bundle: the folder holding Info.plist, the layouts, the pictures and the
// content database. It is "kestrova.bundle" beside the executable in a build tree, or
// "../share/kestrova" relative to the executable's folder in an installed tree.
class NSBundle : public NSObject {
public:
    static NSBundle& mainBundle();

    const std::string& resourcePath() const;
    // For tests and other hosts whose executable does not sit beside the bundle.
    void setResourcePath(std::string path) { m_resourcePath = std::move(path); }

private:
    mutable std::string m_resourcePath;
};
