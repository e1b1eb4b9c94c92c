#pragma once

#include "Platform/Foundation/NSData.h"
#include "Platform/Foundation/NSObject.h"

#include <string>

class KWDatabaseManager;
struct KWNamedStatement;
struct sqlite3_stmt;

// Runs one named statement the way every content reader does. Taking the reader fetches the
// statement from the manager (preparing it on first use) and resets it, since its previous
// user left it stepped. Bind the key where the statement has a parameter, then step: a row
// is present exactly when step() answers true. Reading stops at the first other answer,
// without a report. Afterwards the statement is left as it is; the manager owns it.
//
// The caller owns its statements; the same key must always come with the same SQL.
//
// One row:
//     constexpr KWNamedStatement page { "PlatePage.read", "SELECT IMAGE, CORRECT_ANSWER FROM COLOR_TEST_IMAGES WHERE PK = ?" };
//     KWStatementReader reader(page);
//     reader.bindInt(1, pk);
//     if (reader.step()) {
//         Ref<NSData> picture = reader.blobColumn(0);
//         m_answer = reader.textColumn(1);
//     }
//
// Every row:
//     constexpr KWNamedStatement keyQuery { "IllusionKeys.read", "SELECT PK FROM VISION_ILLUSION_IMAGES ORDER BY PK" };
//     KWStatementReader reader(keyQuery);
//     while (reader.step())
//         keys.push_back(reader.intColumn(0));
//
// Two readers of the same statement must not be alive at once.
class KWStatementReader {
public:
    // Uses the shared manager over the content database.
    explicit KWStatementReader(const KWNamedStatement&);
    KWStatementReader(KWDatabaseManager&, const KWNamedStatement&);
    KWStatementReader(const KWStatementReader&) = delete;
    KWStatementReader& operator=(const KWStatementReader&) = delete;

    // Parameters count from 1.
    void bindInt(int parameter, int value);
    bool step();

    // Columns of the current row count from 0.
    int intColumn(int column) const;
    // UTF-8; a NULL text reads as "".
    std::string textColumn(int column) const;
    // A copy of the bytes; a NULL or empty blob reads as empty data.
    Ref<NSData> blobColumn(int column) const;

private:
    sqlite3_stmt* m_statement;
};
