#pragma once

#include "tests/support/TemporaryFolder.h"

#include <sqlite3.h>

#include <string>

enum class FixtureContent {
    // Both content tables. Illusions (PK: TYPE) 1: 3, 2: 1, 3: 2, 4: 1; PK 3 has no description
    // and PK 4 no picture. Plates 10: 5, 11: 4, 12: 1; PK 11 has no answer and an empty picture.
    BothTables,
    // Both content tables, without rows.
    EmptyTables,
    // The illusions only: the plates' table is missing.
    IllusionsOnly,
};

// Writes the content at the path with the generator's writer.
void writeDatabase(const std::string& path, FixtureContent);

// Statements prepared on the connection and not yet finalized, wherever they came from.
int liveStatementCount(sqlite3*);

// A regular expression matching the text literally, for death-test messages.
std::string literally(const std::string& text);

// The application has nothing that catches the assertion handler's exception, so it ends
// the process; this lets it do the same inside a death test.
template<typename Function>
void runUncaught(Function function) noexcept
{
    function();
}
