// Property-list reading: any bytes either read as nothing or as a value that can be written and
// read again; after that first writing (which keeps a date's fraction to nine digits), writing
// and reading change nothing.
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
    if (!reread)
        std::abort();
    Ref rewritten = NSPropertyListSerialization::dataWithPropertyList(*reread);
    if (!rewritten->isEqualToData(written))
        std::abort();
    return 0;
}
