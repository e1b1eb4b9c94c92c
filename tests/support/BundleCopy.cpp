/*
 * Fills a temporary folder with symbolic links to the built bundle, then swaps single links for
 * files of the test's own. Each change removes the link first, because writing through it would
 * alter the build itself.
 */
#include "tests/support/BundleCopy.h"

#include <filesystem>

namespace fs = std::filesystem;

BundleCopy::BundleCopy()
{
    linkBuiltBundleInto(path());
}

void BundleCopy::linkBuiltBundleInto(const std::string& folder, const std::string& except)
{
    for (auto& entry : fs::directory_iterator(KESTROVA_BUNDLE_DIR)) {
        if (entry.path().filename() != except)
            fs::create_symlink(entry.path(), fs::path(folder) / entry.path().filename());
    }
}

void BundleCopy::remove(const std::string& name)
{
    // Removing a symbolic link leaves its target alone, and a name that is not there is no error.
    fs::remove(file(name));
}

void BundleCopy::replace(const std::string& name, const std::string& bytes)
{
    remove(name);
    TemporaryFolder::write(file(name), bytes);
}

std::string BundleCopy::copy(const std::string& name)
{
    remove(name);
    fs::copy_file(fs::path(KESTROVA_BUNDLE_DIR) / name, file(name));
    return file(name);
}

std::map<std::string, long long> BundleCopy::listing() const
{
    std::map<std::string, long long> entries;
    for (auto& entry : fs::directory_iterator(path())) {
        std::error_code ignored;
        // The size is that of the link's target; an entry whose size cannot be read, such as a
        // broken link or a folder, is listed as -1.
        auto size = fs::file_size(entry.path(), ignored);
        entries[entry.path().filename().string()] = ignored ? -1 : static_cast<long long>(size);
    }
    return entries;
}
