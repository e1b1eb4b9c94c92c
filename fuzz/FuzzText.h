/*
 * Decodes the text one code point at a time and stops at the first malformed sequence; the
 * percent-escape fuzzer uses it to know when a round trip must return the input.
 */
#pragma once

#include <cstdint>
#include <string_view>

// True when the bytes are well-formed UTF-8: shortest forms, no surrogates, nothing above U+10FFFF.
inline bool isValidUTF8(std::string_view text)
{
    for (size_t i = 0; i < text.size();) {
        auto byte = static_cast<unsigned char>(text[i]);
        size_t length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
        if (!length || i + length > text.size())
            return false;
        // The shifted mask drops the length bits: C3 A9 keeps 3 of its first byte, and 3 * 64 +
        // 0x29 gives E9.
        std::uint32_t code = length == 1 ? byte : byte & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Indexed by length: C0 80 decodes to 0, below 0x80, so it is refused.
        constexpr std::uint32_t smallest[] = { 0, 0, 0x80, 0x800, 0x10000 };
        if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}
