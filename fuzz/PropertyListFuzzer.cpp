// Property-list reading: any bytes either read as nothing or as a value that writes and reads back
// unchanged.
#include "Platform/Foundation/NSData.h"
#include "Platform/Foundation/NSPropertyListSerialization.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Ref input = makeRef<NSData>(data, size);
    std::optional<NSPropertyListValue> value = NSPropertyListSerialization::propertyListWithData(input);
    if (!value)
        return 0;
    Ref written = NSPropertyListSerialization::dataWithPropertyList(*value);
    std::optional<NSPropertyListValue> reread = NSPropertyListSerialization::propertyListWithData(written);
    if (!reread || !(*reread == *value))
        std::abort();
    return 0;
}
