#pragma once

#include "tests/support/TemporaryFolder.h"

#include <map>
#include <string>

// A bundle folder of the test's own: every file of the built bundle linked in, so that a test can
// damage, replace or take away single files without touching the build.
class BundleCopy {
public:
    BundleCopy();
    // Links every file of the built bundle but `except` into `folder`.
    static void linkBuiltBundleInto(const std::string& folder, const std::string& except = {});

    const std::string& path() const { return m_folder.path(); }
    std::string file(const std::string& name) const { return m_folder.file(name); }
    void remove(const std::string& name);
    void replace(const std::string& name, const std::string& bytes);
    // A real copy in place of the link, to be changed by the test.
    std::string copy(const std::string& name);
    // Every entry with its size, following links.
    std::map<std::string, long long> listing() const;

private:
    TemporaryFolder m_folder;
};
