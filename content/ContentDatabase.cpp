/*
 * Writes the SQLite databases of the bundle: one with pictures, texts and answer keys, and one per
 * language with texts alone. Each is filled through a connection that remembers its first error
 * and turns later calls into no-ops, so the filling code runs straight through and looks at the
 * error once, at the end. The filling is done on a partial file that takes the final name only on
 * success. Rows of the content database are checked before any file is touched.
 */
#include "content/ContentDatabase.h"

#include <sqlite3.h>

#include <filesystem>
#include <set>
#include <system_error>

namespace content {

namespace {

using ContentSchema::colorTestImages;
using ContentSchema::visionIllusionImages;

// Owns a database handle and at most one prepared statement. Once the error text is set, the calls
// that execute, prepare or insert do nothing, so the first cause is the one reported and a COMMIT
// after a failure is never run.
class Connection {
public:
    explicit Connection(const std::string& path)
    {
        // SQLite normally provides a handle even when opening fails; it supplies the message here
        // and still has to be closed.
        if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            m_error = "cannot create " + path + ": " + sqlite3_errmsg(m_db);
    }
    ~Connection()
    {
        // The statement must go first, since sqlite3_close refuses to close a connection that
        // still has one. Both calls accept null.
        sqlite3_finalize(m_statement);
        sqlite3_close(m_db);
    }
    // A copy would finalize the same statement and close the same handle a second time.
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const std::string& error() const { return m_error; }

    void execute(const std::string& sql)
    {
        if (!m_error.empty())
            return;
        char* message = nullptr;
        if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK)
            m_error = std::string("cannot run \"") + sql + "\": " + (message ? message : "");
        sqlite3_free(message);
    }

    // Prepares the insert for a table; the bind and step calls below then fill it row by row.
    void prepare(const std::string& sql)
    {
        if (!m_error.empty())
            return;
        // Releases the insert of the previous table; on the first call the pointer is null and
        // this does nothing.
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &m_statement, nullptr) != SQLITE_OK)
            fail("cannot prepare the insert");
    }

    // Needs a statement from prepare whose six parameters come in the order bound here. SQLite
    // numbers parameters from 1.
    void insert(int pk, const PngBytes& image, const PngBytes& icon, int type, const std::string& text,
        const std::string& description)
    {
        if (!m_error.empty())
            return;
        // A statement that has been stepped must be reset before it can be bound again. Bindings
        // survive a reset, but every parameter is bound anew, so nothing carries over from the row
        // before.
        sqlite3_reset(m_statement);
        sqlite3_bind_int(m_statement, 1, pk);
        bindBlob(2, image);
        bindBlob(3, icon);
        sqlite3_bind_int(m_statement, 4, type);
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the statement never points into a
        // caller's string.
        sqlite3_bind_text(m_statement, 5, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(m_statement, 6, description.data(), static_cast<int>(description.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(m_statement) != SQLITE_DONE)
            fail("cannot insert the row with key " + std::to_string(pk));
    }

    void insertTexts(const RowTexts& row)
    {
        if (!m_error.empty())
            return;
        sqlite3_reset(m_statement);
        sqlite3_bind_int(m_statement, 1, row.pk);
        sqlite3_bind_text(m_statement, 2, row.text.data(), static_cast<int>(row.text.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(m_statement, 3, row.description.data(), static_cast<int>(row.description.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(m_statement) != SQLITE_DONE)
            fail("cannot insert the texts of the row with key " + std::to_string(row.pk));
    }

    void insertKey(const vision::plates::PlateAnswerKey& key)
    {
        if (!m_error.empty())
            return;
        sqlite3_reset(m_statement);
        sqlite3_bind_int(m_statement, 1, key.plate);
        // SQLITE_STATIC means no copy is made, so the name must stay valid while it is bound. The
        // length of -1 tells SQLite to read up to the terminating zero.
        sqlite3_bind_text(m_statement, 2, vision::plates::answerPadName(key.pad), -1, SQLITE_STATIC);
        sqlite3_bind_int(m_statement, 3, key.boxCount);
        sqlite3_bind_text(m_statement, 4, vision::plates::platePurposeName(key.purpose), -1, SQLITE_STATIC);
        sqlite3_bind_int(m_statement, 5, key.grade);
        // The four answers fill parameters 6 to 9, in the order of this list, which the insert
        // statement has to match.
        int column = 6;
        for (const std::string* answer : { &key.normal, &key.protan, &key.deutan, &key.tritan })
            sqlite3_bind_text(m_statement, column++, answer->data(), static_cast<int>(answer->size()), SQLITE_TRANSIENT);
        if (sqlite3_step(m_statement) != SQLITE_DONE)
            fail("cannot insert the answer key of plate " + std::to_string(key.plate));
    }

private:
    // Stores a missing picture as NULL rather than as an empty blob.
    void bindBlob(int index, const PngBytes& bytes)
    {
        if (bytes.empty())
            sqlite3_bind_null(m_statement, index);
        else
            sqlite3_bind_blob(m_statement, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    }

    // Must be called straight after the failing SQLite call, because another call on the handle
    // could replace the message.
    void fail(const std::string& what) { m_error = what + ": " + sqlite3_errmsg(m_db); }

    sqlite3* m_db { nullptr };
    sqlite3_stmt* m_statement { nullptr };
    std::string m_error;
};

// Returns an empty string if the rows are fit to store, otherwise a message about the first bad
// one. Keys must be unique within the table and kinds run from 1 to the schema's count, so with a
// count of 3 both 0 and 4 are refused.
template<typename Row>
std::string checkRows(const std::vector<Row>& rows, const ContentSchema::Table& schema)
{
    const std::string table = schema.name;
    const int kinds = schema.kindCount;
    std::set<int> keys;
    for (const Row& row : rows) {
        if (!keys.insert(row.pk).second)
            return table + ": the key " + std::to_string(row.pk) + " is used twice";
        if (row.type < 1 || row.type > kinds)
            return table + ": the row with key " + std::to_string(row.pk) + " has kind "
                + std::to_string(row.type) + ", outside 1 to " + std::to_string(kinds);
    }
    return {};
}

// A single transaction without a journal: the file is private until it is renamed into place.
void begin(Connection& db)
{
    // These come before BEGIN because the journal mode cannot change inside a transaction, and the
    // page size takes hold only while the database is still empty.
    db.execute("PRAGMA page_size = 4096; PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF;");
    db.execute("BEGIN;");
}

std::string fillTextsDatabase(const std::string& path, const std::vector<RowTexts>& illusions, const std::vector<RowTexts>& plates)
{
    Connection db(path);
    begin(db);
    // Pairs each table with its rows by pointer, so no rows are copied and both tables go through
    // the same steps.
    for (auto [table, rows] : { std::pair { &visionIllusionImages, &illusions }, std::pair { &colorTestImages, &plates } }) {
        db.execute(ContentSchema::createTextsTableStatement(*table));
        db.prepare(ContentSchema::insertTextsRowStatement(*table));
        for (const RowTexts& row : *rows)
            db.insertTexts(row);
    }
    db.execute("COMMIT;");
    return db.error();
}

// Fills a new file beside `path` and renames it over `path`; nothing is left behind on failure.
template<typename Fill>
NSResult<void> writeInPlace(const std::string& path, Fill fill)
{
    const std::string partial = path + ".partial";
    std::error_code ignored;
    // SQLite would open a leftover partial file as it is, and creating the tables in it could then
    // fail.
    std::filesystem::remove(partial, ignored);
    // The connection lives inside the fill function, so the database is closed by the time the
    // file is renamed.
    std::string error = fill(partial);
    if (error.empty()) {
        std::error_code renamed;
        std::filesystem::rename(partial, path, renamed);
        if (renamed)
            error = "cannot move " + partial + " to " + path + ": " + renamed.message();
    }
    // Covers a failed fill as well as a failed rename. In both cases a file already at the final
    // path is left as it was.
    if (!error.empty())
        std::filesystem::remove(partial, ignored);
    if (!error.empty())
        return NSResult<void>::failure(error);
    return NSResult<void>::success();
}

// Returns the first error, or an empty string. One prepared insert is active at a time, so each
// table's rows must be inserted before the next prepare.
std::string fillDatabase(const std::string& path, const std::vector<IllusionRow>& illusions,
    const std::vector<ColorTestRow>& plates)
{
    Connection db(path);
    begin(db);
    db.execute(ContentSchema::createTableStatement(visionIllusionImages) + ContentSchema::createTableStatement(colorTestImages)
        + ContentSchema::createColorTestAnswerKeysStatement);
    db.prepare(ContentSchema::insertRowStatement(visionIllusionImages));
    for (const IllusionRow& row : illusions)
        db.insert(row.pk, row.image, row.icon, row.type, row.title, row.description);
    db.prepare(ContentSchema::insertRowStatement(colorTestImages));
    for (const ColorTestRow& row : plates)
        db.insert(row.pk, row.image, row.icon, row.type, row.correctAnswer, row.description);
    db.prepare(ContentSchema::insertColorTestAnswerKeyStatement);
    for (const ColorTestRow& row : plates) {
        // Works on a copy so that the plate number can be set to the row's own key. This ties each
        // answer key to its row whatever number the key held before.
        vision::plates::PlateAnswerKey key = row.key;
        key.plate = row.pk;
        db.insertKey(key);
    }
    db.execute("COMMIT;");
    return db.error();
}

}

NSResult<void> writeContentDatabase(const std::string& path, const std::vector<IllusionRow>& illusions,
    const std::vector<ColorTestRow>& plates)
{
    std::string problem = checkRows(illusions, visionIllusionImages);
    if (problem.empty())
        problem = checkRows(plates, colorTestImages);
    if (!problem.empty())
        return NSResult<void>::failure(problem);

    return writeInPlace(path, [&](const std::string& partial) { return fillDatabase(partial, illusions, plates); });
}

// Does not check the rows first; an error while inserting them comes back through the fill
// function.
NSResult<void> writeTextsDatabase(const std::string& path, const std::vector<RowTexts>& illusions, const std::vector<RowTexts>& plates)
{
    return writeInPlace(path, [&](const std::string& partial) { return fillTextsDatabase(partial, illusions, plates); });
}

}
