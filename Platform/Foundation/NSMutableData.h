/*
 * Adds appending to NSData's buffer; the text and data forms go through the raw one, and capacity
 * only reserves room, leaving the length zero.
 */
#pragma once

#include "Platform/Foundation/NSData.h"

#include <string_view>

// A growable byte buffer.
class NSMutableData : public NSData {
public:
    explicit NSMutableData(std::size_t capacity = 0) { m_bytes.reserve(capacity); }

    void appendBytes(const void* bytes, std::size_t length);
    void appendBytes(std::string_view text) { appendBytes(text.data(), text.size()); }
    void appendData(const NSData& data) { appendBytes(data.bytes(), data.length()); }
};
