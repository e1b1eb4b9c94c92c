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

// A language's translated texts of the two gallery tables, in its "<language>.lproj" folder. It
// holds no pictures: its tables have the names of the content tables and only the columns PK,
// the text column and DESCRIPTION. Its name does not end like the content database's, so that
// the browser's page preloads it with the rest of the bundle instead of fetching it.
inline constexpr const char* textsDatabaseFileName = "kestrova-texts.sqlite";

inline std::string createTextsTableStatement(const Table& table)
{
    return std::string("CREATE TABLE ") + table.name + " (PK INTEGER PRIMARY KEY, " + table.textColumn + " TEXT, DESCRIPTION TEXT);";
}

// Three parameters, in column order.
inline std::string insertTextsRowStatement(const Table& table)
{
    return std::string("INSERT INTO ") + table.name + " (PK, " + table.textColumn + ", DESCRIPTION) VALUES (?, ?, ?)";
}

// A view in the connection's temporary schema named like the content table, which unqualified
// names find before the table itself: the application's statements then read the pictures from
// the content database and the texts from the texts database attached as `textsSchema`, the
// English text wherever a translation is missing.
inline std::string createTranslatedViewStatement(const Table& table, const char* textsSchema)
{
    const std::string text = table.textColumn;
    return std::string("CREATE TEMP VIEW ") + table.name + " AS SELECT content.PK AS PK, content.IMAGE AS IMAGE, "
        + "content.IMAGE_ICON AS IMAGE_ICON, content.TYPE AS TYPE, COALESCE(texts." + text + ", content." + text + ") AS " + text
        + ", COALESCE(texts.DESCRIPTION, content.DESCRIPTION) AS DESCRIPTION FROM main." + table.name + " AS content LEFT JOIN "
        + textsSchema + "." + table.name + " AS texts ON texts.PK = content.PK;";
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
