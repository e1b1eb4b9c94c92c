/*
 * Creates a fresh folder named with the process id, clearing leftovers first, and later deletes
 * it, ignoring filesystem errors.
 */
#include "ScratchFolder.h"

#include <unistd.h>

ScratchFolder::ScratchFolder(const std::string& name)
    : m_path(std::filesystem::path(KESTROVA_BINARY_DIR) / "test-scratch" / (name + "-" + std::to_string(getpid())))
{
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}
