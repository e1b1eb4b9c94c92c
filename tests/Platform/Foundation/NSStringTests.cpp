/*
 * Checks the string helpers by input and expected output: printf-style formatting, substring
 * search, path joining and tilde expansion. Formatting goes by the real types of the arguments, so
 * a conversion that does not fit its argument, or a wrong number of arguments, ends in an
 * assertion. Strings are plain UTF-8 bytes, and search positions count bytes rather than
 * characters.
 */
#include "Platform/Foundation/NSString.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(NSStringTests, FormatsThePrintfFormsTheApplicationUses)
{
    std::string name = "Ishihara";
    EXPECT_EQ(NSString::stringWithFormat("Color Test: %i/%i", 3, 24), "Color Test: 3/24");
    EXPECT_EQ(NSString::stringWithFormat("%02i:", 7), "07:");
    EXPECT_EQ(NSString::stringWithFormat("%02i:", 12), "12:");
    // The width of two includes the sign, so "-3" already fills it and no zero is added.
    EXPECT_EQ(NSString::stringWithFormat("%02i:", -3), "-3:");
    EXPECT_EQ(NSString::stringWithFormat("%i: %@", 5, name), "5: Ishihara");
    EXPECT_EQ(NSString::stringWithFormat("%d%%", 100), "100%");
    EXPECT_EQ(NSString::stringWithFormat("message '%s'.", "no such table"), "message 'no such table'.");
    // Both text conversions take a std::string as well as a C string.
    EXPECT_EQ(NSString::stringWithFormat("%s|%@", std::string("a"), "b"), "a|b");
    EXPECT_EQ(NSString::stringWithFormat("no conversions"), "no conversions");
    // Inserted text is not scanned again, so percent signs in an argument stay as they are.
    EXPECT_EQ(NSString::stringWithFormat("%@", std::string("100% and %i")), "100% and %i");
}

TEST(NSStringTests, FormatsWidthsPrecisionsAndOtherConversions)
{
    // A width pads on the left, a minus sign moves the padding to the right, and a precision cuts
    // the text: "xyz" becomes "xy".
    EXPECT_EQ(NSString::stringWithFormat("[%5s][%-5@][%.2s]", "ab", std::string("cd"), "xyz"), "[   ab][cd   ][xy]");
    EXPECT_EQ(NSString::stringWithFormat("%.3f %g %e", 0.5, 0.25, 1500.0), "0.500 0.25 1.500000e+03");
    EXPECT_EQ(NSString::stringWithFormat("%x %X %o %u %c", 255, 255u, 8, 42u, 'k'), "ff FF 10 42 k");
    // A negative int is shown in its own 32 bits, eight digits, not widened to 64 first.
    EXPECT_EQ(NSString::stringWithFormat("%x", -1), "ffffffff");
    EXPECT_EQ(NSString::stringWithFormat("%ld %lld %lu", 1L, -2LL, 3UL), "1 -2 3");
    // This conversion also takes numbers and writes them in their short form, 2.5 and not
    // 2.500000.
    EXPECT_EQ(NSString::stringWithFormat("%@ %@", 7, 2.5), "7 2.5");
    EXPECT_EQ(NSString::stringWithFormat("%s", static_cast<const char*>(nullptr)), "(null)");
    std::string longText(300, 'q');
    // Long results, whether from padding or from the argument itself, must arrive whole.
    EXPECT_EQ(NSString::stringWithFormat("%300s", "q"), std::string(299, ' ') + "q");
    EXPECT_EQ(NSString::stringWithFormat("%@!", longText), longText + "!");
}

using NSStringDeathTest = ::testing::Test;

// Nothing in the application catches the assertion's exception; noexcept stands for that here.
template<typename Function>
void uncaught(Function function) noexcept
{
    // An exception leaving here meets noexcept and terminates the process, which is the death the
    // tests wait for.
    function();
}

TEST(NSStringDeathTest, AMismatchedFormatIsAProgrammingError)
{
    EXPECT_DEATH(uncaught([] { NSString::stringWithFormat("%i"); }), "Assertion failure in stringWithFormat");
    EXPECT_DEATH(uncaught([] { NSString::stringWithFormat("%i", "text"); }), "an integer conversion of a non-integer in format \"%i\"");
    EXPECT_DEATH(uncaught([] { NSString::stringWithFormat("%s", 3); }), "a text conversion of a number");
    // The count is checked both ways: a surplus argument is an error just like the missing one
    // above.
    EXPECT_DEATH(uncaught([] { NSString::stringWithFormat("plain", 3); }), "more arguments than conversions");
    EXPECT_DEATH(uncaught([] { NSString::stringWithFormat("%", 3); }), "an unfinished conversion");
}

TEST(NSStringTests, RangesOfSubstringsAreInBytes)
{
    using namespace NSString;
    EXPECT_EQ(rangeOfString("abcabc", "bc"), (NSRange { 1, 2 }));
    EXPECT_EQ(rangeOfString("abcabc", "bc", NSBackwardsSearch), (NSRange { 4, 2 }));
    // The first letter takes two bytes, so "x" is at 2 and the match at 3, not at 2 as a count of
    // characters would give.
    EXPECT_EQ(rangeOfString("\xc3\x9c" "xABCabc", "abc", NSCaseInsensitiveSearch), (NSRange { 3, 3 }));
    // The options combine: searching from the end finds "abc" at 4 before it reaches "ABC" at 1.
    EXPECT_EQ(rangeOfString("xABCabc", "abc", NSCaseInsensitiveSearch | NSBackwardsSearch), (NSRange { 4, 3 }));
    EXPECT_EQ(rangeOfString("abc", "d"), (NSRange { NSNotFound, 0 }));
    // An empty search text counts as not found, not as a match at 0.
    EXPECT_EQ(rangeOfString("abc", ""), (NSRange { NSNotFound, 0 }));
    EXPECT_EQ(NSNotFound, 2147483647u);
}

TEST(NSStringTests, UTF8StringOfNullIsEmpty)
{
    EXPECT_EQ(NSString::stringWithUTF8String(nullptr), "");
    // The literal is split before "e" because a hex escape takes every hex digit that follows, and
    // "e" is one.
    EXPECT_EQ(NSString::stringWithUTF8String("Gr\xc3\xbc\xc3\x9f" "e"), "Gr\xc3\xbc\xc3\x9f" "e");
}

TEST(NSStringTests, JoinsPathComponentsWithOneSlashAndTakesTheLastOne)
{
    struct Case {
        const char* path;
        const char* component;
        const char* joined;
    };
    // Slashes meeting at the joint shrink to one and the component's trailing slash goes: "/tmp//"
    // and "/file/" give "/tmp/file". An empty side adds no slash, and a tilde is left unexpanded.
    for (const Case& c : std::initializer_list<Case> {
             { "/tmp", "file", "/tmp/file" },
             { "/tmp/", "file", "/tmp/file" },
             { "/tmp//", "/file/", "/tmp/file" },
             { "/", "file", "/file" },
             { "", "file", "file" },
             { "/tmp", "", "/tmp" },
             { "~/Documents", "setting.pinfo", "~/Documents/setting.pinfo" },
         })
        EXPECT_EQ(NSString::stringByAppendingPathComponent(c.path, c.component), c.joined) << c.path << " + " << c.component;

    struct Last {
        const char* path;
        const char* last;
    };
    // A trailing slash is skipped, so "/tmp/" yields "tmp", but the root alone yields itself.
    for (const Last& c : std::initializer_list<Last> {
             { "/tmp/scratch.tiff", "scratch.tiff" },
             { "/tmp/scratch", "scratch" },
             { "/tmp/", "tmp" },
             { "scratch.tiff", "scratch.tiff" },
             { "/", "/" },
             { "", "" },
         })
        EXPECT_EQ(NSString::lastPathComponent(c.path), c.last) << c.path;
}

TEST(NSStringTests, TildeExpansion)
{
    const char* savedHome = std::getenv("HOME");
    // Copied at once, because the pointer from getenv may no longer be valid after setenv.
    std::string saved = savedHome ? savedHome : "";
    // The trailing slash is deliberate input: the expansion must drop it, or "~/Documents/a" would
    // get a double slash.
    setenv("HOME", "/home/tester/", 1);
    EXPECT_EQ(NSString::stringByExpandingTildeInPath("~"), "/home/tester");
    EXPECT_EQ(NSString::stringByExpandingTildeInPath("~/Documents/a"), "/home/tester/Documents/a");
    // Only a tilde at the very start is expanded.
    EXPECT_EQ(NSString::stringByExpandingTildeInPath("/abs/~/x"), "/abs/~/x");
    EXPECT_EQ(NSString::stringByExpandingTildeInPath("relative"), "relative");
    // A name that matches no user leaves the path as it was.
    EXPECT_EQ(NSString::stringByExpandingTildeInPath("~no-such-user-here/x"), "~no-such-user-here/x");
    setenv("HOME", saved.c_str(), 1);
}

}
