#include "Platform/Foundation/NSData.h"

#include "Platform/Foundation/NSString.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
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

bool writeAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::string folder = folderOf(path);
    std::string temporary = NSString::stringByAppendingPathComponent(folder, "." + NSString::lastPathComponent(path) + ".XXXXXX");
    int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0)
        return false;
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

RefPtr<NSData> NSData::dataWithContentsOfFile(const std::string& path)
{
    int descriptor = ::open(path.c_str(), O_RDONLY);
    if (descriptor < 0)
        return nullptr;
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || S_ISDIR(status.st_mode)) {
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
        if (count < 0) {
            ::close(descriptor);
            return nullptr;
        }
        if (count == 0)
            break;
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
