/*
 * Examines a binary property list by reading its trailer, the offset table the trailer points to
 * and the objects' marker bytes. The checks that go beyond the signature start with Layout::of,
 * which refuses figures that would let table reads leave the buffer, and then reach objects by
 * number through offsetOf. When the layout cannot be read they answer false or give no date, so
 * false does not mean that the file is well formed.
 */
#include "Platform/Foundation/NSPropertyListBinaryForm.h"

#include <cstring>
#include <vector>

namespace {

constexpr std::size_t headerSize = 8;
constexpr std::size_t trailerSize = 32;
constexpr std::uint8_t dateMarker = 0x33;
constexpr std::uint8_t utf16StringKind = 0x6;
constexpr std::uint8_t arrayKind = 0xA;
constexpr std::uint8_t setKind = 0xC;
constexpr std::uint8_t dictionaryKind = 0xD;

// The trailer's figures and the reading of the objects they place. Offsets and references out
// of range are left for the library to refuse: here they count as no object.
class Layout {
public:
    static std::optional<Layout> of(const std::uint8_t* bytes, std::size_t size)
    {
        if (!NSPropertyListBinaryForm::isBinary(bytes, size) || size < headerSize + trailerSize)
            return std::nullopt;
        // The end is set to the start of the trailer, so the later bounds checks keep objects from
        // running into it.
        Layout layout(bytes, size - trailerSize);
        std::size_t trailer = layout.m_end;
        layout.m_offsetSize = bytes[trailer + 6];
        layout.m_referenceSize = bytes[trailer + 7];
        layout.m_objectCount = layout.bigEndian(trailer + 8, 8);
        layout.m_top = layout.bigEndian(trailer + 16, 8);
        layout.m_table = layout.bigEndian(trailer + 24, 8);
        // The order matters: the size tests come before the division, which would otherwise meet a
        // zero, and the table test comes before the subtraction, which could otherwise wrap.
        // Dividing also avoids a product that might overflow. With the trailer at 100, the table
        // at 80 and offsets of 2 bytes, at most 10 objects are accepted.
        if (layout.m_offsetSize < 1 || layout.m_offsetSize > 8 || layout.m_referenceSize < 1 || layout.m_referenceSize > 8
            || layout.m_table >= trailer || layout.m_objectCount > (trailer - layout.m_table) / layout.m_offsetSize)
            return std::nullopt;
        return layout;
    }

    std::uint64_t objectCount() const { return m_objectCount; }
    std::uint64_t top() const { return m_top; }

    // Where an object's bytes begin, if inside the file.
    std::optional<std::size_t> offsetOf(std::uint64_t object) const
    {
        if (object >= m_objectCount)
            return std::nullopt;
        // Stays inside the table, because of() has limited the object count to the entries that
        // fit there.
        std::uint64_t at = bigEndian(static_cast<std::size_t>(m_table + object * m_offsetSize), m_offsetSize);
        if (at >= m_end)
            return std::nullopt;
        return static_cast<std::size_t>(at);
    }

    std::uint8_t marker(std::size_t at) const { return m_bytes[at]; }

    // An object's count (the marker's low half, or the integer after it) and where its contents begin.
    std::optional<std::pair<std::uint64_t, std::size_t>> countAndContents(std::size_t at) const
    {
        std::uint64_t count = m_bytes[at] & 0xF;
        std::size_t first = at + 1;
        // A low half of 15 says that an integer object with the real count follows. For the bytes
        // 5F 10 14 the width is 1 and the count is 0x14, or 20, and the contents begin 3 bytes
        // after the marker.
        if (count == 0xF) {
            if (first >= m_end || (m_bytes[first] >> 4) != 0x1)
                return std::nullopt;
            std::size_t width = std::size_t { 1 } << (m_bytes[first] & 0x3);
            if (first + 1 + width > m_end)
                return std::nullopt;
            count = bigEndian(first + 1, width);
            first += 1 + width;
        }
        // `first` is at most m_end on both routes, so callers can subtract it from the end without
        // wrapping.
        return std::make_pair(count, first);
    }

    // The objects a container refers to (a dictionary's keys and values), empty for anything else.
    std::vector<std::uint64_t> references(std::uint64_t object) const
    {
        std::optional<std::size_t> at = offsetOf(object);
        if (!at)
            return {};
        std::uint8_t kind = m_bytes[*at] >> 4;
        if (kind != arrayKind && kind != setKind && kind != dictionaryKind)
            return {};
        auto countAndFirst = countAndContents(*at);
        if (!countAndFirst)
            return {};
        auto [count, first] = *countAndFirst;
        std::uint64_t referenceCount = kind == dictionaryKind ? 2 * count : count;
        // `count` is tested by itself because doubling it can wrap: 2^63 becomes 0, which the
        // second test alone would let through. Together the tests also limit the reservation below
        // to what the file has room for.
        if (count > (m_end - first) / m_referenceSize || referenceCount > (m_end - first) / m_referenceSize)
            return {};
        std::vector<std::uint64_t> found;
        found.reserve(static_cast<std::size_t>(referenceCount));
        for (std::uint64_t index = 0; index < referenceCount; ++index)
            found.push_back(bigEndian(static_cast<std::size_t>(first + index * m_referenceSize), m_referenceSize));
        return found;
    }

    // Checks no bounds; the caller must know that `width` bytes from `at` lie in the buffer. The
    // bytes 01 02 give 1 * 256 + 2 = 258.
    std::uint64_t bigEndian(std::size_t at, std::size_t width) const
    {
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < width; ++i)
            value = (value << 8) | m_bytes[at + i];
        return value;
    }

    std::size_t end() const { return m_end; }

private:
    Layout(const std::uint8_t* bytes, std::size_t end)
        : m_bytes(bytes)
        , m_end(end)
    {
    }

    const std::uint8_t* m_bytes;
    std::size_t m_end; // where the trailer begins
    std::size_t m_offsetSize { 0 };
    std::size_t m_referenceSize { 0 };
    std::uint64_t m_objectCount { 0 };
    std::uint64_t m_top { 0 };
    std::uint64_t m_table { 0 };
};

} // namespace

bool NSPropertyListBinaryForm::isBinary(const std::uint8_t* bytes, std::size_t size)
{
    return size >= headerSize && !std::memcmp(bytes, "bplist00", headerSize);
}

bool NSPropertyListBinaryForm::holdsNulCharacter(const std::uint8_t* bytes, std::size_t size)
{
    std::optional<Layout> layout = Layout::of(bytes, size);
    if (!layout)
        return false;
    // Goes through the whole offset table, so a string counts even if nothing refers to it.
    for (std::uint64_t object = 0; object < layout->objectCount(); ++object) {
        std::optional<std::size_t> at = layout->offsetOf(object);
        if (!at || (layout->marker(*at) >> 4) != utf16StringKind)
            continue;
        auto countAndFirst = layout->countAndContents(*at);
        if (!countAndFirst)
            continue;
        auto [count, first] = *countAndFirst;
        // The count is in units of two bytes, so it is compared with half of the remaining space.
        if (count > (layout->end() - first) / 2)
            continue;
        for (std::uint64_t unit = 0; unit < count; ++unit) {
            // Both bytes must be zero: the letter A is stored as 00 41 and does not match.
            if (!bytes[first + 2 * unit] && !bytes[first + 2 * unit + 1])
                return true;
        }
    }
    return false;
}

// For an array that refers twice to one array of three strings, the inner array comes to 4. That
// is added once when it leaves the path and once from `counts`, so the outer array comes to 1 + 4
// + 4 = 9.
bool NSPropertyListBinaryForm::exceeds(const std::uint8_t* bytes, std::size_t size, std::size_t depth, std::uint64_t values)
{
    std::optional<Layout> layout = Layout::of(bytes, size);
    if (!layout || layout->top() >= layout->objectCount())
        return false;
    // Depth first, with the path of containers on a stack of our own; each object's count of
    // values once written out is worked out once, however many places share it.
    constexpr std::uint64_t onPath = 0;
    // Zero can stand for an unfinished object because a finished one counts at least 1. `seen` is
    // still needed to tell an object on the path from one not yet visited.
    std::vector<std::uint64_t> counts(static_cast<std::size_t>(layout->objectCount()), onPath);
    std::vector<bool> seen(counts.size(), false);
    struct Container {
        std::uint64_t object;
        std::vector<std::uint64_t> references;
        std::size_t next;
        std::uint64_t count; // itself and what it holds so far
    };
    std::vector<Container> path;
    auto visit = [&](std::uint64_t object) {
        seen[static_cast<std::size_t>(object)] = true;
        std::vector<std::uint64_t> references = layout->references(object);
        // Scalars, empty containers and containers whose references cannot be read count as one
        // value and do not join the path.
        if (references.empty())
            return counts[static_cast<std::size_t>(object)] = 1;
        path.push_back({ object, std::move(references), 0, 1 });
        // Adds nothing to the parent yet; the container's count arrives when it is popped.
        return onPath;
    };
    std::uint64_t total = visit(layout->top());
    while (!path.empty() && path.size() <= depth) {
        Container& container = path.back();
        if (container.next == container.references.size()) {
            std::uint64_t count = container.count;
            counts[static_cast<std::size_t>(container.object)] = count;
            path.pop_back();
            (path.empty() ? total : path.back().count) += count;
        } else {
            std::uint64_t child = container.references[container.next++];
            // A reference to no object still counts as one value.
            if (child >= layout->objectCount())
                container.count += 1;
            else if (!seen[static_cast<std::size_t>(child)]) {
                std::size_t parent = path.size() - 1;
                std::uint64_t leaf = visit(child); // may grow the path, moving `container`
                path[parent].count += leaf;
            }
            else if (counts[static_cast<std::size_t>(child)] == onPath)
                return true; // it holds itself
            else
                container.count += counts[static_cast<std::size_t>(child)];
        }
        // Tested after each step, so the sums stop growing soon after the limit. Where each level
        // refers twice to the next, the total roughly doubles per level, which a small file can
        // use to describe a huge tree.
        if (!path.empty() && path.back().count > values)
            return true;
    }
    // The loop also ends when the path grows too long, so the depth is tested again here. A root
    // that is not on the path arrives with a total of 1.
    return path.size() > depth || total > values;
}

std::optional<double> NSPropertyListBinaryForm::rootDate(const std::uint8_t* bytes, std::size_t size)
{
    std::optional<Layout> layout = Layout::of(bytes, size);
    if (!layout)
        return std::nullopt;
    std::optional<std::size_t> at = layout->offsetOf(layout->top());
    if (!at || layout->marker(*at) != dateMarker || *at + 1 + sizeof(double) > layout->end())
        return std::nullopt;
    // The file stores the number with its highest byte first. Assembling an integer and copying
    // its bits into the double gives the stored value without depending on the machine's byte
    // order.
    std::uint64_t bits = layout->bigEndian(*at + 1, sizeof(double));
    double seconds = 0;
    std::memcpy(&seconds, &bits, sizeof seconds);
    return seconds;
}
