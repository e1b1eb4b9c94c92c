/*
 * Keeps one SQLite connection and a map from keys to the statements prepared on it. Construction
 * opens the connection, the setters fill the map through prepareStatement, and closing empties the
 * map before the connection goes. overlayTexts attaches a second database and covers the gallery
 * tables with temporary views, so the same SQL then yields translated texts. Every statement
 * belongs to the map, so a pointer handed out earlier is dead once its key is replaced or
 * finalized.
 */
#include "KWLibrary/KWDatabaseManager.h"

#include "Platform/Foundation/NSAssertionHandler.h"

#include <sqlite3.h>

#include <utility>

namespace {

// Reports carry fixed places, so that a report reads the same whatever the layout of this file.
constexpr const char* kSourceFile = "KWLibrary/KWDatabaseManager";
constexpr NSAssertionPlace kOpenFailure { kSourceFile, 46 };
constexpr NSAssertionPlace kSetStatementFailure { kSourceFile, 75 };
constexpr NSAssertionPlace kSetStatementWhenNotExistedFailure { kSourceFile, 95 };
constexpr NSAssertionPlace kCloseFailure { kSourceFile, 132 };

constexpr const char* kPrepareFailureFormat = "Error: failed to prepare statement(%s) with message '%s'.";

} // namespace

KWDatabaseManager::KWDatabaseManager(std::string databasePath)
    : m_databasePath(std::move(databasePath))
{
    initializeDatabase();
}

KWDatabaseManager::~KWDatabaseManager()
{
    closeDatabase();
}

void KWDatabaseManager::initializeDatabase()
{
    if (m_database)
        return;
    if (sqlite3_open(m_databasePath.c_str(), &m_database) == SQLITE_OK)
        return;
    // SQLite usually hands back a connection even when opening fails. Its message is copied before
    // the close frees it, and the null member lets a later call try again.
    std::string message = sqlite3_errmsg(m_database);
    sqlite3_close(m_database);
    m_database = nullptr;
    NSAssertInMethodAt(false, kOpenFailure, "initializeDatabase", this, "Failed to open database with message '%s'.", message);
}

sqlite3_stmt* KWDatabaseManager::prepareStatement(std::string_view key, const char* sql, const char* operation, NSAssertionPlace place)
{
    sqlite3_stmt* statement = nullptr;
    bool prepared = sqlite3_prepare_v2(m_database, sql, -1, &statement, nullptr) == SQLITE_OK;
    NSAssertInMethodAt(prepared, place, operation, this, kPrepareFailureFormat, sql, sqlite3_errmsg(m_database));
    // This overwrites an entry without finalizing it, so both callers make sure beforehand that
    // the key is free.
    m_statementDict.insert_or_assign(std::string(key), statement);
    return statement;
}

sqlite3_stmt* KWDatabaseManager::setStatementWithKey(std::string_view key, const char* sql)
{
    // The old entry goes with its statement, so that the cache never holds a finalized handle,
    // even when the new text fails to prepare.
    finalizeStatementWithKey(key);
    return prepareStatement(key, sql, "setStatementWithKey:sql:", kSetStatementFailure);
}

sqlite3_stmt* KWDatabaseManager::setStatementWithKey(std::string_view key, const std::string& sqlstring)
{
    return setStatementWithKey(key, sqlstring.c_str());
}

sqlite3_stmt* KWDatabaseManager::setStatementWhenNotExistedWithKey(std::string_view key, const char* sql)
{
    // On a hit the SQL is ignored, so one key must stand for one query. The statement comes back
    // as its last user left it.
    if (auto found = m_statementDict.find(key); found != m_statementDict.end())
        return found->second;
    return prepareStatement(key, sql, "setStatementWhenNotExistedWithKey:sql:", kSetStatementWhenNotExistedFailure);
}

sqlite3_stmt* KWDatabaseManager::setStatementWhenNotExistedWithKey(std::string_view key, const std::string& sqlstring)
{
    return setStatementWhenNotExistedWithKey(key, sqlstring.c_str());
}

sqlite3_stmt* KWDatabaseManager::getStatementWithKey(std::string_view key) const
{
    auto found = m_statementDict.find(key);
    return found == m_statementDict.end() ? nullptr : found->second;
}

NSResult<void> KWDatabaseManager::overlayTexts(const std::string& textsPath)
{
    // Must match the name spelled out in the ATTACH and DETACH statements.
    constexpr const char* schema = "texts";
    constexpr const ContentSchema::Table* tables[] = { &ContentSchema::visionIllusionImages, &ContentSchema::colorTestImages };
    auto failure = [&](const std::string& what) {
        // The message is taken first, as the clean-up statements below replace the connection's
        // last error. The clean-up also fits a half-done overlay: if the second view fails, the
        // first is dropped, and both tables read as before.
        NSResult<void> refused = NSResult<void>::failure(textsPath + ": " + what + ": " + sqlite3_errmsg(m_database));
        for (const ContentSchema::Table* table : tables)
            sqlite3_exec(m_database, (std::string("DROP VIEW IF EXISTS temp.") + table->name).c_str(), nullptr, nullptr, nullptr);
        sqlite3_exec(m_database, "DETACH DATABASE texts", nullptr, nullptr, nullptr);
        return refused;
    };

    // The path is bound, never spliced into the SQL.
    sqlite3_stmt* attach = nullptr;
    bool attached = sqlite3_prepare_v2(m_database, "ATTACH DATABASE ? AS texts", -1, &attach, nullptr) == SQLITE_OK
        && sqlite3_bind_text(attach, 1, textsPath.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK && sqlite3_step(attach) == SQLITE_DONE;
    sqlite3_finalize(attach);
    if (!attached)
        return failure("cannot attach");
    // Preparing reads the file's schema, so a damaged file or a missing table is found here,
    // before any view depends on it.
    for (const ContentSchema::Table* table : tables) {
        // For the illusions this gives "SELECT PK, TITLE, DESCRIPTION FROM
        // texts.VISION_ILLUSION_IMAGES". It is only prepared, never run.
        std::string probe = std::string("SELECT PK, ") + table->textColumn + ", DESCRIPTION FROM " + schema + "." + table->name;
        sqlite3_stmt* statement = nullptr;
        bool readable = sqlite3_prepare_v2(m_database, probe.c_str(), -1, &statement, nullptr) == SQLITE_OK;
        // After a failed prepare the statement is null and finalizing it does nothing, so the
        // error is still there for failure() to read.
        sqlite3_finalize(statement);
        if (!readable)
            return failure(std::string("no texts of ") + table->name);
    }
    // Views are made only once both tables have passed the probe. They have to be temporary, since
    // an ordinary SQLite view cannot refer to tables of another attached database.
    for (const ContentSchema::Table* table : tables) {
        if (sqlite3_exec(m_database, ContentSchema::createTranslatedViewStatement(*table, schema).c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            return failure(std::string("cannot read the texts of ") + table->name);
    }
    return NSResult<void>::success();
}

void KWDatabaseManager::finalizeStatementWithKey(std::string_view key)
{
    auto found = m_statementDict.find(key);
    if (found == m_statementDict.end())
        return;
    // Finalized before the erase, which drops the map's only copy of the pointer.
    sqlite3_finalize(found->second);
    m_statementDict.erase(found);
}

void KWDatabaseManager::finalizeAllStatements()
{
    for (auto& [key, statement] : m_statementDict)
        sqlite3_finalize(statement);
    m_statementDict.clear();
}

void KWDatabaseManager::closeDatabase()
{
    if (!m_database)
        return;
    // sqlite3_close refuses with SQLITE_BUSY while prepared statements remain, so they go first.
    finalizeAllStatements();
    // With the member already null, a second call, such as the destructor's after an explicit
    // close, returns at the check above.
    sqlite3* database = std::exchange(m_database, nullptr);
    NSAssertInMethodAt(sqlite3_close(database) == SQLITE_OK, kCloseFailure, "closeDatabase", this, "Error: failed to close database with message '%s'.",
        sqlite3_errmsg(database));
}
