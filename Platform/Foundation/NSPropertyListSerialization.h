#pragma once

#include "Platform/Foundation/NSData.h"
#include "Platform/Foundation/NSPropertyListValue.h"

#include <optional>

// Property lists to and from bytes: reads the XML and the binary form, writes the XML form.
class NSPropertyListSerialization {
public:
    // Far above any real file's nesting, and well within the stack of the library's reader,
    // which recurses once a level.
    static constexpr std::size_t maximumDepth = 512;
    // Values of the binary form once each shared value is copied to every place that refers to it.
    static constexpr std::uint64_t maximumValues = 1 << 20;

    // Nothing when the bytes are not a property list, or nest deeper than maximumDepth.
    static std::optional<NSPropertyListValue> propertyListWithData(const NSData&);
    static Ref<NSData> dataWithPropertyList(const NSPropertyListValue&);
};
