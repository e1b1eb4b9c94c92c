#include "tests/support/TemporaryFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Screens keep results in the documents folder; a suite that does not choose its own folder must
// never reach the person's real one, so the default folder itself lies in a temporary folder.
class DocumentsEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        m_dataHome = std::make_unique<TemporaryFolder>();
        setenv("XDG_DATA_HOME", m_dataHome->path().c_str(), 1);
    }
    void TearDown() override { m_dataHome.reset(); }

private:
    std::unique_ptr<TemporaryFolder> m_dataHome;
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new DocumentsEnvironment);

}
