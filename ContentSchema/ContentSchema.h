#pragma once

#include <array>
#include <string>

// The content database as the generator writes it and the application reads it: its file name,
// its two tables with their columns, and the kinds of picture each table sorts its rows into.
// Both sides take these from here, so that they cannot drift apart.
namespace ContentSchema {

inline constexpr const char* databaseFileName = "kestrova.sqlitedb";

// Section titles of the index lists; entry n - 1 names the pictures of kind (TYPE) n.
inline constexpr std::array<const char*, 3> visionIllusionKinds { "Color", "Shape", "Other" };
inline constexpr std::array<const char*, 5> colorTestKinds { "Grid", "Boxes", "Trace", "Number", "Graphic" };

// Every table has the columns PK, IMAGE, IMAGE_ICON, TYPE, its text column, DESCRIPTION, in
// that order. IMAGE and IMAGE_ICON hold PNG files; TYPE is a kind, 1 to kindCount.
struct Table {
    const char* name;
    const char* textColumn;
    int kindCount;
};

inline constexpr Table visionIllusionImages { "VISION_ILLUSION_IMAGES", "TITLE", static_cast<int>(visionIllusionKinds.size()) };
inline constexpr Table colorTestImages { "COLOR_TEST_IMAGES", "CORRECT_ANSWER", static_cast<int>(colorTestKinds.size()) };

inline std::string createTableStatement(const Table& table)
{
    return std::string("CREATE TABLE ") + table.name + " (PK INTEGER PRIMARY KEY, IMAGE BLOB, IMAGE_ICON BLOB, TYPE INTEGER, "
        + table.textColumn + " TEXT, DESCRIPTION TEXT);";
}

// Six parameters, in column order.
inline std::string insertRowStatement(const Table& table)
{
    return std::string("INSERT INTO ") + table.name + " (PK, IMAGE, IMAGE_ICON, TYPE, " + table.textColumn
        + ", DESCRIPTION) VALUES (?, ?, ?, ?, ?, ?)";
}

}
