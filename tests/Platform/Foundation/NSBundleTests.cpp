/*
 * Checks where the bundle's resources and the documents folder are found, using the real
 * environment of the test process. A scoped guard changes one variable and puts it back when its
 * block ends, so the cases can follow one another in one process. The main bundle's resource path
 * and the chosen documents folder are also shared by the process, so the order of the steps
 * matters.
 */
#include "Platform/Foundation/NSBundle.h"
#include "Platform/Foundation/NSPathUtilities.h"

#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(NSBundleTests, ResourcesAreBesideTheExecutableOrInTheInstalledShareFolder)
{
    // The test executable has no bundle beside it, so it is taken to be installed.
    std::string executableFolder = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
    // An executable in /x/bin gives /x/share/kestrova.
    std::string installed = (std::filesystem::path(executableFolder).parent_path() / "share" / "kestrova").string();
    EXPECT_EQ(NSBundle::mainBundle().resourcePath(), installed);

    // Comes after the first check because it replaces the path on the shared bundle.
    NSBundle::mainBundle().setResourcePath(KESTROVA_BUNDLE_DIR);
    EXPECT_EQ(NSBundle::mainBundle().resourcePath(), KESTROVA_BUNDLE_DIR);
}

// Sets a variable for the length of a block, or removes it when the value is null. The destructor
// restores the earlier state, including that the variable was not set at all. The name is kept as
// a pointer and not copied, so it must outlive the guard; the tests pass literals.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, const char* value)
        : m_name(name)
    {
        // The old value is copied at once, because the pointer from getenv may no longer hold it
        // after setenv or unsetenv.
        if (const char* saved = std::getenv(name))
            m_saved = saved;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvironmentVariable()
    {
        if (m_saved)
            setenv(m_name, m_saved->c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_saved;
};

TEST(NSBundleTests, TheDocumentsFolderFollowsTheDataHomeAndIsCreatedOnFirstUse)
{
    TemporaryFolder folder;
    auto documents = [] { return NSSearchPathForDirectoriesInDomains(NSSearchPathDirectory::NSDocumentDirectory, NSSearchPathDomainMask::NSUserDomainMask, true); };
    {
        EnvironmentVariable dataHome("XDG_DATA_HOME", folder.file("data").c_str());
        EXPECT_EQ(documents(), std::vector<std::string> { folder.file("data/kestrova/Documents") });
        EXPECT_TRUE(std::filesystem::is_directory(folder.file("data/kestrova/Documents")));
    }
    {
        // With the data home removed, the folder has to be worked out from HOME, which points into
        // the temporary folder so that the person's real home is not touched.
        EnvironmentVariable dataHome("XDG_DATA_HOME", nullptr);
        EnvironmentVariable home("HOME", folder.file("home").c_str());
        EXPECT_EQ(documents(), std::vector<std::string> { folder.file("home/.local/share/kestrova/Documents") });
        // The last argument false leaves the path in its short form, with \"~\" in place of the
        // home folder.
        EXPECT_EQ(NSSearchPathForDirectoriesInDomains(NSSearchPathDirectory::NSDocumentDirectory, NSSearchPathDomainMask::NSUserDomainMask, false),
            std::vector<std::string> { "~/.local/share/kestrova/Documents" });
        EXPECT_TRUE(std::filesystem::is_directory(folder.file("home/.local/share/kestrova/Documents")));

        // A chosen folder is returned exactly as given, without \"kestrova/Documents\" added, and
        // is created as well. Clearing the choice afterwards brings the default folder back.
        NSSetDocumentDirectory(folder.file("chosen"));
        EXPECT_EQ(documents(), std::vector<std::string> { folder.file("chosen") });
        EXPECT_TRUE(std::filesystem::is_directory(folder.file("chosen")));
        NSSetDocumentDirectory("");
        EXPECT_EQ(documents(), std::vector<std::string> { folder.file("home/.local/share/kestrova/Documents") });
    }
}

}
