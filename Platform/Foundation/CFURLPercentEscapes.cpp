/*
 * Turns text into percent escapes and back, working on bytes and keeping no state between calls.
 * Encoding decides byte by byte, so a multi-byte character comes out as several escapes without
 * being recognised as one. Decoding is stricter: it reads a lead byte, learns from it how many
 * escapes must follow, and emits the character only when each of them has passed its check.
 * Whatever fails is copied through still escaped, so neither direction reports an error.
 */
#include "Platform/Foundation/CFURLPercentEscapes.h"

#include <cstdint>
#include <optional>

namespace {

int hexValue(char digit)
{
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'a' && digit <= 'f')
        return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    return -1;
}

// The byte of a well-formed escape at text[position], if there is one.
std::optional<std::uint8_t> escapedByte(std::string_view text, std::size_t position)
{
    // An escape takes three characters, so "%4" at the end of the text is none. The decoder also
    // asks for positions past the end, which makes this test necessary before any indexing.
    if (position + 2 >= text.size())
        return std::nullopt;
    if (text[position] != '%')
        return std::nullopt;
    int high = hexValue(text[position + 1]);
    int low = hexValue(text[position + 2]);
    if (high < 0 || low < 0)
        return std::nullopt;
    return static_cast<std::uint8_t>(high * 16 + low);
}

// How many bytes a UTF-8 sequence starting with `lead` has, or 0 for a byte that cannot lead one.
int sequenceLength(std::uint8_t lead)
{
    if (lead < 0x80)
        return 1;
    // C0 and C1 are left out because they could only start overlong forms, and F5 and above
    // because they would pass U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// Whether the second byte is allowed after the lead byte (no overlong forms, no surrogates, nothing past U+10FFFF).
bool validSecondByte(std::uint8_t lead, std::uint8_t second)
{
    if ((second & 0xC0) != 0x80)
        return false;
    if (lead == 0xE0)
        return second >= 0xA0;
    if (lead == 0xED)
        return second <= 0x9F;
    if (lead == 0xF0)
        return second >= 0x90;
    if (lead == 0xF4)
        return second <= 0x8F;
    return true;
}

}

bool CFURLIsLegalCharacter(char character)
{
    if ((character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z') || (character >= '0' && character <= '9'))
        return true;
    return character != '\0' && std::string_view("-_.!~*'();/?:@&=+$,").find(character) != std::string_view::npos;
}

std::string CFURLCreateStringByAddingPercentEscapes(std::string_view text, std::string_view charactersToLeaveUnescaped,
    std::string_view legalURLCharactersToBeEscaped)
{
    static const char hexDigits[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    for (char character : text) {
        // A character in both sets is kept, since the first set is tested first. "%" is not a
        // legal character, so text that is already escaped is escaped again: "%41" becomes "%2541"
        // unless "%" is in the first set.
        bool keep = charactersToLeaveUnescaped.find(character) != std::string_view::npos
            || (CFURLIsLegalCharacter(character) && legalURLCharactersToBeEscaped.find(character) == std::string_view::npos);
        if (keep) {
            escaped += character;
            continue;
        }
        // Where char is signed, bytes from 0x80 up are negative; unsigned, 0xE9 gives the indexes
        // 14 and 9, hence "%E9".
        auto byte = static_cast<std::uint8_t>(character);
        escaped += '%';
        escaped += hexDigits[byte >> 4];
        escaped += hexDigits[byte & 0x0F];
    }
    return escaped;
}

std::string CFURLCreateStringByReplacingPercentEscapesUsingEncoding(std::string_view text, std::string_view charactersToLeaveEscaped)
{
    std::string decoded;
    decoded.reserve(text.size());
    std::size_t position = 0;
    while (position < text.size()) {
        std::optional<std::uint8_t> lead = escapedByte(text, position);
        if (!lead) {
            decoded += text[position++];
            continue;
        }
        int length = sequenceLength(*lead);
        std::string character(1, static_cast<char>(*lead));
        for (int index = 1; index < length; ++index) {
            // Each escape is three characters long, so the byte numbered index lies 3 * index
            // after the lead's "%".
            std::optional<std::uint8_t> next = escapedByte(text, position + 3 * static_cast<std::size_t>(index));
            if (!next || (index == 1 ? !validSecondByte(*lead, *next) : (*next & 0xC0) != 0x80)) {
                // Zero marks a broken sequence, the same value an impossible lead byte gets, so
                // both take the branch below.
                length = 0;
                break;
            }
            character += static_cast<char>(*next);
        }
        bool leaveEscaped = length == 1 && charactersToLeaveEscaped.find(character[0]) != std::string_view::npos;
        if (length == 0 || leaveEscaped) {
            // Only the first escape is copied, and the scan resumes right behind it: in "%C3%41"
            // the C3 lacks a valid second byte and stays, then %41 is decoded by itself, giving
            // "%C3A".
            decoded.append(text.substr(position, 3));
            position += 3;
            continue;
        }
        decoded += character;
        // Decoded output is not scanned again, so "%2541" yields "%41" and not "A".
        position += 3 * static_cast<std::size_t>(length);
    }
    return decoded;
}
