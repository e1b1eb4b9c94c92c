/*
 * Converts between property-list bytes and values through libplist's node tree. Reading checks the
 * raw bytes, lets the library parse them and then walks the nodes with NodeReader; writing builds
 * nodes, has the library print XML and replaces the text of the dates. In both directions dates
 * are paired with their nodes only by order of appearance, so a change to either traversal must
 * keep that order. The output is XML even if the value was read from the binary form.
 */
#include "Platform/Foundation/NSPropertyListSerialization.h"

#include "Platform/Foundation/NSPropertyListBinaryForm.h"
#include "Platform/Foundation/NSPropertyListXMLForm.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <plist/plist.h>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Meant for root nodes only: plist_free also frees the children, so a node inside a tree must not
// get an owner of its own.
struct PlistDeleter {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistNode = std::unique_ptr<void, PlistDeleter>;

// For buffers that the library allocates and leaves to the caller to free.
struct MallocDeleter {
    void operator()(char* text) const { std::free(text); }
};
using MallocText = std::unique_ptr<char, MallocDeleter>;

// The seconds of a date node as the library holds them: it hands them out only as 32 bits of
// whole seconds, so they are read from the node's binary form.
double secondsOfDate(plist_t node)
{
    char* bytes = nullptr;
    std::uint32_t length = 0;
    plist_to_bin(node, &bytes, &length);
    // Written out alone, the date is the root object of its own small list, which is where
    // rootDate looks. If there is no buffer, the length of 0 yields no date and the result is 0.
    std::optional<double> seconds = NSPropertyListBinaryForm::rootDate(reinterpret_cast<const std::uint8_t*>(bytes), bytes ? length : 0);
    plist_to_bin_free(bytes);
    return seconds.value_or(0);
}

// The library's nodes as values. The library reads an XML date to the whole second; its
// fraction comes from the date's text, the dates in the document and the date nodes being met
// in the same order.
class NodeReader {
public:
    // Expects one entry for each date in the XML text, without a value where the text could not be
    // read. The list is empty for the binary form, whose nodes already give the exact seconds.
    explicit NodeReader(std::vector<std::optional<double>> textDates)
        : m_textDates(std::move(textDates))
    {
    }

    // Whether every date text was met and agreed with its node to the second.
    bool datesMatched() const { return m_datesMatch && m_nextDate == m_textDates.size(); }

    std::optional<NSPropertyListValue> fromNode(plist_t node, std::size_t depth);

private:
    NSPropertyListValue::Date date(plist_t node)
    {
        double seconds = secondsOfDate(node);
        // Having no text left is expected only if there were none to begin with. Otherwise there
        // are more date nodes than texts, and the pairing cannot be relied on.
        if (m_nextDate >= m_textDates.size()) {
            m_datesMatch = m_textDates.empty();
            return { seconds };
        }
        std::optional<double> text = m_textDates[m_nextDate++];
        if (!text)
            return { seconds };
        // Rounds down and does not cut towards zero: a text of 12.75 has to meet a node of 12, and
        // one of -0.5 a node of -1.
        if (std::floor(*text) != seconds)
            m_datesMatch = false;
        return { *text };
    }

    std::vector<std::optional<double>> m_textDates;
    std::size_t m_nextDate { 0 };
    bool m_datesMatch { true };
};

// `depth` is the number of containers around the node, 0 for the root, so a container with
// maximumDepth others around it is refused. A failure in a nested item is passed up through each
// level, so the caller gets the whole value or none.
std::optional<NSPropertyListValue> NodeReader::fromNode(plist_t node, std::size_t depth)
{
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        std::uint8_t flag = 0;
        plist_get_bool_val(node, &flag);
        return NSPropertyListValue(flag != 0);
    }
    case PLIST_UINT: {
        std::uint64_t integer = 0;
        plist_get_uint_val(node, &integer);
        // Negative integers are stored in two's complement.
        return NSPropertyListValue(static_cast<std::int64_t>(integer));
    }
    case PLIST_REAL: {
        double real = 0;
        plist_get_real_val(node, &real);
        return NSPropertyListValue(real);
    }
    case PLIST_STRING: {
        // By pointer: the copying getter asserts (ending the process) on a string that holds a NUL
        // byte, which a damaged file can. The library keeps such a string only up to the NUL.
        std::uint64_t length = 0;
        const char* text = plist_get_string_ptr(node, &length);
        return NSPropertyListValue(text ? std::string(text, strnlen(text, static_cast<size_t>(length))) : std::string());
    }
    case PLIST_DATA: {
        char* bytes = nullptr;
        std::uint64_t length = 0;
        plist_get_data_val(node, &bytes, &length);
        // Takes ownership before the bytes are copied, so the buffer is freed even if the copy
        // throws.
        MallocText owned(bytes);
        auto first = reinterpret_cast<const std::uint8_t*>(bytes);
        return NSPropertyListValue(NSPropertyListValue::Data(first, first + (bytes ? length : 0)));
    }
    case PLIST_DATE:
        return NSPropertyListValue(date(node));
    case PLIST_ARRAY: {
        if (depth >= NSPropertyListSerialization::maximumDepth)
            return std::nullopt;
        NSPropertyListValue::Array array;
        std::uint32_t count = plist_array_get_size(node);
        array.reserve(count);
        for (std::uint32_t index = 0; index < count; ++index) {
            std::optional<NSPropertyListValue> item = fromNode(plist_array_get_item(node, index), depth + 1);
            if (!item)
                return std::nullopt;
            array.push_back(std::move(*item));
        }
        return NSPropertyListValue(std::move(array));
    }
    case PLIST_DICT: {
        if (depth >= NSPropertyListSerialization::maximumDepth)
            return std::nullopt;
        NSPropertyListValue::Dictionary dictionary;
        plist_dict_iter iterator = nullptr;
        plist_dict_new_iter(node, &iterator);
        bool complete = true;
        for (;;) {
            char* key = nullptr;
            plist_t item = nullptr;
            plist_dict_next_item(node, iterator, &key, &item);
            // Each round hands over a newly allocated key, which is freed at the end of the round.
            MallocText ownedKey(key);
            if (!item)
                break;
            std::optional<NSPropertyListValue> value = fromNode(item, depth + 1);
            if (!value) {
                complete = false;
                // Leaves the loop instead of returning, because the iterator still has to be freed
                // below.
                break;
            }
            dictionary.insert_or_assign(key ? key : "", std::move(*value));
        }
        std::free(iterator);
        if (!complete)
            return std::nullopt;
        return NSPropertyListValue(std::move(dictionary));
    }
    // A node of another kind, such as a UID, has no matching value and makes the whole read fail.
    default:
        return std::nullopt;
    }
}

// Values as the library's nodes. Dates go in as placeholders, in the order the XML form will
// show them, and their text is put in afterwards: the library would write them to the whole
// second, and only within 32 bits of seconds.
plist_t toNode(const NSPropertyListValue& value, std::vector<double>& dates)
{
    if (const bool* flag = value.boolean())
        return plist_new_bool(*flag);
    if (value.isInteger())
        return plist_new_uint(static_cast<std::uint64_t>(*value.integerValue()));
    if (value.isReal())
        return plist_new_real(*value.doubleValue());
    if (const std::string* text = value.string())
        return plist_new_string(text->c_str());
    if (const auto* bytes = value.data())
        return plist_new_data(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    if (const auto* date = value.date()) {
        // Items are appended to their containers in the order of this walk, so the position in
        // `dates` is also the position of the date in the XML.
        dates.push_back(date->time);
        return plist_new_date(0, 0);
    }
    if (const auto* array = value.array()) {
        plist_t node = plist_new_array();
        // The container takes over the new node, which must then not be freed separately.
        for (const NSPropertyListValue& item : *array)
            plist_array_append_item(node, toNode(item, dates));
        return node;
    }
    // What remains must be a dictionary, as the pointer is dereferenced below without a test.
    plist_t node = plist_new_dict();
    for (const auto& [key, item] : *value.dictionary())
        plist_dict_set_item(node, key.c_str(), toNode(item, dates));
    return node;
}

}

// Puts the text of each date into the matching date element, first to first. Looking for the bare
// tag works because a "<" inside a string is escaped in XML, so it cannot pass for an element.
std::string withDateTexts(std::string xml, const std::vector<double>& dates)
{
    constexpr std::string_view open = "<date>";
    constexpr std::string_view close = "</date>";
    std::size_t at = 0;
    for (double seconds : dates) {
        std::size_t start = xml.find(open, at);
        std::size_t end = start == std::string::npos ? start : xml.find(close, start);
        if (end == std::string::npos)
            break;
        std::string text = NSPropertyListXMLForm::dateText(seconds);
        start += open.size();
        xml.replace(start, end - start, text);
        // The search goes on behind the closing tag, or the next date would overwrite this one.
        // With a tag found at 100, the text starts at 106; 20 characters of text and 7 of closing
        // tag then give 133.
        at = start + text.size() + close.size();
    }
    return xml;
}

std::optional<NSPropertyListValue> NSPropertyListSerialization::propertyListWithData(const NSData& data)
{
    // The library takes the length as 32 bits, so anything longer would be cut short by the cast
    // below.
    if (data.length() == 0 || data.length() > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    std::vector<std::optional<double>> textDates;
    // These refusals have to come before plist_from_memory, because they concern input that the
    // library itself must not be given.
    if (NSPropertyListBinaryForm::isBinary(data.bytes(), data.length())) {
        if (NSPropertyListBinaryForm::holdsNulCharacter(data.bytes(), data.length())
            || NSPropertyListBinaryForm::exceeds(data.bytes(), data.length(), maximumDepth, maximumValues))
            return std::nullopt;
    } else {
        NSPropertyListXMLForm::Outline outline = NSPropertyListXMLForm::outline(data.stringView(), maximumDepth);
        if (outline.depth > maximumDepth)
            return std::nullopt;
        for (std::string_view text : outline.dates)
            textDates.push_back(NSPropertyListXMLForm::dateFromText(text));
    }
    plist_t root = nullptr;
    plist_from_memory(reinterpret_cast<const char*>(data.bytes()), static_cast<std::uint32_t>(data.length()), &root);
    if (!root)
        return std::nullopt;
    PlistNode owned(root);
    NodeReader reader(std::move(textDates));
    std::optional<NSPropertyListValue> value = reader.fromNode(root, 0);
    // Texts and nodes have fallen out of step, so no text can be trusted to belong to its node. A
    // second walk without texts takes the dates from the nodes, at the cost of their fractions.
    if (value && !reader.datesMatched())
        return NodeReader({}).fromNode(root, 0);
    return value;
}

Ref<NSData> NSPropertyListSerialization::dataWithPropertyList(const NSPropertyListValue& value)
{
    std::vector<double> dates;
    PlistNode root(toNode(value, dates));
    char* xml = nullptr;
    std::uint32_t length = 0;
    plist_to_xml(static_cast<plist_t>(root.get()), &xml, &length);
    // Copies the library's buffer before it is freed. If no XML was produced, the result is empty
    // data and not null.
    std::string text = withDateTexts(std::string(xml ? xml : "", xml ? length : 0), dates);
    plist_to_xml_free(xml);
    return makeRef<NSData>(text.data(), text.size());
}
