#pragma once

#include "ContentSchema/ContentSchema.h"
#include "Platform/Foundation/NSObject.h"
#include "Platform/Foundation/NSResult.h"

#include <map>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;
struct NSAssertionPlace;

// One SQLite connection and a cache of prepared statements under string keys, so that each
// query is parsed once per process. The manager owns every statement it prepares: a caller
// resets a statement before each use, keeps it for that one use only and never finalizes it.
// Failures to open, prepare or close end the process through the assertion handler.
class KWDatabaseManager : public NSObject {
public:
    // Opens the connection at once.
    explicit KWDatabaseManager(std::string databasePath);
    // Finalizes every cached statement, then closes the connection.
    ~KWDatabaseManager() override;

    const std::string& databasePath() const { return m_databasePath; }
    sqlite3* database() const { return m_database; }

    // Opens the connection unless it is open already.
    void initializeDatabase();

    // Prepares the SQL and stores it under the key, finalizing whatever was stored there.
    sqlite3_stmt* setStatementWithKey(std::string_view key, const char* sql);
    sqlite3_stmt* setStatementWithKey(std::string_view key, const std::string& sqlstring);
    // The statement stored under the key; only when there is none is the SQL prepared.
    sqlite3_stmt* setStatementWhenNotExistedWithKey(std::string_view key, const char* sql);
    sqlite3_stmt* setStatementWhenNotExistedWithKey(std::string_view key, const std::string& sqlstring);
    // The statement stored under the key, or null; never prepares.
    sqlite3_stmt* getStatementWithKey(std::string_view key) const;

    // Makes the content statements read the gallery texts of the texts database at `textsPath` (a
    // language's translations, by PK) in place of the content database's own, the pictures
    // still from the content database; see ContentSchema::createTranslatedViewStatement. Runs
    // before any content statement is prepared. A file that cannot be read as texts is refused
    // with the reason and leaves the content database's texts.
    NSResult<void> overlayTexts(const std::string& textsPath);

    void finalizeStatementWithKey(std::string_view key);
    void finalizeAllStatements();
    void closeDatabase();

    // The one manager of the process, over the content database in the bundle, created and
    // opened on the first call, with the texts of the person's language over it where the
    // bundle has them. Not retained for the caller: use it at once.
    static KWDatabaseManager& sharedDatabaseManager();
    // Drops the shared manager, finalizing its statements and closing its connection.
    static void releaseSharedDatabaseManager();
    // The bundle's copy of the file; when writable, a copy in the documents folder, made on
    // first use. Raises "DB create Exception" when that copy cannot be made.
    static std::string databaseFilePath(const std::string& fileName, bool writable);

    static constexpr const char* contentDatabaseFileName = ContentSchema::databaseFileName;

private:
    sqlite3_stmt* prepareStatement(std::string_view key, const char* sql, const char* operation, NSAssertionPlace);

    std::string m_databasePath;
    sqlite3* m_database { nullptr };
    std::map<std::string, sqlite3_stmt*, std::less<>> m_statementDict;
};
