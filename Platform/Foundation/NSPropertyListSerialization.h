#pragma once

#include "Platform/Foundation/NSData.h"
#include "Platform/Foundation/NSPropertyListValue.h"

#include <optional>

// Property lists to and from bytes: reads the XML and the binary form, writes the XML form.
class NSPropertyListSerialization {
public:
    // Nothing when the bytes are not a property list.
    static std::optional<NSPropertyListValue> propertyListWithData(const NSData&);
    static Ref<NSData> dataWithPropertyList(const NSPropertyListValue&);
};
