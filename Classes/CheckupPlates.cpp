/*
 * Reads the plates' answer keys from the content database and turns the scoring engine's result
 * into the outcome a check-up session holds. load gives the keys in the order the query returns
 * them; score takes keys again beside the reports, and words its outcome in English so that
 * CheckupSession can compare and translate it.
 */
#include "Classes/CheckupPlates.h"

#include "ContentSchema/ContentSchema.h"
#include "KWLibrary/KWNamedStatement.h"
#include "KWLibrary/KWStatementReader.h"
#include "Platform/Foundation/NSString.h"
#include "VisionScience/plates/PlateScoring.h"

namespace CheckupPlates {

namespace {

// Only the check-up reads the keys; the galleries never do.
constexpr KWNamedStatement answerKeysStatement { "CheckupPlates.selectAnswerKeys", ContentSchema::selectColorTestAnswerKeysStatement };

// CheckupSession::colourText compares the finding with "Normal" and "Undetermined", so the capital
// matters: "deutan" becomes "Deutan". An empty word, or one not starting with a to z, comes back
// as it was.
std::string capitalised(std::string word)
{
    if (!word.empty() && word[0] >= 'a' && word[0] <= 'z')
        word[0] = static_cast<char>(word[0] - 'a' + 'A');
    return word;
}

}

std::vector<vision::plates::PlateAnswerKey> load()
{
    std::vector<vision::plates::PlateAnswerKey> keys;
    KWStatementReader reader(answerKeysStatement);
    while (reader.step()) {
        std::optional pad = vision::plates::answerPadNamed(reader.textColumn(1));
        std::optional purpose = vision::plates::platePurposeNamed(reader.textColumn(3));
        // A key this version cannot read is left out rather than asked with the wrong pad.
        if (!pad || !purpose)
            continue;
        // Columns are taken by position, so their order in the select statement must match these
        // indexes.
        keys.push_back({ reader.intColumn(0), *pad, reader.intColumn(2), *purpose, reader.intColumn(4), reader.textColumn(5),
            reader.textColumn(6), reader.textColumn(7), reader.textColumn(8) });
    }
    return keys;
}

CheckupSession::ColourOutcome score(const std::vector<vision::plates::PlateAnswerKey>& keys, const std::vector<vision::plates::PlateReport>& reports)
{
    using vision::plates::ColourVisionFinding;
    vision::plates::PlateScore score = vision::plates::scorePlates(keys, reports);
    CheckupSession::ColourOutcome outcome;
    outcome.finding = capitalised(vision::plates::findingName(score.finding));
    if (score.finding != ColourVisionFinding::Normal && score.finding != ColourVisionFinding::Undetermined)
        outcome.severity = vision::plates::severityName(score.severity);
    // A severity is filled in only for a finding other than normal or undetermined, so those two
    // can never count as a deficiency.
    outcome.isDeficient = !outcome.severity.empty();
    std::string deciding;
    for (int plate : score.decidingPlates)
        deciding += (deciding.empty() ? "" : " ") + std::to_string(plate);
    outcome.detail = NSString::stringWithFormat("red-green plates missed %i of %i, blue-yellow plates missed %i of %i, not sure %i; "
                                                "deciding plates: %@",
        score.redGreenMissed, score.redGreenPlates, score.tritanMissed, score.tritanPlates, score.notSure, deciding);
    return outcome;
}

}
