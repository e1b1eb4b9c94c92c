/*
 * Keeps test results in an SQLite file, one connection per store object. open() connects, lets
 * stateOf() judge the file, moves an unusable one aside and connects again, then applies the
 * settings and the schema; only a store that has passed all of this is handed out. The schema's
 * version number is what later lets stateOf() tell a store of this program from a foreign or newer
 * file. Statements are local objects finalized at the end of their scope, which must come before
 * the connection closes, since sqlite3_close() refuses while one is open.
 */
#include "Classes/ResultStore.h"

#include "Platform/Foundation/NSLocalizedString.h"
#include "Platform/Foundation/NSPathUtilities.h"
#include "Platform/Foundation/NSString.h"

#include <ctime>
#include <filesystem>
#include <sqlite3.h>

namespace {

// Both unusable states lead to the file being moved aside; they are kept apart because the notice
// words them differently.
enum class FileState { Usable, NotAResultsDatabase, NewerSchema };

// Every statement here runs once per call; none is kept prepared.
class Statement {
public:
    // A statement that cannot be prepared stays null: step() then reports SQLITE_ERROR and
    // finalizing it does nothing, so callers may test the step alone.
    Statement(sqlite3* database, const char* sql)
    {
        if (sqlite3_prepare_v2(database, sql, -1, &m_statement, nullptr) != SQLITE_OK)
            m_statement = nullptr;
    }
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    explicit operator bool() const { return m_statement; }
    sqlite3_stmt* get() const { return m_statement; }
    int step() { return m_statement ? sqlite3_step(m_statement) : SQLITE_ERROR; }
    // Parameter indexes start at 1, column indexes at 0. SQLITE_TRANSIENT makes SQLite copy the
    // text, so the string need not outlive the call.
    void bind(int index, const std::string& text) { sqlite3_bind_text(m_statement, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT); }
    std::string text(int column) const
    {
        const unsigned char* text = sqlite3_column_text(m_statement, column);
        return text ? reinterpret_cast<const char*>(text) : "";
    }

private:
    sqlite3_stmt* m_statement { nullptr };
};

// Gives nothing when the query has no row and also when it cannot be prepared, which is how
// stateOf() notices a missing results table.
std::optional<std::int64_t> singleInteger(sqlite3* database, const char* sql)
{
    Statement statement(database, sql);
    if (statement.step() != SQLITE_ROW)
        return std::nullopt;
    return sqlite3_column_int64(statement.get(), 0);
}

FileState stateOf(sqlite3* database)
{
    // A file that is no database fails here, on the first read of its header.
    std::optional<std::int64_t> version = singleInteger(database, "PRAGMA user_version");
    if (!version)
        return FileState::NotAResultsDatabase;
    if (*version > ResultStore::schemaVersion)
        return FileState::NewerSchema;
    std::optional<std::int64_t> tables = singleInteger(database, "SELECT count(*) FROM sqlite_master");
    if (!tables)
        return FileState::NotAResultsDatabase;
    // SQLite gives a new file version 0, so 0 without tables is a store yet to be set up, while 0
    // with tables belongs to something else.
    if (*version == 0)
        return *tables == 0 ? FileState::Usable : FileState::NotAResultsDatabase;
    // quick_check answers a single row "ok" for a sound file and descriptions of the damage
    // otherwise, so the first row decides.
    Statement check(database, "PRAGMA quick_check");
    if (check.step() != SQLITE_ROW || check.text(0) != "ok" || !singleInteger(database, "SELECT count(*) FROM results"))
        return FileState::NotAResultsDatabase;
    return FileState::Usable;
}

NSResult<sqlite3*> openConnection(const std::string& path)
{
    sqlite3* database = nullptr;
    if (sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a connection even when opening fails. It holds the message, so
        // that is copied before the close; closing a null one is harmless.
        std::string reason = "cannot open " + path + ": " + (database ? sqlite3_errmsg(database) : "out of memory");
        sqlite3_close(database);
        return NSFailure { reason };
    }
    // A busy store (another window of the application saving) is waited for, not failed.
    sqlite3_busy_timeout(database, 2000);
    return database;
}

std::string asideName(const std::string& folder, CFAbsoluteTime now)
{
    std::string date = ResultStore::isoDate(now);
    // Colons do not belong in file names everywhere.
    for (char& character : date) {
        if (character == ':')
            character = '-';
    }
    // A file moved at 2026-12-21T16:45:03Z becomes results-2026-12-21T16-45-03Z.sqlitedb; if that
    // name is taken, -2, -3 and so on are put before the extension.
    std::string base = NSString::stringByAppendingPathComponent(folder, "results-" + date);
    std::string name = base + ".sqlitedb";
    for (int copy = 2; std::filesystem::exists(name); ++copy)
        name = base + "-" + std::to_string(copy) + ".sqlitedb";
    return name;
}

NSResult<void> moveAside(const std::string& path, const std::string& aside)
{
    std::error_code failure;
    std::filesystem::rename(path, aside, failure);
    if (failure)
        return NSFailure { "cannot move " + path + " aside: " + failure.message() };
    // A journal left beside the file belongs to it, not to the new store.
    std::filesystem::rename(path + "-journal", aside + "-journal", failure);
    // There may be no journal to move, so the outcome of the second rename does not count.
    return {};
}

// Tables and version are committed together, so a process stopped midway leaves version 0 without
// tables, which stateOf() accepts as new. IF NOT EXISTS lets this run at each open. The version
// written here must equal schemaVersion.
const char* const schema = "BEGIN IMMEDIATE;"
                           "CREATE TABLE IF NOT EXISTS results (identifier INTEGER PRIMARY KEY, date TEXT NOT NULL, test TEXT NOT NULL,"
                           " eye TEXT NOT NULL, correction TEXT NOT NULL, result TEXT NOT NULL, detail TEXT NOT NULL, logmar REAL);"
                           "CREATE TABLE IF NOT EXISTS notices (identifier INTEGER PRIMARY KEY, text TEXT NOT NULL);"
                           "PRAGMA user_version = 1;"
                           "COMMIT;";

}

ResultStore::ResultStore(sqlite3* database, std::string path)
    : m_database(database)
    , m_path(std::move(path))
{
}

ResultStore::~ResultStore()
{
    sqlite3_close(m_database);
}

// CFAbsoluteTime counts seconds from the start of 2001 in UTC, so 0 gives "2001-01-01T00:00:00Z".
// Fractions of a second are cut off.
std::string ResultStore::isoDate(CFAbsoluteTime time)
{
    std::time_t seconds = static_cast<std::time_t>(time + kCFAbsoluteTimeIntervalSince1970);
    std::tm parts {};
    gmtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

NSResult<void> ResultStore::execute(const char* sql) const
{
    char* message = nullptr;
    if (sqlite3_exec(m_database, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return {};
    // The reason is copied before the rollback, which would replace the connection's last error.
    // The rollback ends a transaction the failed text may have left open; with none open it merely
    // fails, and that is ignored.
    std::string reason = message ? message : sqlite3_errmsg(m_database);
    sqlite3_free(message);
    sqlite3_exec(m_database, "ROLLBACK", nullptr, nullptr, nullptr);
    return NSFailure { reason };
}

NSResult<std::unique_ptr<ResultStore>> ResultStore::open(const std::string& folder, CFAbsoluteTime now)
{
    using Opened = NSResult<std::unique_ptr<ResultStore>>;
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    std::string path = NSString::stringByAppendingPathComponent(folder, fileName);
    NSResult<sqlite3*> connection = openConnection(path);
    if (!connection)
        return Opened::failure(connection.error());
    sqlite3* database = *connection;
    std::string notice;
    if (FileState state = stateOf(database); state != FileState::Usable) {
        // The file is closed before it is renamed, so the connection does not go on using it under
        // its new name.
        sqlite3_close(database);
        std::string aside = asideName(folder, now);
        if (NSResult<void> moved = moveAside(path, aside); !moved)
            return Opened::failure(moved.error());
        // Kept to be shown once, so in the language of the screen that will show it.
        notice = NSString::stringWithFormat(state == FileState::NewerSchema
                ? NSLocalizedString("Your results file was written by a newer version of Kestrova. It is kept as %@ and a new one was started.")
                : NSLocalizedString("Your results file could not be read. It is kept as %@ and a new one was started."),
            NSString::lastPathComponent(aside));
        connection = openConnection(path);
        if (!connection)
            return Opened::failure(connection.error());
        database = *connection;
    }
    // From here the store owns the connection, and each failing return below closes it through the
    // destructor.
    std::unique_ptr<ResultStore> store(new ResultStore(database, path));
    // The settings run first because SQLite does not allow synchronous to change inside a
    // transaction, which the schema opens. That setting belongs to the connection and not the
    // file, so it is made at each open.
    for (const char* setUp : { "PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL;", schema }) {
        if (NSResult<void> done = store->execute(setUp); !done)
            return Opened::failure(done.error());
    }
    if (!notice.empty()) {
        Statement insert(database, "INSERT INTO notices (text) VALUES (?)");
        insert.bind(1, notice);
        if (insert.step() != SQLITE_DONE)
            return Opened::failure(sqlite3_errmsg(database));
    }
    return Opened(std::move(store));
}

NSResult<std::unique_ptr<ResultStore>> ResultStore::openInDocuments()
{
    std::vector<std::string> folders = NSSearchPathForDirectoriesInDomains(NSSearchPathDirectory::NSDocumentDirectory,
        NSSearchPathDomainMask::NSUserDomainMask, true);
    if (folders.empty())
        return NSResult<std::unique_ptr<ResultStore>>::failure("there is no documents folder");
    return open(folders.front(), CFAbsoluteTimeGetCurrent());
}

NSResult<void> ResultStore::add(TestResult& result)
{
    // One statement is one transaction: it is on the disc, journal synced, before this returns.
    Statement insert(m_database, "INSERT INTO results (date, test, eye, correction, result, detail, logmar) VALUES (?, ?, ?, ?, ?, ?, ?)");
    if (!insert)
        return NSResult<void>::failure(sqlite3_errmsg(m_database));
    insert.bind(1, result.date);
    insert.bind(2, result.test);
    insert.bind(3, result.eye);
    insert.bind(4, result.correction);
    insert.bind(5, result.result);
    insert.bind(6, result.detail);
    // A parameter left unbound is stored as NULL, which stands for a result without this value.
    if (result.logMAR)
        sqlite3_bind_double(insert.get(), 7, *result.logMAR);
    if (insert.step() != SQLITE_DONE)
        return NSResult<void>::failure(sqlite3_errmsg(m_database));
    // Set only after the insert succeeded, so a failed add() leaves the caller's identifier as it
    // was.
    result.identifier = sqlite3_last_insert_rowid(m_database);
    return NSResult<void>::success();
}

// Deleting an identifier that is not in the table also ends in SQLITE_DONE and so counts as
// success.
NSResult<void> ResultStore::remove(std::int64_t identifier)
{
    Statement erase(m_database, "DELETE FROM results WHERE identifier = ?");
    sqlite3_bind_int64(erase.get(), 1, identifier);
    if (erase.step() != SQLITE_DONE)
        return NSResult<void>::failure(sqlite3_errmsg(m_database));
    return NSResult<void>::success();
}

// Dates are compared as text, which is time order for the fixed-width UTC form of isoDate().
// Results of the same second fall back to the identifier, the higher one first.
std::vector<TestResult> ResultStore::resultsNewestFirst() const
{
    std::vector<TestResult> results;
    Statement select(m_database, "SELECT identifier, date, test, eye, correction, result, detail, logmar FROM results"
                                 " ORDER BY date DESC, identifier DESC");
    while (select.step() == SQLITE_ROW) {
        TestResult result;
        result.identifier = sqlite3_column_int64(select.get(), 0);
        result.date = select.text(1);
        result.test = select.text(2);
        result.eye = select.text(3);
        result.correction = select.text(4);
        result.result = select.text(5);
        result.detail = select.text(6);
        // SQLite reads a NULL number as 0.0, which is a valid logMAR, so the type is checked to
        // keep an absent value absent.
        if (sqlite3_column_type(select.get(), 7) != SQLITE_NULL)
            result.logMAR = sqlite3_column_double(select.get(), 7);
        results.push_back(std::move(result));
    }
    return results;
}

std::optional<std::string> ResultStore::takeNotice()
{
    std::string text;
    {
        Statement select(m_database, "SELECT text FROM notices ORDER BY identifier LIMIT 1");
        if (select.step() != SQLITE_ROW)
            return std::nullopt;
        text = select.text(0);
    }
    // The text is given out only once its deletion has succeeded; otherwise the notice stays
    // stored for a later call.
    if (!execute("DELETE FROM notices"))
        return std::nullopt;
    return text;
}
