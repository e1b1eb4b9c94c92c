// Simulated observers read every plate of the built content database from its own
// pixels, through their type's simulation, and the scoring engine classifies them from
// the answers alone.

#include "VisionScience/colour/Ciede2000.h"
#include "VisionScience/colour/DichromacySimulation.h"
#include "VisionScience/colour/SrgbTransfer.h"
#include "VisionScience/plates/PlateScoring.h"
#include "content/plates/PlateCatalogue.h"

#include "DecodedPicture.h"
#include "PlateAnswers.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <optional>
#include <random>

using content::colour::Deficiency;
using content::colour::LinearRgb;
using namespace vision::plates;

namespace {

// The observers' parameters, from the literature and set before any run: a plate figure
// is read when its CIEDE2000 difference from the ground reaches a threshold of about 3;
// thresholds spread between observers by half a unit, and each reading carries the
// perceptual noise of about 1 CIEDE2000 unit (one just noticeable difference).
constexpr double meanThreshold = 3.0;
constexpr double thresholdSpread = 0.5;
constexpr double readingNoise = 1.0;
constexpr int runsPerObserver = 200;

struct BuiltPlate {
    content::plates::Plate design;
    // Each region's mean colour as drawn, in linear light, from the picture's pixels.
    std::vector<LinearRgb> regionColours;
};

std::string columnText(sqlite3_stmt* statement, int column)
{
    const unsigned char* text = sqlite3_column_text(statement, column);
    return text ? reinterpret_cast<const char*>(text) : "";
}

std::vector<PlateAnswerKey> readKeys(sqlite3* db)
{
    std::vector<PlateAnswerKey> keys;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT PK, PAD, BOX_COUNT, PURPOSE, GRADE, NORMAL, PROTAN, DEUTAN, TRITAN FROM COLOR_TEST_ANSWER_KEYS ORDER BY PK", -1,
        &statement, nullptr);
    while (statement && sqlite3_step(statement) == SQLITE_ROW) {
        PlateAnswerKey key;
        key.plate = sqlite3_column_int(statement, 0);
        key.pad = answerPadNamed(columnText(statement, 1)).value_or(AnswerPad::Digits);
        key.boxCount = sqlite3_column_int(statement, 2);
        key.purpose = platePurposeNamed(columnText(statement, 3)).value_or(PlatePurpose::Screening);
        key.grade = sqlite3_column_int(statement, 4);
        key.normal = columnText(statement, 5);
        key.protan = columnText(statement, 6);
        key.deutan = columnText(statement, 7);
        key.tritan = columnText(statement, 8);
        keys.push_back(key);
    }
    sqlite3_finalize(statement);
    return keys;
}

std::map<int, content::PngBytes> readPictures(sqlite3* db)
{
    std::map<int, content::PngBytes> pictures;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT PK, IMAGE FROM COLOR_TEST_IMAGES", -1, &statement, nullptr);
    while (statement && sqlite3_step(statement) == SQLITE_ROW) {
        auto bytes = static_cast<const unsigned char*>(sqlite3_column_blob(statement, 1));
        pictures[sqlite3_column_int(statement, 0)] = content::PngBytes(bytes, bytes + sqlite3_column_bytes(statement, 1));
    }
    sqlite3_finalize(statement);
    return pictures;
}

LinearRgb pixelColour(const DecodedPicture& picture, int x, int y)
{
    std::uint32_t argb = picture.pixel(x, y);
    return content::colour::linearFromSrgb8({ static_cast<unsigned char>(argb >> 16), static_cast<unsigned char>(argb >> 8),
        static_cast<unsigned char>(argb) });
}

double luminance(const LinearRgb& c)
{
    return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
}

// The pixels well inside each dot or square, averaged per region in linear light, the
// elements weighted by their area. A square plate asks which box differs in colour,
// its lightness varying and not counting, and has too few cells for the lightness to
// average out: its cells are read at one luminance, the plate's mean.
std::vector<LinearRgb> regionColoursFromPixels(const content::plates::Plate& plate, const DecodedPicture& picture)
{
    double pixelsPerPoint = picture.height() / plate.height;
    std::vector<LinearRgb> sums(plate.regions.size());
    std::vector<double> weights(plate.regions.size());
    std::vector<LinearRgb> cells;
    for (const content::plates::PlateElement& e : plate.elements) {
        double reach = 0.6 * e.size * pixelsPerPoint;
        double cx = e.centre.x * pixelsPerPoint;
        double cy = e.centre.y * pixelsPerPoint;
        LinearRgb sum;
        int count = 0;
        for (int y = static_cast<int>(std::ceil(cy - reach)); y <= static_cast<int>(std::floor(cy + reach)); ++y) {
            for (int x = static_cast<int>(std::ceil(cx - reach)); x <= static_cast<int>(std::floor(cx + reach)); ++x) {
                if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= reach) {
                    sum = sum + pixelColour(picture, x, y);
                    ++count;
                }
            }
        }
        cells.push_back(count ? (1.0 / count) * sum : LinearRgb {});
    }
    double plateLuminance = 0;
    for (const LinearRgb& cell : cells)
        plateLuminance += luminance(cell) / static_cast<double>(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const content::plates::PlateElement& e = plate.elements[i];
        LinearRgb cell = cells[i];
        if (plate.shape == content::plates::ElementShape::Square && luminance(cell) > 0)
            cell = (plateLuminance / luminance(cell)) * cell;
        auto region = static_cast<std::size_t>(e.region);
        double area = e.size * e.size;
        sums[region] = sums[region] + area * cell;
        weights[region] += area;
    }
    for (std::size_t region = 0; region < sums.size(); ++region)
        sums[region] = (1.0 / weights[region]) * sums[region];
    return sums;
}

struct Fixture {
    std::vector<PlateAnswerKey> keys;
    std::vector<BuiltPlate> plates;
};

const Fixture& builtContent()
{
    static const Fixture fixture = [] {
        Fixture f;
        sqlite3* db = nullptr;
        std::string path = std::string(KESTROVA_BUNDLE_DIR) + "/kestrova.sqlitedb";
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            f.keys = readKeys(db);
            std::map<int, content::PngBytes> pictures = readPictures(db);
            for (content::plates::Plate& design : content::plates::allPlates()) {
                DecodedPicture picture(pictures[design.pk]);
                if (!picture.isValid())
                    continue;
                std::vector<LinearRgb> colours = regionColoursFromPixels(design, picture);
                f.plates.push_back({ std::move(design), std::move(colours) });
            }
        }
        sqlite3_close(db);
        return f;
    }();
    return fixture;
}

// A seeded source whose numbers do not depend on the standard library's distributions.
class ObserverRandom {
public:
    explicit ObserverRandom(std::uint64_t seed)
        : m_engine(seed)
    {
    }
    double uniform() { return (static_cast<double>(m_engine() >> 11) + 0.5) * 0x1.0p-53; }
    double gaussian() { return std::sqrt(-2 * std::log(uniform())) * std::cos(2 * std::numbers::pi * uniform()); }

private:
    std::mt19937_64 m_engine;
};

struct Observer {
    const char* name;
    std::optional<Deficiency> type;
    double severity { 0 };
    ColourVisionFinding truth { ColourVisionFinding::Normal };
};

LinearRgb seenBy(const Observer& observer, const LinearRgb& colour)
{
    return observer.type ? content::colour::simulateAnomalous(*observer.type, colour, observer.severity) : colour;
}

std::vector<PlateReport> readPlates(const Observer& observer, const Fixture& content, ObserverRandom& random)
{
    double threshold = std::max(1.0, meanThreshold + thresholdSpread * random.gaussian());
    std::vector<PlateReport> reports;
    for (const BuiltPlate& plate : content.plates) {
        LinearRgb ground = seenBy(observer, plate.regionColours[0]);
        std::vector<bool> seen(plate.regionColours.size());
        for (std::size_t region = 1; region < seen.size(); ++region) {
            double difference = content::colour::ciede2000(seenBy(observer, plate.regionColours[region]), ground);
            seen[region] = difference + readingNoise * random.gaussian() > threshold;
        }
        reports.push_back({ plate.design.pk, answerFromSeenRegions(plate.design, seen) });
    }
    return reports;
}

struct Tally {
    std::map<ColourVisionFinding, int> findings;
    std::map<DeficiencySeverity, int> severities;
};

Tally run(const Observer& observer, std::uint64_t firstSeed)
{
    Tally tally;
    for (int i = 0; i < runsPerObserver; ++i) {
        ObserverRandom random(firstSeed + static_cast<std::uint64_t>(i));
        PlateScore score = scorePlates(builtContent().keys, readPlates(observer, builtContent(), random));
        ++tally.findings[score.finding];
        if (score.finding == observer.truth)
            ++tally.severities[score.severity];
    }
    return tally;
}

double share(const Tally& tally, ColourVisionFinding finding)
{
    auto found = tally.findings.find(finding);
    return found == tally.findings.end() ? 0 : 100.0 * found->second / runsPerObserver;
}

}

TEST(PlateObservers, TheEngineTellsEachTypeFromTheBuiltPlates)
{
    const Fixture& content = builtContent();
    ASSERT_GE(content.plates.size(), 24u) << "the built content database is read from " << KESTROVA_BUNDLE_DIR;
    ASSERT_EQ(content.keys.size(), content.plates.size());

    using F = ColourVisionFinding;
    struct Row {
        Observer observer;
        double atLeast;
    };
    // Rows without a figure are measured, not required: milder anomalous trichromats
    // are meant to pass as normal more and more often, and Machado's tritan observers at
    // 0.6 and below see the tritan figures at half or more of the contrast normal vision
    // does, so they read the plates as normal vision does.
    const Row rows[] = {
        { { "normal", std::nullopt, 0, F::Normal }, 98 },
        { { "protan 1.0", Deficiency::Protan, 1.0, F::Protan }, 95 },
        { { "protan 0.8", Deficiency::Protan, 0.8, F::Protan }, 0 },
        { { "protan 0.6", Deficiency::Protan, 0.6, F::Protan }, 80 },
        { { "protan 0.4", Deficiency::Protan, 0.4, F::Protan }, 0 },
        { { "deutan 1.0", Deficiency::Deutan, 1.0, F::Deutan }, 95 },
        { { "deutan 0.8", Deficiency::Deutan, 0.8, F::Deutan }, 0 },
        { { "deutan 0.6", Deficiency::Deutan, 0.6, F::Deutan }, 80 },
        { { "deutan 0.4", Deficiency::Deutan, 0.4, F::Deutan }, 0 },
        { { "tritan 1.0", Deficiency::Tritan, 1.0, F::Tritan }, 95 },
        { { "tritan 0.8", Deficiency::Tritan, 0.8, F::Tritan }, 0 },
        { { "tritan 0.6", Deficiency::Tritan, 0.6, F::Tritan }, 0 },
        { { "tritan 0.4", Deficiency::Tritan, 0.4, F::Tritan }, 0 },
    };
    std::printf("%d seeded runs per observer (Machado severity), percent of runs:\n", runsPerObserver);
    std::printf("%-11s %7s %7s %7s %7s %7s | right type: %5s %5s %5s\n", "observer", "normal", "protan", "deutan", "tritan", "undet.", "mild", "mod.",
        "strong");
    // The plate set was designed while looking at runs from seed 1 on; these are fresh.
    std::uint64_t seed = 1000001;
    for (const Row& row : rows) {
        Tally tally = run(row.observer, seed);
        seed += runsPerObserver;
        std::printf("%-11s %7.1f %7.1f %7.1f %7.1f %7.1f |             %5d %5d %5d\n", row.observer.name, share(tally, F::Normal),
            share(tally, F::Protan), share(tally, F::Deutan), share(tally, F::Tritan), share(tally, F::Undetermined),
            tally.severities[DeficiencySeverity::Mild], tally.severities[DeficiencySeverity::Moderate], tally.severities[DeficiencySeverity::Strong]);
        EXPECT_GE(share(tally, row.observer.truth), row.atLeast) << row.observer.name;
    }
}
