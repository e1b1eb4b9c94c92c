// Percent escapes: decoding any text keeps what it cannot decode, and decoding what encoding made
// of valid UTF-8 gives the text back. The first byte of the input picks the characters to leave
// escaped.
#include "Platform/Foundation/CFURLPercentEscapes.h"
#include "fuzz/FuzzText.h"

#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (!size)
        return 0;
    static constexpr std::string_view leaveEscapedChoices[] = { "", "/", "%", "&=+", ":/?#[]@!$&'()*+,;=" };
    std::string_view leaveEscaped = leaveEscapedChoices[data[0] % std::size(leaveEscapedChoices)];
    std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    std::string decoded = CFURLCreateStringByReplacingPercentEscapesUsingEncoding(text, leaveEscaped);
    // A decoded escape is three bytes of text for one byte of character.
    if (decoded.size() > text.size())
        std::abort();
    if (text.find('%') == std::string_view::npos && decoded != text)
        std::abort();

    std::string encoded = CFURLCreateStringByAddingPercentEscapes(text, "", "");
    for (char c : encoded) {
        if (c != '%' && !CFURLIsLegalCharacter(c))
            std::abort();
    }
    if (isValidUTF8(text) && CFURLCreateStringByReplacingPercentEscapesUsingEncoding(encoded, "") != text)
        std::abort();
    return 0;
}
