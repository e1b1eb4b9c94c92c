/*
 * Fetches a prepared SQLite statement by its key, binds integers to it, steps it and copies column
 * values out of the current row.
 */
#include "KWLibrary/KWStatementReader.h"

#include "KWLibrary/KWNamedStatement.h"
#include "KWLibrary/KWDatabaseManager.h"

#include <sqlite3.h>

KWStatementReader::KWStatementReader(const KWNamedStatement& statement)
    : KWStatementReader(KWDatabaseManager::sharedDatabaseManager(), statement)
{
}

KWStatementReader::KWStatementReader(KWDatabaseManager& manager, const KWNamedStatement& statement)
    : m_statement(manager.setStatementWhenNotExistedWithKey(statement.key, statement.sql))
{
    // A reset rewinds the statement but keeps its bindings, so a parameter that is not bound again
    // still has the value from the previous use.
    sqlite3_reset(m_statement);
}

void KWStatementReader::bindInt(int parameter, int value)
{
    sqlite3_bind_int(m_statement, parameter, value);
}

bool KWStatementReader::step()
{
    return sqlite3_step(m_statement) == SQLITE_ROW;
}

int KWStatementReader::intColumn(int column) const
{
    return sqlite3_column_int(m_statement, column);
}

std::string KWStatementReader::textColumn(int column) const
{
    // The text is asked for before its length, because the request may convert the value to UTF-8
    // and so change the byte count.
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    if (!text)
        return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(m_statement, column)));
}

Ref<NSData> KWStatementReader::blobColumn(int column) const
{
    const void* bytes = sqlite3_column_blob(m_statement, column);
    auto length = static_cast<std::size_t>(sqlite3_column_bytes(m_statement, column));
    // A null pointer is paired with length 0.
    return makeRef<NSData>(bytes, bytes ? length : 0);
}
