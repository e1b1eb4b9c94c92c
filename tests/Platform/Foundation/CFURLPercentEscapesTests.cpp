/*
 * Runs the two percent-escape functions over tables of inputs and compares each whole result with
 * the expected string. Adding and replacing are tested apart, not as a round trip. Both take a
 * list of characters to leave as they are, which is empty in the tables and set only in the single
 * call after each loop.
 */
#include "Platform/Foundation/CFURLPercentEscapes.h"

#include <gtest/gtest.h>

namespace {

TEST(CFURLPercentEscapesTests, AddingKeepsLegalCharactersAndEscapesTheRestAsUTF8)
{
    struct Case {
        const char* text;
        const char* extraToEscape;
        const char* escaped;
    };
    for (const Case& c : std::initializer_list<Case> {
             { "abcXYZ019-_.!~*'()", "", "abcXYZ019-_.!~*'()" },
             { ";/?:@&=+$,", "", ";/?:@&=+$," },
             { "a b", "", "a%20b" },
             { "100% #1 \"q\" <>[]{}|\\^`", "", "100%25%20%231%20%22q%22%20%3C%3E%5B%5D%7B%7D%7C%5C%5E%60" },
             { "\xc3\xbc\xe2\x82\xac", "", "%C3%BC%E2%82%AC" },
             { "\t\n\x7f", "", "%09%0A%7F" },
             { "a=1&b=2+3*4", "*=+&", "a%3D1%26b%3D2%2B3%2A4" },
             { "/path?x:y", "*=+&", "/path?x:y" },
             { "", "*=+&", "" },
         })
        EXPECT_EQ(CFURLCreateStringByAddingPercentEscapes(c.text, "", c.extraToEscape), c.escaped) << c.text;
    // Both lists at once: the space is spared although it normally becomes %20, and '/' becomes
    // %2F although it normally stays.
    EXPECT_EQ(CFURLCreateStringByAddingPercentEscapes("a b/c", " ", "/"), "a b%2Fc");
}

TEST(CFURLPercentEscapesTests, ReplacingDecodesWellFormedEscapesAndKeepsMalformedOnes)
{
    struct Case {
        const char* text;
        const char* decoded;
    };
    // Escapes are decoded only where their bytes form whole UTF-8 characters. %C3 lacks its second
    // byte, %C0%AF is an overlong form and %ED%A0%80 a surrogate, so these stay as written; in
    // %FF%41 only the second escape becomes 'A'.
    for (const Case& c : std::initializer_list<Case> {
             { "a%20b", "a b" },
             { "%3d%3D%2b", "==+" },
             { "%C3%BC%E2%82%AC%F0%9F%98%80", "\xc3\xbc\xe2\x82\xac\xf0\x9f\x98\x80" },
             { "100%", "100%" },
             { "%2", "%2" },
             { "%zz%4", "%zz%4" },
             { "%%41", "%A" },
             { "%C3", "%C3" },
             { "%C3x", "%C3x" },
             { "%FF%41", "%FFA" },
             { "%C0%AF", "%C0%AF" },
             { "%ED%A0%80", "%ED%A0%80" },
             { "%E2%82", "%E2%82" },
             { "\xc3\xbc raw", "\xc3\xbc raw" },
         })
        EXPECT_EQ(CFURLCreateStringByReplacingPercentEscapesUsingEncoding(c.text, ""), c.decoded) << c.text;
    // The slash is listed, so %2F stays escaped while %20 next to it is decoded.
    EXPECT_EQ(CFURLCreateStringByReplacingPercentEscapesUsingEncoding("%2F%20", "/"), "%2F ");
}

}
