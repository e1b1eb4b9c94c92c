#include "Platform/Foundation/NSPropertyListSerialization.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <plist/plist.h>

namespace {

struct PlistDeleter {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistNode = std::unique_ptr<void, PlistDeleter>;

struct MallocDeleter {
    void operator()(char* text) const { std::free(text); }
};
using MallocText = std::unique_ptr<char, MallocDeleter>;

std::optional<NSPropertyListValue> fromNode(plist_t node)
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
        MallocText owned(bytes);
        auto first = reinterpret_cast<const std::uint8_t*>(bytes);
        return NSPropertyListValue(NSPropertyListValue::Data(first, first + (bytes ? length : 0)));
    }
    case PLIST_DATE: {
        std::int32_t seconds = 0;
        std::int32_t microseconds = 0;
        plist_get_date_val(node, &seconds, &microseconds);
        return NSPropertyListValue(NSPropertyListValue::Date { seconds + microseconds / 1e6 });
    }
    case PLIST_ARRAY: {
        NSPropertyListValue::Array array;
        std::uint32_t count = plist_array_get_size(node);
        array.reserve(count);
        for (std::uint32_t index = 0; index < count; ++index) {
            std::optional<NSPropertyListValue> item = fromNode(plist_array_get_item(node, index));
            if (!item)
                return std::nullopt;
            array.push_back(std::move(*item));
        }
        return NSPropertyListValue(std::move(array));
    }
    case PLIST_DICT: {
        NSPropertyListValue::Dictionary dictionary;
        plist_dict_iter iterator = nullptr;
        plist_dict_new_iter(node, &iterator);
        bool complete = true;
        for (;;) {
            char* key = nullptr;
            plist_t item = nullptr;
            plist_dict_next_item(node, iterator, &key, &item);
            MallocText ownedKey(key);
            if (!item)
                break;
            std::optional<NSPropertyListValue> value = fromNode(item);
            if (!value) {
                complete = false;
                break;
            }
            dictionary.insert_or_assign(key ? key : "", std::move(*value));
        }
        std::free(iterator);
        if (!complete)
            return std::nullopt;
        return NSPropertyListValue(std::move(dictionary));
    }
    default:
        return std::nullopt;
    }
}

plist_t toNode(const NSPropertyListValue& value)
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
        double seconds = std::floor(date->time);
        double clamped = std::fmax(std::fmin(seconds, std::numeric_limits<std::int32_t>::max()), std::numeric_limits<std::int32_t>::min());
        return plist_new_date(static_cast<std::int32_t>(clamped), static_cast<std::int32_t>(std::lround((date->time - seconds) * 1e6) % 1000000));
    }
    if (const auto* array = value.array()) {
        plist_t node = plist_new_array();
        for (const NSPropertyListValue& item : *array)
            plist_array_append_item(node, toNode(item));
        return node;
    }
    plist_t node = plist_new_dict();
    for (const auto& [key, item] : *value.dictionary())
        plist_dict_set_item(node, key.c_str(), toNode(item));
    return node;
}

// The library asserts (ending the process) when it hands out a text whose length disagrees with
// its C string, which a UTF-16 string of the binary form holding U+0000 makes. Such a file is
// damaged: it reads as nothing. Anything else out of shape is left to the library to refuse.
bool binaryFormHoldsNulCharacter(const std::uint8_t* bytes, std::size_t size)
{
    constexpr std::size_t trailerSize = 32;
    if (size < 8 + trailerSize || std::memcmp(bytes, "bplist00", 8))
        return false;
    auto bigEndian = [&](std::size_t at, std::size_t width) {
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < width; ++i)
            value = (value << 8) | bytes[at + i];
        return value;
    };
    const std::size_t trailer = size - trailerSize;
    std::size_t offsetSize = bytes[trailer + 6];
    std::uint64_t objectCount = bigEndian(trailer + 8, 8);
    std::uint64_t tableOffset = bigEndian(trailer + 24, 8);
    if (offsetSize < 1 || offsetSize > 8 || tableOffset >= trailer || objectCount > (trailer - tableOffset) / offsetSize)
        return false;
    for (std::uint64_t object = 0; object < objectCount; ++object) {
        std::uint64_t at = bigEndian(static_cast<std::size_t>(tableOffset + object * offsetSize), offsetSize);
        if (at >= trailer || (bytes[at] >> 4) != 0x6)
            continue;
        std::uint64_t count = bytes[at] & 0xF;
        std::uint64_t first = at + 1;
        if (count == 0xF) {
            if (first >= trailer || (bytes[first] >> 4) != 0x1)
                continue;
            std::size_t width = std::size_t { 1 } << (bytes[first] & 0x3);
            if (first + 1 + width > trailer)
                continue;
            count = bigEndian(static_cast<std::size_t>(first + 1), width);
            first += 1 + width;
        }
        if (count > (trailer - first) / 2)
            continue;
        for (std::uint64_t unit = 0; unit < count; ++unit) {
            if (!bytes[first + 2 * unit] && !bytes[first + 2 * unit + 1])
                return true;
        }
    }
    return false;
}

}

std::optional<NSPropertyListValue> NSPropertyListSerialization::propertyListWithData(const NSData& data)
{
    if (data.length() == 0 || data.length() > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    if (binaryFormHoldsNulCharacter(data.bytes(), data.length()))
        return std::nullopt;
    plist_t root = nullptr;
    plist_from_memory(reinterpret_cast<const char*>(data.bytes()), static_cast<std::uint32_t>(data.length()), &root);
    if (!root)
        return std::nullopt;
    PlistNode owned(root);
    return fromNode(root);
}

Ref<NSData> NSPropertyListSerialization::dataWithPropertyList(const NSPropertyListValue& value)
{
    PlistNode root(toNode(value));
    char* xml = nullptr;
    std::uint32_t length = 0;
    plist_to_xml(static_cast<plist_t>(root.get()), &xml, &length);
    Ref<NSData> data = makeRef<NSData>(xml, xml ? length : 0);
    plist_to_xml_free(xml);
    return data;
}
