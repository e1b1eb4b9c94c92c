#include "Platform/Foundation/NSData.h"

#include "Platform/Foundation/NSString.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool writeAll(int descriptor, const std::uint8_t* bytes, std::size_t length)
{
    while (length > 0) {
        ssize_t written = ::write(descriptor, bytes, length);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes += written;
        length -= static_cast<std::size_t>(written);
    }
    return true;
}

std::string folderOf(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The mode a newly created file would get, or the existing target's.
mode_t modeForReplacement(const std::string& path)
{
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0)
        return existing.st_mode & 07777;
    mode_t mask = ::umask(0);
    ::umask(mask);
    // The owner keeps reading and writing it even under a mask that allows nothing, as a
    // browser's file system has by default.
    return (0666 & ~mask) | S_IRUSR | S_IWUSR;
}

constexpr std::size_t temporarySuffixLength = 6; // mkstemp's XXXXXX

bool isTemporaryName(const std::string& name, const std::string& prefix)
{
    if (name.size() != prefix.size() + temporarySuffixLength || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

// A save holds its temporary file locked until it is renamed or removed; a lock that can be
// taken belongs to a save that was killed, whose file is left over.
void removeAbandonedTemporaries(const std::string& folder, const std::string& prefix)
{
    DIR* entries = ::opendir(folder.c_str());
    if (!entries)
        return;
    while (const dirent* entry = ::readdir(entries)) {
        std::string name = entry->d_name;
        if (!isTemporaryName(name, prefix))
            continue;
        std::string path = NSString::stringByAppendingPathComponent(folder, name);
        int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        if (descriptor < 0)
            continue;
        struct stat status {};
        if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && ::flock(descriptor, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.c_str());
        ::close(descriptor);
    }
    ::closedir(entries);
}

bool writeAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::string folder = folderOf(path);
    std::string prefix = "." + NSString::lastPathComponent(path) + ".";
    removeAbandonedTemporaries(folder, prefix);
    std::string temporary = NSString::stringByAppendingPathComponent(folder, prefix + std::string(temporarySuffixLength, 'X'));
    int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0)
        return false;
    ::flock(descriptor, LOCK_EX);
    bool written = ::fchmod(descriptor, modeForReplacement(path)) == 0
        && writeAll(descriptor, bytes.data(), bytes.size())
        && ::fsync(descriptor) == 0;
    written = ::close(descriptor) == 0 && written;
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    // Makes the rename itself durable; a folder that cannot be synced does not undo the write.
    int folderDescriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (folderDescriptor >= 0) {
        ::fsync(folderDescriptor);
        ::close(folderDescriptor);
    }
    return true;
}

}

NSData::NSData(const void* bytes, std::size_t length)
    : m_bytes(static_cast<const std::uint8_t*>(bytes), static_cast<const std::uint8_t*>(bytes) + length)
{
}

NSData::NSData(std::vector<std::uint8_t> bytes)
    : m_bytes(std::move(bytes))
{
}

RefPtr<NSData> NSData::dataWithContentsOfFile(const std::string& path, std::size_t maximumLength)
{
    // Not blocking: opening a pipe that nobody writes to would otherwise wait for ever.
    int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return nullptr;
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || static_cast<std::uintmax_t>(status.st_size) > maximumLength) {
        ::close(descriptor);
        return nullptr;
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(status.st_size));
    std::uint8_t chunk[16384];
    for (;;) {
        ssize_t count = ::read(descriptor, chunk, sizeof chunk);
        if (count < 0 && errno == EINTR)
            continue;
        if (count == 0)
            break;
        // A file that grows while it is read is held to the same limit.
        if (count < 0 || static_cast<std::size_t>(count) > maximumLength - bytes.size()) {
            ::close(descriptor);
            return nullptr;
        }
        bytes.insert(bytes.end(), chunk, chunk + count);
    }
    ::close(descriptor);
    return adoptRef(*new NSData(std::move(bytes)));
}

bool NSData::writeToFile(const std::string& path, bool atomically) const
{
    if (atomically)
        return writeAtomically(path, m_bytes);
    int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (descriptor < 0)
        return false;
    bool written = writeAll(descriptor, m_bytes.data(), m_bytes.size());
    return ::close(descriptor) == 0 && written;
}
