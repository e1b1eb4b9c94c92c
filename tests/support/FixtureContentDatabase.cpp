#include "tests/support/FixtureContentDatabase.h"

#include "ContentSchema/ContentSchema.h"
#include "content/ContentDatabase.h"

#include <sqlite3.h>

#include <stdexcept>

namespace {

// The member pointer says which field takes the text, title or correctAnswer, so one template
// serves both tables.
template<typename Row>
std::vector<Row> contentRows(const std::vector<FixtureContentRow>& rows, std::string Row::*text)
{
    std::vector<Row> written;
    for (const FixtureContentRow& row : rows) {
        Row& added = written.emplace_back();
        added.pk = row.pk;
        // A missing image and an image of no bytes look the same from here on; damage() goes back
        // to the fixture's rows to tell them apart.
        added.image = row.image.value_or(content::PngBytes());
        added.icon = row.icon;
        added.type = row.type;
        added.*text = row.text.value_or("");
        added.description = row.description.value_or("");
    }
    return written;
}

// Gives an empty string when no row asks for damage, and the caller then leaves the database as
// written.
std::string damage(const ContentSchema::Table& table, const std::vector<FixtureContentRow>& rows)
{
    std::string sql;
    for (const FixtureContentRow& row : rows) {
        const std::string where = " WHERE PK = " + std::to_string(row.pk) + ";";
        if (!row.text)
            sql += std::string("UPDATE ") + table.name + " SET " + table.textColumn + " = NULL" + where;
        if (!row.description)
            sql += std::string("UPDATE ") + table.name + " SET DESCRIPTION = NULL" + where;
        // Only an image that is present but empty is touched; X'' is SQL for a blob of no bytes,
        // which is distinct from NULL.
        if (row.image && row.image->empty())
            sql += std::string("UPDATE ") + table.name + " SET IMAGE = X''" + where;
    }
    return sql;
}

} // namespace

void writeFixtureContentDatabase(const std::string& path, const std::vector<FixtureContentRow>& illusions,
    const std::vector<FixtureContentRow>& plates)
{
    NSResult<void> written = content::writeContentDatabase(path, contentRows(illusions, &content::IllusionRow::title),
        contentRows(plates, &content::ColorTestRow::correctAnswer));
    if (!written)
        throw std::runtime_error("fixture database: " + written.error());
    const std::string sql = damage(ContentSchema::visionIllusionImages, illusions) + damage(ContentSchema::colorTestImages, plates);
    if (!sql.empty())
        runFixtureSQL(path, sql);
}

void runFixtureSQL(const std::string& path, const std::string& sql)
{
    sqlite3* database = nullptr;
    char* error = nullptr;
    if (sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK
        || sqlite3_exec(database, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        // A failed open sets no error text, so the message comes from the handle, and it must be
        // copied before the handle is closed.
        std::string message = error ? error : sqlite3_errmsg(database);
        sqlite3_free(error);
        sqlite3_close(database);
        throw std::runtime_error("fixture database: " + message);
    }
    sqlite3_close(database);
}
