#pragma once

#include "Platform/Foundation/NSObject.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

// A byte buffer.
class NSData : public NSObject {
public:
    NSData() = default;
    NSData(const void* bytes, std::size_t length);
    explicit NSData(std::vector<std::uint8_t> bytes);

    // The whole of a regular file (or of one a link leads to), or null when it cannot be read, is
    // something else (a folder, a pipe, a device) or is longer than `maximumLength`.
    static RefPtr<NSData> dataWithContentsOfFile(const std::string& path, std::size_t maximumLength = std::numeric_limits<std::size_t>::max());

    const std::uint8_t* bytes() const { return m_bytes.data(); }
    std::size_t length() const { return m_bytes.size(); }
    const std::vector<std::uint8_t>& byteVector() const { return m_bytes; }
    std::string_view stringView() const { return { reinterpret_cast<const char*>(m_bytes.data()), m_bytes.size() }; }
    bool isEqualToData(const NSData& other) const { return m_bytes == other.m_bytes; }

    // Atomically: the bytes go to a temporary file in the same folder, which is flushed, synced and
    // renamed over the target, so a reader never sees half a file and a failed write leaves the old one.
    bool writeToFile(const std::string& path, bool atomically) const;

protected:
    std::vector<std::uint8_t> m_bytes;
};
