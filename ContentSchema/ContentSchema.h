#pragma once

#include <array>
#include <cstddef>
#include <string>

// The content database as the generator writes it and the application reads it: its file name,
// its tables with their columns, and the kinds of picture the two gallery tables sort their rows
// into.
// Both sides take these from here, so that they cannot drift apart.
namespace ContentSchema {

inline constexpr const char* databaseFileName = "kestrova.sqlitedb";

// The kinds of picture, numbered as the TYPE column, and the section titles of the index lists:
// entry n - 1 names the pictures of kind n.
enum class VisionIllusionKind { Color = 1, Shape = 2, Other = 3 };
inline constexpr std::array<const char*, 3> visionIllusionKinds { "Color", "Shape", "Other" };
static_assert(visionIllusionKinds.size() == static_cast<std::size_t>(VisionIllusionKind::Other));

enum class ColorTestKind { Grid = 1, Boxes = 2, Trace = 3, Number = 4, Graphic = 5 };
inline constexpr std::array<const char*, 5> colorTestKinds { "Grid", "Boxes", "Trace", "Number", "Graphic" };
static_assert(colorTestKinds.size() == static_cast<std::size_t>(ColorTestKind::Graphic));

// Every table has the columns PK, IMAGE, IMAGE_ICON, TYPE, its text column and DESCRIPTION. IMAGE
// and IMAGE_ICON hold PNG files; TYPE is a kind, 1 to kindCount.
struct Table {
    const char* name;
    const char* textColumn;
    int kindCount;
};

inline constexpr Table visionIllusionImages { "VISION_ILLUSION_IMAGES", "TITLE", static_cast<int>(visionIllusionKinds.size()) };
inline constexpr Table colorTestImages { "COLOR_TEST_IMAGES", "CORRECT_ANSWER", static_cast<int>(colorTestKinds.size()) };

// The full-size IMAGE is the last column of a row: a row is stored as its columns in order, the
// picture spilling over onto pages of its own, and a read of a later column walks every one of
// those pages. Stored last, it is passed over by the index lists, which read every row but only
// the columns before it.
inline std::string createTableStatement(const Table& table)
{
    return std::string("CREATE TABLE ") + table.name + " (PK INTEGER PRIMARY KEY, TYPE INTEGER, " + table.textColumn
        + " TEXT, DESCRIPTION TEXT, IMAGE_ICON BLOB, IMAGE BLOB);";
}

// The table and its columns as a row is given to it: PK, IMAGE, IMAGE_ICON, TYPE, the text
// column, DESCRIPTION.
inline std::string rowInsertTarget(const Table& table)
{
    return std::string(table.name) + " (PK, IMAGE, IMAGE_ICON, TYPE, " + table.textColumn + ", DESCRIPTION)";
}

// What each viewer reads on each plate, for scoring, keyed by the plate's PK; the galleries never
// read it.
inline constexpr const char* createColorTestAnswerKeysStatement = "CREATE TABLE COLOR_TEST_ANSWER_KEYS (PK INTEGER PRIMARY KEY, PAD TEXT, "
                                                                  "BOX_COUNT INTEGER, PURPOSE TEXT, GRADE INTEGER, NORMAL TEXT, PROTAN TEXT, "
                                                                  "DEUTAN TEXT, TRITAN TEXT);";
// Nine parameters, in column order.
inline constexpr const char* insertColorTestAnswerKeyStatement = "INSERT INTO COLOR_TEST_ANSWER_KEYS (PK, PAD, BOX_COUNT, PURPOSE, GRADE, "
                                                                 "NORMAL, PROTAN, DEUTAN, TRITAN) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";

// Every key, in PK order, with the columns in the order they are created.
inline constexpr const char* selectColorTestAnswerKeysStatement = "SELECT PK, PAD, BOX_COUNT, PURPOSE, GRADE, NORMAL, PROTAN, DEUTAN, "
                                                                  "TRITAN FROM COLOR_TEST_ANSWER_KEYS ORDER BY PK ";

// Six parameters, in the order of rowInsertTarget.
inline std::string insertRowStatement(const Table& table)
{
    return "INSERT INTO " + rowInsertTarget(table) + " VALUES (?, ?, ?, ?, ?, ?)";
}

}
