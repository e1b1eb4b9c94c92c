/*
 * Feeds handmade property lists, binary and XML, to the reader and checks nesting limits and
 * dates. Small builders produce the bytes: object builders return single encoded objects, and
 * binaryForm lays them out with an offset table and trailer. The date test then carries values
 * from binary through the writer to XML and back, so reader and writer are checked against each
 * other.
 */
#include "Platform/Foundation/NSPropertyListSerialization.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using Value = NSPropertyListValue;

void appendBigEndian(std::string& bytes, std::uint64_t value, int width)
{
    // Starts at the highest byte: a width of 4 shifts by 24, 16, 8 and 0.
    for (int shift = (width - 1) * 8; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<char>(value >> shift & 0xFF));
}

// The binary form around the given objects' bytes, the first one the root, with four-byte
// offsets and object references.
std::string binaryForm(const std::vector<std::string>& objects)
{
    std::string bytes = "bplist00";
    std::vector<std::uint64_t> offsets;
    for (const std::string& object : objects) {
        // The offset is taken before the object is appended, so it points at the object's first
        // byte, counted from the start of the header.
        offsets.push_back(bytes.size());
        bytes += object;
    }
    std::uint64_t table = bytes.size();
    for (std::uint64_t offset : offsets)
        appendBigEndian(bytes, offset, 4);
    // The trailer takes 32 bytes: six zeros, the two widths (four bytes for an offset, four for a
    // reference), then the object count, the root's index 0 and the position of the offset table.
    // The widths must match what binaryForm and arrayObject write.
    bytes += std::string(6, '\0');
    bytes += "\x04\x04";
    appendBigEndian(bytes, objects.size(), 8);
    appendBigEndian(bytes, 0, 8);
    appendBigEndian(bytes, table, 8);
    return bytes;
}

std::string arrayObject(const std::vector<std::uint64_t>& references)
{
    // The low four bits hold the count, so five references give 0xA5. This short form serves fewer
    // than 15 references; 15 there announces a separate length.
    std::string object(1, static_cast<char>(0xA0 | references.size()));
    for (std::uint64_t reference : references)
        appendBigEndian(object, reference, 4);
    return object;
}

std::string dateObject(double seconds)
{
    std::uint64_t bits = 0;
    // Copies the bit pattern of the double; a cast would convert the number and lose its fraction.
    std::memcpy(&bits, &seconds, sizeof bits);
    std::string object = "\x33";
    appendBigEndian(object, bits, 8);
    return object;
}

// `depth` arrays, each holding `width` references to the next; the innermost is empty.
std::string nestedBinaryArrays(std::size_t depth, std::size_t width)
{
    std::vector<std::string> objects;
    // The object at index `level` refers to index `level + 1`, so the list stays short however
    // wide the arrays are: depth 40 and width 2 need just 41 objects. The empty array added last
    // makes the real nesting `depth + 1`.
    for (std::size_t level = 0; level < depth; ++level)
        objects.push_back(arrayObject(std::vector<std::uint64_t>(width, level + 1)));
    objects.push_back(arrayObject({}));
    return binaryForm(objects);
}

std::string nestedXMLArrays(std::size_t depth)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";
    for (std::size_t level = 0; level < depth; ++level)
        text += "<array>";
    // Comments and CDATA are not elements, however they read.
    text += "<!-- <array> --><string><![CDATA[<array>]]></string>";
    for (std::size_t level = 0; level < depth; ++level)
        text += "</array>";
    return text + "\n</plist>\n";
}

std::optional<Value> read(const std::string& bytes)
{
    return NSPropertyListSerialization::propertyListWithData(NSData(bytes.data(), bytes.size()));
}

// Follows the first element of each array, which is enough because the builders nest every branch
// equally deep. An empty array is counted before the loop stops, so front() is never called on it.
// Binary input of depth 100 therefore measures 101, while the XML form ends in a string and
// measures 100.
std::size_t depthOf(const Value& value)
{
    std::size_t depth = 0;
    for (const Value* level = &value; level->array(); level = &level->array()->front()) {
        ++depth;
        if (level->array()->empty())
            break;
    }
    return depth;
}

TEST(NSPropertyListSerializationTests, NestingFarBeyondARealFileReadsAsNothing)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<std::size_t> depth; // nothing: unreadable
    };
    const Case cases[] = {
        { "XML, 100 levels", nestedXMLArrays(100), 100 },
        { "binary, 100 levels", nestedBinaryArrays(100, 1), 101 },
        { "XML, 25,000 levels", nestedXMLArrays(25000), std::nullopt },
        { "binary, 25,000 levels", nestedBinaryArrays(25000, 1), std::nullopt },
        // Shallow, but each level holds the next twice: 2^40 values once written out.
        { "binary, 40 levels of two shared references", nestedBinaryArrays(40, 2), std::nullopt },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::optional<Value> value = read(test.bytes);
        // Must stop the test on a mismatch, since the depth below is dereferenced whenever a value
        // was read.
        ASSERT_EQ(value.has_value(), test.depth.has_value());
        if (value) {
            EXPECT_EQ(depthOf(*value), *test.depth);
        }
    }
}

TEST(NSPropertyListSerializationTests, DatesKeepTheirFractionsAndYearsThroughWritingAndReading)
{
    // Times are seconds from the start of 2001 in UTC, so 0 is 2001-01-01 and -86400.75 falls on
    // 2000-12-30 at 23:59:59.25. 3e9 lies beyond the signed 32-bit range. The fractions are
    // quarters and halves, exact in binary, so the values can be compared for equality.
    const Value::Array dates { Value::Date { 1e9 + 0.25 }, Value::Date { 3e9 + 0.5 }, Value::Date { -86400.75 }, Value::Date { 3124137600 },
        Value::Date { 0 } };
    // The root's references 1 to 5 match the order in which the dates are appended after it.
    std::vector<std::string> objects { arrayObject({ 1, 2, 3, 4, 5 }) };
    for (const Value& date : dates)
        objects.push_back(dateObject(date.date()->time));
    std::optional<Value> fromBinary = read(binaryForm(objects));
    ASSERT_TRUE(fromBinary);
    EXPECT_EQ(*fromBinary, Value(dates));

    Ref written = NSPropertyListSerialization::dataWithPropertyList(*fromBinary);
    std::string text(written->stringView());
    for (const char* shown : { "<date>2032-09-09T01:46:40.25Z</date>", "<date>2096-01-25T05:20:00.5Z</date>",
             "<date>2000-12-30T23:59:59.25Z</date>", "<date>2100-01-01T00:00:00Z</date>", "<date>2001-01-01T00:00:00Z</date>" })
        EXPECT_NE(text.find(shown), std::string::npos) << shown << " in " << text;
    std::optional<Value> reread = NSPropertyListSerialization::propertyListWithData(written);
    ASSERT_TRUE(reread);
    EXPECT_EQ(*reread, Value(dates));
    // Writing the reread list gives identical bytes, so a further round trip loses nothing.
    EXPECT_TRUE(NSPropertyListSerialization::dataWithPropertyList(*reread)->isEqualToData(written));
}

TEST(NSPropertyListSerializationTests, XMLDatesReadAsWrittenWhateverTheirPlace)
{
    // The escaped date inside the string is plain text and must not disturb the real dates before
    // and after it.
    std::optional<Value> value = read("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                                      "<key>late</key><date>2100-01-01T00:00:00Z</date>"
                                      "<key>note</key><string>&lt;date&gt;1999-01-01T00:00:00.5Z&lt;/date&gt;</string>"
                                      "<key>list</key><array><date>2001-01-01T00:00:01.125Z</date></array>"
                                      "</dict></plist>");
    ASSERT_TRUE(value && value->dictionary());
    const Value::Dictionary& entries = *value->dictionary();
    EXPECT_EQ(entries.at("late"), Value(Value::Date { 3124137600 }));
    EXPECT_EQ(entries.at("list"), Value(Value::Array { Value::Date { 1.125 } }));
}

}
