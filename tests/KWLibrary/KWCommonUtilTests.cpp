/*
 * Checks the utility functions on fixed input: substring search, the two URL encoders, the
 * shuffle, multipart bodies and urlencoded POST requests. Expected texts are written out byte by
 * byte, since a server reads these bytes as they are. The shuffle is checked against the sequence
 * that std::rand gives after a known seed, so the number and order of its draws count as behaviour
 * too.
 */
#include "KWLibrary/KWCommonUtil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

using namespace KWCommonUtil;

TEST(KWCommonUtilTests, FindsASubstringByCaseAnchorAndDirectionButNeverAnEmptyOne)
{
    using namespace NSString;
    // Anchoring ties the match to the start, or to the end when combined with searching backwards:
    // "Illusion" is in "Vision Illusion", yet is found anchored only with both options. The
    // escaped bytes are UTF-8 letters outside ASCII, whose case must be ignored as well.
    struct Case {
        const char* text;
        const char* substring;
        NSStringCompareOptions options;
        bool contained;
    };
    for (const Case& c : std::initializer_list<Case> {
             { "Vision Illusion", "Vision Illusion", 0, true },
             { "Vision Illusion", "Illu", 0, true },
             { "Vision Illusion", "illu", 0, false },
             { "Vision", "Vision Illusion", 0, false },
             // The platform finds no range for an empty substring.
             { "Vision", "", 0, false },
             { "", "", 0, false },
             { "Vision Illusion", "ILLU", NSCaseInsensitiveSearch, true },
             { "Gr\xc3\x9c" "N", "gr\xc3\xbcn", NSCaseInsensitiveSearch, true },
             { "\xd0\x9c\xd0\x98\xd0\xa0", "\xd0\xbc\xd0\xb8\xd1\x80", NSCaseInsensitiveSearch, true },
             { "Vision Illusion", "Illusion", NSAnchoredSearch, false },
             { "Vision Illusion", "Illusion", NSAnchoredSearch | NSBackwardsSearch, true },
             { "Vision Illusion", "vision", NSAnchoredSearch | NSCaseInsensitiveSearch, true },
             { "Vision Illusion", "vision", NSAnchoredSearch | NSBackwardsSearch | NSCaseInsensitiveSearch, false },
         }) {
        // Cases with options 0 go through the two-argument call, so the table covers both ways of
        // calling.
        bool contained = c.options ? containSubstring(c.text, c.substring, c.options) : containSubstring(c.text, c.substring);
        EXPECT_EQ(contained, c.contained) << c.text << " / " << c.substring << " / " << c.options;
    }
}

TEST(KWCommonUtilTests, FormEncodingEscapesTheFourFormCharactersAndKeepsTheLegalOnes)
{
    // In a form body "=" and "&" separate names and values and "+" means a space, so they must not
    // appear bare inside a value.
    EXPECT_EQ(urlEncodedString("="), "%3D");
    EXPECT_EQ(urlEncodedString("&"), "%26");
    EXPECT_EQ(urlEncodedString("+"), "%2B");
    EXPECT_EQ(urlEncodedString("*"), "%2A");
    EXPECT_EQ(urlEncodedString("/?:"), "/?:");
    // Each UTF-8 byte is escaped by itself, so the two bytes of the accented letter give %C3%A9.
    EXPECT_EQ(urlEncodedString("a b\xc3\xa9%"), "a%20b%C3%A9%25");
}

TEST(KWCommonUtilTests, ReEncodingDecodesFirstSoEscapesAreNotDoubled)
{
    // The input is decoded to "a b c" and then encoded. Encoding it directly would turn %20 into
    // %2520.
    EXPECT_EQ(urlPreprocessedAndEncodedString("a%20b c"), "a%20b%20c");
    EXPECT_EQ(urlPreprocessedAndEncodedString("caf%C3%A9"), "caf%C3%A9");
    // Unlike urlEncodedString, this function leaves the form characters alone, so a whole query
    // keeps its structure.
    EXPECT_EQ(urlPreprocessedAndEncodedString("x=1&y=2*3+4"), "x=1&y=2*3+4");
    // A percent sign that starts no valid escape must survive the decoding and come out as %25.
    EXPECT_EQ(urlPreprocessedAndEncodedString("100%"), "100%25");
    EXPECT_EQ(urlPreprocessedAndEncodedString("%zz"), "%25zz");
}

TEST(KWCommonUtilTests, ShuffleDrawsOncePerPositionFromTheTop)
{
    std::vector<int> empty;
    std::vector<int> one { 7 };
    std::srand(11);
    // The first value after the seed is noted and the seed set again. If either shuffle drew a
    // number, the next std::rand would no longer give it.
    int firstDraw = std::rand();
    std::srand(11);
    shuffle(empty);
    shuffle(one);
    EXPECT_EQ(std::rand(), firstDraw) << "no draw for fewer than two elements";
    EXPECT_EQ(one, std::vector<int> { 7 });

    for (unsigned seed : { 1u, 2u, 3u, 4u }) {
        std::srand(seed);
        // Both values are read ahead and the generator is then rewound, so that the shuffle meets
        // the same sequence.
        int draw = std::rand();
        int second = std::rand();
        std::srand(seed);
        std::vector<int> two { 1, 2 };
        shuffle(two);
        // The last element, index 1, is swapped with index draw % 2. An even draw picks index 0
        // and gives 2, 1; an odd one swaps the element with itself.
        EXPECT_EQ(two, draw % 2 == 0 ? (std::vector<int> { 2, 1 }) : (std::vector<int> { 1, 2 })) << seed;
        EXPECT_EQ(std::rand(), second) << "one draw for two elements";
    }

    std::vector<int> board { 0, 1, 2, 3, 4, 5, 6, 7 };
    std::srand(5);
    std::vector<int> expected = board;
    // The reference shuffle: i goes from 7 down to 1 and is swapped with a draw from 0 to i, which
    // makes seven draws. The unsigned size() - 1 needs a vector that is not empty.
    for (std::size_t i = expected.size() - 1; i >= 1; --i)
        std::swap(expected[i], expected[static_cast<std::size_t>(std::rand()) % (i + 1)]);
    std::srand(5);
    shuffle(board);
    EXPECT_EQ(board, expected);
    std::srand(5);
    std::vector<int> again { 0, 1, 2, 3, 4, 5, 6, 7 };
    shuffle(again);
    EXPECT_EQ(again, board);
}

std::string bodyOf(const FormDictionary& fields)
{
    // The bytes are copied into a string within this one expression, while the returned data is
    // still held.
    return std::string(generateFormData(fields)->stringView());
}

TEST(KWCommonUtilTests, MultipartBodiesByteForByte)
{
    EXPECT_EQ(bodyOf({}), "--_insert_some_boundary_here_--\n");
    // Two dashes, the 27 characters of the boundary, two dashes and a newline make 32.
    EXPECT_EQ(bodyOf({}).size(), 32u);

    std::string oneText = bodyOf({ { "a", std::string("b") } });
    EXPECT_EQ(oneText,
        "--_insert_some_boundary_here_\n"
        "Content-Disposition: form-data; name=\"a\"\n"
        "\n"
        "b\n"
        "--_insert_some_boundary_here_--\n");
    EXPECT_EQ(oneText.size(), 106u);

    // The process id in the name keeps test processes that run side by side out of each other's
    // folder.
    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("kwcommonutil-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of the statement, so the content is on disk before
    // the body is made.
    std::ofstream(folder / "x.bin", std::ios::binary) << "XYZ";
    std::string oneFile = bodyOf({ { "f", NSURL::fileURLWithPath((folder / "x.bin").string()) } });
    EXPECT_EQ(oneFile,
        "--_insert_some_boundary_here_\n"
        "Content-Disposition: form-data; name=\"f\"; filename=\"x.bin\"\n"
        "Content-Type: application/octet-stream\n"
        "\n"
        "XYZ\n"
        "--_insert_some_boundary_here_--\n");
    EXPECT_EQ(oneFile.size(), 165u);
    EXPECT_EQ(oneFile.find('\r'), std::string::npos);

    // An unreadable file gives its headers and no content.
    std::string missingFile = bodyOf({ { "f", NSURL::fileURLWithPath((folder / "gone.bin").string()) } });
    EXPECT_EQ(missingFile,
        "--_insert_some_boundary_here_\n"
        "Content-Disposition: form-data; name=\"f\"; filename=\"gone.bin\"\n"
        "Content-Type: application/octet-stream\n"
        "\n"
        "\n"
        "--_insert_some_boundary_here_--\n");
    std::filesystem::remove_all(folder);
}

TEST(KWCommonUtilTests, OtherValuesGiveOnlyThePartOpeningAndEnd)
{
    // Numbers and addresses that are not file URLs get no disposition header: only the boundary
    // line and the blank line are written.
    std::string expectedPart = "--_insert_some_boundary_here_\n\n";
    std::string closing = "--_insert_some_boundary_here_--\n";
    EXPECT_EQ(bodyOf({ { "n", std::int64_t(5) } }), expectedPart + closing);
    EXPECT_EQ(bodyOf({ { "r", 2.5 } }), expectedPart + closing);
    EXPECT_EQ(bodyOf({ { "u", *NSURL::URLWithString("http://example.com/x.bin") } }), expectedPart + closing);
    EXPECT_EQ(bodyOf({ { "a", std::string("1") }, { "b", std::int64_t(2) } }),
        "--_insert_some_boundary_here_\nContent-Disposition: form-data; name=\"a\"\n\n1\n" + expectedPart + closing);
}

TEST(KWCommonUtilTests, UrlencodedPostRequests)
{
    RefPtr<NSURL> url = NSURL::URLWithString("http://example.com/form");
    RefPtr<NSMutableURLRequest> two = initWithURL(url, { { "name 1", std::string("a=b") }, { "name2", std::string("c&d*") } });
    ASSERT_TRUE(two);
    EXPECT_EQ(two->URL().absoluteString(), "http://example.com/form");
    EXPECT_EQ(two->HTTPMethod(), "POST");
    EXPECT_EQ(two->valueForHTTPHeaderField("Content-Type"), "application/x-www-form-urlencoded");
    ASSERT_TRUE(two->HTTPBody());
    // Names are encoded like values, so the space in "name 1" becomes %20, while the "=" and "&"
    // that join the pairs stay bare.
    EXPECT_EQ(two->HTTPBody()->stringView(), "name%201=a%3Db&name2=c%26d%2A");
    EXPECT_EQ(two->timeoutInterval(), 60.0);

    RefPtr<NSMutableURLRequest> none = requestWithURL(url, {});
    ASSERT_TRUE(none);
    EXPECT_EQ(none->HTTPMethod(), "POST");
    EXPECT_EQ(none->valueForHTTPHeaderField("Content-Type"), "application/x-www-form-urlencoded");
    // Without fields the body is present but has length 0, which differs from having no body.
    ASSERT_TRUE(none->HTTPBody());
    EXPECT_EQ(none->HTTPBody()->length(), 0u);

    // Without a usable address the result is null, whether or not there are fields to send.
    EXPECT_FALSE(initWithURL(nullptr, {}));
    EXPECT_FALSE(requestWithURL(NSURL::URLWithString("not an address"), { { "a", std::string("b") } }));
}

}
