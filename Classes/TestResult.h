#pragma once

#include <cstdint>
#include <optional>
#include <string>

// One result a person has taken, as My Results lists it and the export prints it.
struct TestResult {
    std::int64_t identifier { 0 };
    // ISO 8601 in UTC, to the second: "2026-12-21T16:45:03Z".
    std::string date;
    // testAcuity, testColourPlates or testColourOrdering.
    std::string test;
    // "right", "left", or "" where the test is taken with both eyes.
    std::string eye;
    // The answer to the glasses question: "glasses", "none", or "" where it was not asked.
    std::string correction;
    // The result as a person reads it: "0.20 logMAR (20/32)", "Deutan, mild", "Score 12".
    std::string result;
    // What the result rests on, for the curious and for an eye-care professional.
    std::string detail;
    // Acuity results only: the score the plot over time draws.
    std::optional<double> logMAR;

    static constexpr const char* testAcuity = "acuity";
    static constexpr const char* testColourPlates = "color plates";
    static constexpr const char* testColourOrdering = "color ordering";

    bool operator==(const TestResult&) const = default;
};
