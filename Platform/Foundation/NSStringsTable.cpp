/*
 * Turns the text of a strings file into a map from key to value, or into an error that names a
 * line. The text is first checked for UTF-8; then a reader with one moving position takes key,
 * "=", value and ";" in turn until only blanks and comments are left. A step that fails says so by
 * its return value and leaves the message in the reader, where parse picks it up.
 */
#include "Platform/Foundation/NSStringsTable.h"

#include "Platform/Foundation/NSData.h"

#include <optional>

namespace {

// Keeps only a view of the text, which must outlive the reader.
class StringsReader {
public:
    explicit StringsReader(std::string_view text)
        : m_text(text)
    {
    }

    bool atEnd()
    {
        skipBlanksAndComments();
        return m_position >= m_text.size();
    }

    // Reads the token `expected` after blanks and comments.
    bool expect(char expected)
    {
        skipBlanksAndComments();
        if (m_position < m_text.size() && m_text[m_position] == expected) {
            ++m_position;
            return true;
        }
        // The position stays at the unexpected character, after blanks and comments, so the line
        // named is the one where that character stands.
        m_error = fail(std::string("expected '") + expected + "'");
        return false;
    }

    std::optional<std::string> quoted()
    {
        if (!expect('"'))
            return std::nullopt;
        std::size_t opening = m_position - 1;
        std::string value;
        while (m_position < m_text.size()) {
            char c = m_text[m_position++];
            if (c == '"')
                return value;
            if (c == '\n')
                break;
            // The bytes of longer UTF-8 sequences are all 0x80 or above, so they are copied here
            // one by one and cannot be taken for a quote or a backslash.
            if (c != '\\') {
                value += c;
                continue;
            }
            if (m_position >= m_text.size())
                break;
            char escape = m_text[m_position++];
            switch (escape) {
            case '"':
            case '\\':
                value += escape;
                break;
            case 'n':
                value += '\n';
                break;
            case 't':
                value += '\t';
                break;
            case 'U':
            case 'u':
                if (!appendCodePoint(value))
                    return std::nullopt;
                break;
            default:
                m_error = fail(std::string("unknown escape \\") + escape);
                return std::nullopt;
            }
        }
        // Named at its opening quote: the line where the slip is.
        m_position = opening;
        m_error = fail("a text without its closing quote");
        return std::nullopt;
    }

    // Why reading stopped, once expect, quoted or appendCodePoint has failed.
    const std::string& error() const { return m_error; }

    std::string fail(const std::string& what) const
    {
        int line = 1;
        for (std::size_t i = 0; i < m_position && i < m_text.size(); ++i)
            line += m_text[i] == '\n';
        return "line " + std::to_string(line) + ": " + what;
    }

private:
    // Loops because blanks and comments may follow one another in any order; a line comment leaves
    // its newline for the next turn.
    void skipBlanksAndComments()
    {
        while (m_position < m_text.size()) {
            char c = m_text[m_position];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                ++m_position;
            } else if (m_text.compare(m_position, 2, "//") == 0) {
                std::size_t end = m_text.find('\n', m_position);
                m_position = end == std::string_view::npos ? m_text.size() : end;
            } else if (m_text.compare(m_position, 2, "/*") == 0) {
                std::size_t end = m_text.find("*/", m_position + 2);
                m_position = end == std::string_view::npos ? m_text.size() : end + 2;
            } else {
                return;
            }
        }
    }

    bool appendCodePoint(std::string& value)
    {
        if (m_position + 4 > m_text.size()) {
            m_error = fail("\\U takes four hex digits");
            return false;
        }
        unsigned code = 0;
        for (int i = 0; i < 4; ++i) {
            char digit = m_text[m_position++];
            code <<= 4;
            if (digit >= '0' && digit <= '9')
                code |= static_cast<unsigned>(digit - '0');
            else if (digit >= 'a' && digit <= 'f')
                code |= static_cast<unsigned>(digit - 'a' + 10);
            else if (digit >= 'A' && digit <= 'F')
                code |= static_cast<unsigned>(digit - 'A' + 10);
            else {
                m_error = fail("\\U takes four hex digits");
                return false;
            }
        }
        if (code == 0 || (code >= 0xD800 && code <= 0xDFFF)) {
            m_error = fail("\\U names no character");
            return false;
        }
        // One, two or three bytes by size: 00FC gives 0xC0 | 3 = 0xC3 and 0x80 | 0x3C = 0xBC, the
        // two bytes of "ü".
        if (code < 0x80) {
            value += static_cast<char>(code);
        } else if (code < 0x800) {
            value += static_cast<char>(0xC0 | (code >> 6));
            value += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            value += static_cast<char>(0xE0 | (code >> 12));
            value += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            value += static_cast<char>(0x80 | (code & 0x3F));
        }
        return true;
    }

    std::string_view m_text;
    std::size_t m_position { 0 };
    std::string m_error;
};

// The offset of the first byte that does not belong to well-formed UTF-8, or npos.
std::size_t invalidUTF8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        // 0xC0 and 0xC1 could only begin a two-byte form of an ASCII character, which UTF-8
        // forbids; the last test catches a sequence cut off by the end of the text.
        if (!length || (length == 2 && lead < 0xC2) || i + length > text.size())
            return i;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return i;
        }
        i += length;
    }
    return std::string_view::npos;
}

}

NSResult<NSStringsTable> NSStringsTable::parse(std::string_view text)
{
    if (std::size_t bad = invalidUTF8(text); bad != std::string_view::npos) {
        int line = 1;
        for (std::size_t i = 0; i < bad; ++i)
            line += text[i] == '\n';
        return NSResult<NSStringsTable>::failure("line " + std::to_string(line) + ": text that is not UTF-8");
    }
    NSStringsTable table;
    StringsReader reader(text);
    while (!reader.atEnd()) {
        auto key = reader.quoted();
        // When quoted fails, expect is not called, so its message is not overwritten.
        if (!key || !reader.expect('='))
            return NSResult<NSStringsTable>::failure(reader.error());
        auto value = reader.quoted();
        if (!value)
            return NSResult<NSStringsTable>::failure(reader.error());
        // Checked before emplace, which would keep the first value and silently drop the second.
        if (table.m_entries.count(*key))
            return NSResult<NSStringsTable>::failure(reader.fail("\"" + *key + "\" is given twice"));
        if (!reader.expect(';'))
            return NSResult<NSStringsTable>::failure(reader.error());
        table.m_entries.emplace(std::move(*key), std::move(*value));
    }
    return table;
}

NSResult<NSStringsTable> NSStringsTable::read(const std::string& path)
{
    // Read in one piece: copying a stream's buffer goes a character at a time, which the page's
    // start-up pays for with every table.
    RefPtr<NSData> contents = NSData::dataWithContentsOfFile(path);
    if (!contents)
        return NSResult<NSStringsTable>::failure(path + ": cannot be read");
    // The table keeps its keys and values in strings of its own, so contents may go once parse has
    // returned.
    auto table = parse(contents->stringView());
    if (!table)
        return NSResult<NSStringsTable>::failure(path + ": " + table.error());
    return table;
}

// The pointer leads into the table, so it is good only as long as the table keeps the entry.
const std::string* NSStringsTable::find(const std::string& key) const
{
    auto found = m_entries.find(key);
    return found == m_entries.end() ? nullptr : &found->second;
}
