#pragma once

#include "Platform/Foundation/NSResult.h"

#include <map>
#include <string>
#include <string_view>

// One language's table of texts, read from a strings file:
//
//     /* a comment */   // a comment to the end of the line
//     "Back" = "Zurück";
//
// Keys and values are double-quoted UTF-8 with the escapes \" \\ \n \t and \UXXXX (four hex
// digits). A key given twice, a missing "=" or ";", an unknown escape or text that is not UTF-8
// stops reading with the line and what is wrong, so that a slip in a translation is found when
// the file is written rather than shown as a half-read table.
class NSStringsTable {
public:
    static NSResult<NSStringsTable> parse(std::string_view text);
    // As parse, with the file's path before the line in the error; a missing file is an error too.
    static NSResult<NSStringsTable> read(const std::string& path);

    // The value of a key, or null when the table lacks it.
    const std::string* find(const std::string& key) const;
    const std::map<std::string, std::string>& entries() const { return m_entries; }

private:
    std::map<std::string, std::string> m_entries;
};
