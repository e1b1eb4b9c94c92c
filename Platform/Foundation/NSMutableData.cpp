/*
 * Appends raw bytes to the end of the buffer inherited from NSData.
 */
#include "Platform/Foundation/NSMutableData.h"

void NSMutableData::appendBytes(const void* bytes, std::size_t length)
{
    auto first = static_cast<const std::uint8_t*>(bytes);
    m_bytes.insert(m_bytes.end(), first, first + length);
}
