/*
 * Holds what the check-up's screens gather and turns it into records, advice and a referral
 * decision. Screens write the correction, acuities and colour outcome; the summary then saves them
 * and asks for the sentences. Results are worded in English for the record and translated only for
 * display, so records read the same whatever the person's language. Parts that were not measured
 * stay empty optionals and yield no record.
 */
#include "Classes/CheckupSession.h"

#include "Classes/ResultStore.h"
#include "Platform/Foundation/NSLocalizedString.h"
#include "Platform/Foundation/NSString.h"
#include "VisionScience/acuity/LetterAcuityTest.h"
#include "VisionScience/acuity/SnellenEquivalent.h"

#include <cmath>

namespace {

// Screening refers a result worse than 20/40 in either eye, or two lines between the eyes.
constexpr double referralLogMAR = 0.3;
constexpr double referralDifference = 2 * acuity::lineStepLogMAR;
// Scores are whole letters, 0.02 apart: this keeps 0.30 itself from counting as worse.
constexpr double scoreTolerance = 1e-6;

// One of the words colourText makes a result of, translated; any other as it is.
std::string shownColourWord(const std::string& word)
{
    // Held as functions so that only the matching word is looked up, at the moment it is shown.
    const std::pair<const char*, std::string (*)()> words[] = {
        { "Normal color vision", [] { return NSLocalizedString("Normal color vision"); } },
        { "Not determined", [] { return NSLocalizedString("Not determined"); } },
        { "Protan", [] { return NSLocalizedString("Protan"); } },
        { "Deutan", [] { return NSLocalizedString("Deutan"); } },
        { "Tritan", [] { return NSLocalizedString("Tritan"); } },
        { "mild", [] { return NSLocalizedString("mild"); } },
        { "moderate", [] { return NSLocalizedString("moderate"); } },
        { "strong", [] { return NSLocalizedString("strong"); } },
    };
    for (const auto& [english, translated] : words) {
        if (word == english)
            return translated();
    }
    return word;
}

}

void CheckupSession::setAcuity(Eye eye, AcuityOutcome outcome)
{
    (eye == Eye::Right ? m_right : m_left) = std::move(outcome);
}

std::string CheckupSession::acuityText(double logMAR)
{
    return acuity::formattedLogMAR(logMAR) + " logMAR (" + acuity::nearestSnellenFraction(logMAR) + ")";
}

std::string CheckupSession::shownAcuityText(double logMAR)
{
    // Rounds to the two decimals shown first: -0.004 becomes -0.4, then -0, which compares equal
    // to 0 and is replaced by plain 0.0. The fraction still comes from the unrounded value.
    double rounded = std::round(logMAR * 100) / 100;
    // No "-0.00".
    return NSString::localizedStringWithFormat("%.2f logMAR (%@)", rounded == 0 ? 0.0 : rounded, acuity::nearestSnellenFraction(logMAR));
}

std::string CheckupSession::colourText(const ColourOutcome& colour)
{
    // The finding is compared by its exact English spelling, capital included; a severity is
    // joined with ", ", where shownColourText splits it again.
    if (colour.finding == "Normal")
        return "Normal color vision";
    if (colour.finding == "Undetermined")
        return "Not determined";
    return colour.severity.empty() ? colour.finding : colour.finding + ", " + colour.severity;
}

std::string CheckupSession::shownColourText(const std::string& recorded)
{
    // For "Deutan, moderate" the comma is at 6, so the halves are the first 6 characters and
    // everything from 8, past the comma and space. Each half is translated on its own.
    std::size_t comma = recorded.find(", ");
    if (comma == std::string::npos)
        return shownColourWord(recorded);
    return shownColourWord(recorded.substr(0, comma)) + ", " + shownColourWord(recorded.substr(comma + 2));
}

std::vector<TestResult> CheckupSession::results(const std::string& date) const
{
    // NotAsked is recorded as an empty string, apart from "none", which means the person said no.
    std::string correction = m_correction == Correction::Glasses ? "glasses" : m_correction == Correction::None ? "none" : "";
    std::vector<TestResult> results;
    for (Eye eye : { Eye::Right, Eye::Left }) {
        if (const std::optional<AcuityOutcome>& outcome = acuity(eye)) {
            TestResult result;
            result.date = date;
            result.test = TestResult::testAcuity;
            result.eye = eyeName(eye);
            result.correction = correction;
            result.result = acuityText(outcome->logMAR);
            result.detail = NSString::stringWithFormat("%i letters right; lines read: %@", outcome->lettersRight, outcome->transcript);
            result.logMAR = outcome->logMAR;
            results.push_back(std::move(result));
        }
    }
    if (m_colour) {
        TestResult result;
        result.date = date;
        result.test = TestResult::testColourPlates;
        result.correction = correction;
        result.result = colourText(*m_colour);
        result.detail = m_colour->detail;
        results.push_back(std::move(result));
    }
    return results;
}

NSResult<void> CheckupSession::saveResults(const std::string& date)
{
    // The summary may ask again; once saved, success is returned without opening the store, so no
    // second copies arise.
    if (m_saved)
        return NSResult<void>::success();
    auto store = ResultStore::openInDocuments();
    if (!store)
        return NSResult<void>::failure(store.error());
    for (TestResult& result : results(date)) {
        if (NSResult<void> saved = (*store)->add(result); !saved)
            return saved;
    }
    m_saved = true;
    return NSResult<void>::success();
}

bool CheckupSession::needsReferral() const
{
    for (Eye eye : { Eye::Right, Eye::Left }) {
        // With the tolerance, 0.30 does not refer, while 0.32, one letter worse, does.
        if (acuity(eye) && acuity(eye)->logMAR > referralLogMAR + scoreTolerance)
            return true;
    }
    // Here the tolerance is subtracted: two lines exactly already count, and a floating-point
    // difference may fall a hair short of them.
    if (m_right && m_left && std::fabs(m_right->logMAR - m_left->logMAR) >= referralDifference - scoreTolerance)
        return true;
    // An absent colour outcome gives false here, so untested colour vision is no ground for
    // referral.
    return m_colour && m_colour->isDeficient;
}

std::vector<std::string> CheckupSession::advice() const
{
    // The tests below repeat those of needsReferral, so that the reason is told before the closing
    // sentence; a changed limit belongs in both.
    std::vector<std::string> sentences;
    for (Eye eye : { Eye::Right, Eye::Left }) {
        if (acuity(eye) && acuity(eye)->logMAR > referralLogMAR + scoreTolerance)
            sentences.push_back(eye == Eye::Right ? NSLocalizedString("Your right eye sees less sharply than 20/40.")
                                                  : NSLocalizedString("Your left eye sees less sharply than 20/40."));
    }
    if (m_right && m_left && std::fabs(m_right->logMAR - m_left->logMAR) >= referralDifference - scoreTolerance)
        sentences.push_back(NSLocalizedString("Your eyes differ by two lines or more."));
    if (m_colour && m_colour->isDeficient)
        sentences.push_back(NSLocalizedString("The plates point to a color-vision deficiency."));
    if (!m_right && !m_left)
        sentences.push_back(NSLocalizedString("Sharpness was not measured: the screen's size is not known."));
    if (m_colour && m_colour->finding == "Undetermined")
        sentences.push_back(NSLocalizedString("The plates gave no clear answer; take them again in good light."));
    // One of these two sentences closes the advice, so the list is never empty.
    if (needsReferral())
        sentences.push_back(NSLocalizedString("This is a reason to see an optometrist or ophthalmologist."));
    else
        sentences.push_back(NSLocalizedString("Nothing here calls for a visit; see an eye-care professional if your eyes trouble you."));
    return sentences;
}
