#pragma once

#include "Classes/TestResult.h"
#include "Platform/Foundation/CFAbsoluteTime.h"
#include "Platform/Foundation/NSResult.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

// The results a person has taken, kept in results.sqlitedb in the documents folder, apart from the
// read-only content database. Each result is written in a transaction of its own with full syncs,
// so a process killed at any moment keeps every result saved before. A file that is not a results
// database, or one of a newer schema, is never overwritten: it is moved aside under a name with
// the date, a new store is started, and the store keeps a notice of it until My Results shows it.
class ResultStore {
public:
    static constexpr const char* fileName = "results.sqlitedb";
    static constexpr int schemaVersion = 1;

    ~ResultStore();
    ResultStore(const ResultStore&) = delete;
    ResultStore& operator=(const ResultStore&) = delete;

    // The store in `folder`, created when missing; `now` dates a file moved aside. A failure when
    // not even a new store can be made there.
    static NSResult<std::unique_ptr<ResultStore>> open(const std::string& folder, CFAbsoluteTime now);
    // The store in the documents folder, at the wall clock's time.
    static NSResult<std::unique_ptr<ResultStore>> openInDocuments();

    // Gives the result its identifier once it is saved.
    NSResult<void> add(TestResult&);
    NSResult<void> remove(std::int64_t identifier);
    std::vector<TestResult> resultsNewestFirst() const;

    // The notice of a file moved aside, once: it is gone from the store after this call.
    std::optional<std::string> takeNotice();

    const std::string& path() const { return m_path; }

    // "2026-12-21T16:45:03Z".
    static std::string isoDate(CFAbsoluteTime);

private:
    ResultStore(sqlite3*, std::string path);
    NSResult<void> execute(const char* sql) const;

    sqlite3* m_database;
    std::string m_path;
};
