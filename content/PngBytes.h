#pragma once

#include <cstddef>
#include <future>
#include <initializer_list>
#include <vector>

namespace content {

// A PNG file's bytes, which may still be being encoded on another core: reading them waits until
// they are ready. Copies share the one encoding; the bytes never change once written.
class PngBytes {
public:
    using Bytes = std::vector<unsigned char>;
    using value_type = unsigned char;
    using const_iterator = Bytes::const_iterator;
    using iterator = const_iterator;

    PngBytes() = default;
    PngBytes(Bytes bytes);
    PngBytes(std::initializer_list<unsigned char> bytes);
    PngBytes(std::size_t count, unsigned char value);
    template<typename Iterator>
    PngBytes(Iterator first, Iterator last)
        : PngBytes(Bytes(first, last))
    {
    }
    // Bytes an encoder delivers later.
    explicit PngBytes(std::shared_future<Bytes> pending);

    const Bytes& bytes() const;
    operator const Bytes&() const { return bytes(); }

    const unsigned char* data() const { return bytes().data(); }
    std::size_t size() const { return bytes().size(); }
    bool empty() const { return bytes().empty(); }
    const_iterator begin() const { return bytes().begin(); }
    const_iterator end() const { return bytes().end(); }
    const unsigned char& operator[](std::size_t index) const { return bytes()[index]; }

    friend bool operator==(const PngBytes& a, const PngBytes& b) { return a.bytes() == b.bytes(); }
    friend bool operator!=(const PngBytes& a, const PngBytes& b) { return !(a == b); }

private:
    std::shared_future<Bytes> m_bytes;
};

}
