#include "VisionScience/plates/PlateScoring.h"

#include <algorithm>
#include <array>
#include <map>

namespace vision::plates {

namespace {

enum Type { Protan, Deutan, Tritan };
constexpr std::array<Type, 3> types { Protan, Deutan, Tritan };

// A person may miss one screening plate in six and still count as normal: plate books
// allow a few misses (17 of 21 read right is normal in one, 13 or fewer deficient), as
// the palest figures are near anyone's limit on an uncalibrated screen.
constexpr int platesPerAllowedMiss = 6;

// A type is found once the misses of at least three plates point to it (or of all its
// plates, where it has fewer), and more than to any other type: one or two pale figures
// missed happen to normal readers, while mild anomalous trichromats read every
// screening plate and miss only their type's palest.
constexpr std::size_t leastEvidence = 3;

const std::string& answerOf(const PlateAnswerKey& key, Type type)
{
    const std::array<const std::string*, 3> answers { &key.protan, &key.deutan, &key.tritan };
    return *answers[type];
}

bool contains(const std::vector<std::string>& figures, const std::string& figure)
{
    return std::find(figures.begin(), figures.end(), figure) != figures.end();
}

// The figures of `from` that `without` lacks.
std::vector<std::string> minus(const std::vector<std::string>& from, const std::vector<std::string>& without)
{
    std::vector<std::string> rest;
    for (const std::string& figure : from) {
        if (!contains(without, figure))
            rest.push_back(figure);
    }
    return rest;
}

bool within(const std::vector<std::string>& part, const std::vector<std::string>& whole)
{
    return std::all_of(part.begin(), part.end(), [&](const std::string& figure) { return contains(whole, figure); });
}

struct AnsweredPlate {
    const PlateAnswerKey* key { nullptr };
    PlateReading reading;

    bool readAsNormal() const { return !reading.notSure && reading.answer == key->normal; }
    bool tellsApart(Type type) const { return answerOf(*key, type) != key->normal; }

    std::vector<std::string> normalFigures() const { return figuresOf(key->pad, key->normal); }
    std::vector<std::string> figuresFor(Type type) const { return figuresOf(key->pad, answerOf(*key, type)); }
    std::vector<std::string> seen() const { return figuresOf(key->pad, reading.answer); }

    // The miss is the one the type makes: every figure missed is one the type loses,
    // and every figure read that normal vision does not read is one the type reads.
    bool missPointsTo(Type type) const
    {
        if (reading.notSure || readAsNormal() || !tellsApart(type))
            return false;
        std::vector<std::string> missed = minus(normalFigures(), seen());
        std::vector<std::string> extra = minus(seen(), normalFigures());
        return !missed.empty() && within(missed, minus(normalFigures(), figuresFor(type))) && within(extra, figuresFor(type));
    }

    // The figures this type loses were all missed (graded plates: the type's own figure).
    bool missedFiguresOf(Type type) const
    {
        std::vector<std::string> lost = minus(normalFigures(), figuresFor(type));
        return !lost.empty() && (reading.notSure || !std::any_of(lost.begin(), lost.end(), [&](const std::string& f) { return contains(seen(), f); }));
    }
};

ColourVisionFinding findingFor(Type type)
{
    constexpr std::array<ColourVisionFinding, 3> findings { ColourVisionFinding::Protan, ColourVisionFinding::Deutan, ColourVisionFinding::Tritan };
    return findings[type];
}

bool withinAllowance(int missed, int plates)
{
    return missed <= plates / platesPerAllowedMiss;
}

// Severity by the share of the type's graded figures missed, in thirds; without graded
// plates for the type, by the share of its screening plates missed.
DeficiencySeverity severityFor(Type type, const std::vector<AnsweredPlate>& answered)
{
    bool anyGraded = std::any_of(answered.begin(), answered.end(),
        [&](const AnsweredPlate& p) { return p.key->purpose == PlatePurpose::Graded && p.tellsApart(type); });
    int plates = 0;
    int missed = 0;
    for (const AnsweredPlate& p : answered) {
        if (!p.tellsApart(type) || (anyGraded && p.key->purpose != PlatePurpose::Graded) || p.key->purpose == PlatePurpose::Demonstration)
            continue;
        ++plates;
        missed += p.missedFiguresOf(type) ? 1 : 0;
    }
    if (3 * missed >= 2 * plates)
        return DeficiencySeverity::Strong;
    if (3 * missed >= plates)
        return DeficiencySeverity::Moderate;
    return DeficiencySeverity::Mild;
}

}

PlateScore scorePlates(const std::vector<PlateAnswerKey>& keys, const std::vector<PlateReport>& reports)
{
    std::map<int, const PlateAnswerKey*> keyOf;
    for (const PlateAnswerKey& key : keys)
        keyOf[key.plate] = &key;
    std::vector<AnsweredPlate> answered;
    for (const PlateReport& report : reports) {
        auto found = keyOf.find(report.plate);
        if (found != keyOf.end())
            answered.push_back({ found->second, readingFrom(found->second->pad, report.answer) });
    }

    PlateScore score;
    std::vector<int> missedDemonstrations;
    std::vector<int> readRight;
    for (const AnsweredPlate& p : answered) {
        score.notSure += p.reading.notSure ? 1 : 0;
        if (p.key->purpose == PlatePurpose::Demonstration) {
            if (!p.readAsNormal())
                missedDemonstrations.push_back(p.key->plate);
            continue;
        }
        bool redGreen = p.tellsApart(Protan) || p.tellsApart(Deutan);
        bool tritan = p.tellsApart(Tritan);
        score.redGreenPlates += redGreen ? 1 : 0;
        score.tritanPlates += tritan ? 1 : 0;
        score.redGreenMissed += redGreen && !p.readAsNormal() ? 1 : 0;
        score.tritanMissed += tritan && !p.readAsNormal() ? 1 : 0;
        if (p.readAsNormal() && (redGreen || tritan))
            readRight.push_back(p.key->plate);
    }
    if (!missedDemonstrations.empty()) {
        score.decidingPlates = missedDemonstrations;
        return score;
    }
    if (score.redGreenPlates + score.tritanPlates == 0)
        return score;

    std::array<std::vector<int>, 3> evidence;
    for (const AnsweredPlate& p : answered) {
        if (p.key->purpose == PlatePurpose::Demonstration)
            continue;
        for (Type type : types) {
            if (p.missPointsTo(type))
                evidence[type].push_back(p.key->plate);
        }
    }
    auto byEvidence = types;
    std::stable_sort(byEvidence.begin(), byEvidence.end(), [&](Type a, Type b) { return evidence[a].size() > evidence[b].size(); });
    Type leading = byEvidence[0];
    auto platesFor = static_cast<std::size_t>(std::count_if(answered.begin(), answered.end(),
        [&](const AnsweredPlate& p) { return p.key->purpose != PlatePurpose::Demonstration && p.tellsApart(leading); }));
    if (!evidence[leading].empty() && evidence[leading].size() >= std::min(leastEvidence, platesFor)
        && evidence[leading].size() > evidence[byEvidence[1]].size()) {
        score.finding = findingFor(leading);
        score.severity = severityFor(leading, answered);
        score.decidingPlates = evidence[leading];
        return score;
    }
    if (withinAllowance(score.redGreenMissed, score.redGreenPlates) && withinAllowance(score.tritanMissed, score.tritanPlates)) {
        score.finding = ColourVisionFinding::Normal;
        score.decidingPlates = readRight;
        return score;
    }
    for (Type type : types)
        score.decidingPlates.insert(score.decidingPlates.end(), evidence[type].begin(), evidence[type].end());
    std::sort(score.decidingPlates.begin(), score.decidingPlates.end());
    score.decidingPlates.erase(std::unique(score.decidingPlates.begin(), score.decidingPlates.end()), score.decidingPlates.end());
    return score;
}

const char* findingName(ColourVisionFinding finding)
{
    constexpr std::array<const char*, 5> names { "normal", "protan", "deutan", "tritan", "undetermined" };
    return names[static_cast<std::size_t>(finding)];
}

const char* severityName(DeficiencySeverity severity)
{
    constexpr std::array<const char*, 4> names { "none", "mild", "moderate", "strong" };
    return names[static_cast<std::size_t>(severity)];
}

}
