#pragma once

#include <string>
#include <string_view>

// Percent escapes on UTF-8 text.

// Keeps the characters RFC 2396 calls legal in a URL (letters, digits, "-_.!~*'()" and
// ";/?:@&=+$,") and those of `charactersToLeaveUnescaped`; every other character, and every
// character of `legalURLCharactersToBeEscaped`, becomes the %XX escapes (upper-case hex) of its
// UTF-8 bytes. The two character sets name ASCII characters.
std::string CFURLCreateStringByAddingPercentEscapes(std::string_view text, std::string_view charactersToLeaveUnescaped,
    std::string_view legalURLCharactersToBeEscaped);

// Replaces each %XX escape, or each run of escapes that spells one UTF-8 character, by that
// character, except the ASCII characters of `charactersToLeaveEscaped`. An escape that is
// malformed (not two hex digits) or does not spell valid UTF-8 stays as it is.
std::string CFURLCreateStringByReplacingPercentEscapesUsingEncoding(std::string_view text, std::string_view charactersToLeaveEscaped);

// True for the characters RFC 2396 calls legal in a URL (reserved and unreserved).
bool CFURLIsLegalCharacter(char);
