/*
 * Pins down how reported plate answers become a finding, a severity and the list of plates that
 * decided them. The scoring tests share one small answer key and pass answers by position, which
 * reports() numbers from plate 1 before scorePlates compares them with the key. The remaining
 * tests cover the steps around scoring: bringing a pad's raw text into the key's form, splitting
 * an answer into figures, and turning pad and purpose names back into their values.
 */
#include "VisionScience/plates/PlateScoring.h"

#include <gtest/gtest.h>

using namespace vision::plates;

namespace {

// A small set with one plate of each purpose, and three graded steps.
const std::vector<PlateAnswerKey>& keys()
{
    // Plate, pad, boxes, purpose, grade, then what normal, protan, deutan and tritan vision read.
    static const std::vector<PlateAnswerKey> set {
        { 1, AnswerPad::Digits, 0, PlatePurpose::Demonstration, 0, "12", "12", "12", "12" },
        { 2, AnswerPad::Digits, 0, PlatePurpose::Screening, 0, "29", "", "29", "29" },
        { 3, AnswerPad::Path, 0, PlatePurpose::Screening, 0, "Path", "Path", "", "Path" },
        { 4, AnswerPad::Digits, 0, PlatePurpose::Screening, 0, "8", "3", "8", "8" },
        { 5, AnswerPad::Digits, 0, PlatePurpose::Classification, 0, "42", "2", "4", "42" },
        { 6, AnswerPad::Boxes, 6, PlatePurpose::Screening, 0, "Box 4", "Box 4", "Box 4", "" },
        { 7, AnswerPad::Digits, 0, PlatePurpose::Screening, 0, "5", "5", "5", "" },
        { 8, AnswerPad::Shapes, 0, PlatePurpose::Graded, 1, "Circle Cross", "Cross", "Circle", "Circle Cross" },
        { 9, AnswerPad::Shapes, 0, PlatePurpose::Graded, 2, "Triangle Square", "Triangle", "Square", "Triangle Square" },
        { 10, AnswerPad::Shapes, 0, PlatePurpose::Graded, 3, "Circle Square", "Square", "Circle", "Circle Square" },
    };
    // The table is built once, on the first call, and shared by reference. The expected results
    // below depend on its layout: the protan column alone departs from normal on plates 2 and 4,
    // the deutan column alone on 3, both on 5, and the tritan column alone on 6 and 7. Changing a
    // row means tracing the cases again.
    return set;
}

// Answers are matched to plates by position alone, so a list can stop early but cannot skip a
// plate. Seven answers report plates 1 to 7 and leave the graded steps 8 to 10 unreported.
std::vector<PlateReport> reports(const std::vector<std::string>& answers)
{
    std::vector<PlateReport> out;
    for (std::size_t i = 0; i < answers.size(); ++i)
        out.push_back({ static_cast<int>(i) + 1, answers[i] });
    return out;
}

}

TEST(PlateScoring, FindsTheTypeAndSeverityFromWhatWasRead)
{
    using F = ColourVisionFinding;
    using S = DeficiencySeverity;
    // In these cases a severity other than None goes only with a finding of a type; Normal and
    // Undetermined both carry None. The deciding plates are compared as an ordered list, so their
    // ascending order matters too.
    struct Case {
        const char* what;
        std::vector<std::string> answers;
        F finding;
        S severity;
        std::vector<int> deciding;
    };
    // For the red-green types severity follows the share of graded steps missed: the dichromat
    // misses 3 of 3 and is Strong, the deutan 1 of 3 and is Moderate, the mild protan none. The
    // tritan case is Strong although every graded step was read. A wrong demonstration answer
    // overrides the rest, even where plates 2, 4 and 5 read as protan. Plates 2 and 3 missed
    // together point one way each and leave the type open, while 7 for 8 and 43 for 42 match no
    // type's reading and decide nothing.
    const Case cases[] = {
        { "normal vision", { "12", "29", "Path", "8", "42", "Box 4", "5", "Circle Cross", "Square Triangle", "circle, square" }, F::Normal, S::None,
            { 2, 3, 4, 5, 6, 7, 8, 9, 10 } },
        { "one pale step missed is within a normal reader's allowance",
            { "12", "29", "Path", "8", "42", "Box 4", "5", "Circle Cross", "Square Triangle", "Circle" }, F::Normal, S::None,
            { 2, 3, 4, 5, 6, 7, 8, 9 } },
        { "a protan dichromat", { "12", "Nothing", "Path", "3", "2", "Box 4", "5", "Cross", "Triangle", "Square" }, F::Protan, S::Strong,
            { 2, 4, 5, 8, 9, 10 } },
        { "a mild protan misses the screening plates but no graded step",
            { "12", "Nothing", "Path", "3", "2", "Box 4", "5", "Circle Cross", "Triangle Square", "Circle Square" }, F::Protan, S::Mild, { 2, 4, 5 } },
        { "a moderate deutan misses a third of the graded steps",
            { "12", "29", "No path", "8", "4", "Box 4", "5", "Circle Cross", "Triangle Square", "Circle" }, F::Deutan, S::Moderate, { 3, 5, 10 } },
        { "a tritan", { "12", "29", "Path", "8", "42", "Nothing", "Nothing", "Circle Cross", "Triangle Square", "Circle Square" }, F::Tritan, S::Strong,
            { 6, 7 } },
        { "a missed demonstration plate makes the run invalid", { "17", "Nothing", "Path", "3", "2", "Box 4", "5" }, F::Undetermined, S::None, { 1 } },
        { "misses that point both ways", { "12", "Nothing", "No path", "8", "42", "Box 4", "5" }, F::Undetermined, S::None, { 2, 3 } },
        { "misses that point nowhere", { "12", "Not sure", "Not sure", "7", "43", "Box 4", "5" }, F::Undetermined, S::None, {} },
        { "nothing but the demonstration answered", { "12" }, F::Undetermined, S::None, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlateScore score = scorePlates(keys(), reports(c.answers));
        // Comparing names instead of enumerators makes a failure readable, and the std::string on
        // one side makes it a comparison of text.
        EXPECT_EQ(findingName(score.finding), std::string(findingName(c.finding)));
        EXPECT_EQ(severityName(score.severity), std::string(severityName(c.severity)));
        EXPECT_EQ(score.decidingPlates, c.deciding);
    }
}

TEST(PlateScoring, CountsMissesAndKeepsNotSureApart)
{
    // Of the red-green plates 2 to 5 only plate 4 is read correctly, so three count as missed, the
    // unsure plate 2 among them. That plate is also counted in notSure and stays out of the
    // deciding plates. Of the tritan plates 6 and 7 only the second is missed.
    std::vector<PlateReport> answers = reports({ "12", "not sure", "No path", "8", "4", "Box 4", "Nothing" });
    answers.push_back({ 99, "a plate without a key is ignored" });
    PlateScore score = scorePlates(keys(), answers);
    EXPECT_EQ(score.redGreenPlates, 4);
    EXPECT_EQ(score.redGreenMissed, 3);
    EXPECT_EQ(score.tritanPlates, 2);
    EXPECT_EQ(score.tritanMissed, 1);
    EXPECT_EQ(score.notSure, 1);
    // Both plates that only the deutan type loses were missed; the one tritan miss is outweighed.
    EXPECT_EQ(score.finding, ColourVisionFinding::Deutan);
    EXPECT_EQ(score.decidingPlates, (std::vector<int> { 3, 5 }));
}

TEST(PlateReading, PadAnswersTakeTheKeysForm)
{
    // "Nothing" and "Not sure" come out with the same canonical answer, so the notSure flag is
    // what tells them apart.
    struct Case {
        AnswerPad pad;
        const char* reported;
        bool notSure;
        const char* canonical;
    };
    // Shapes are put into a fixed order whatever the order, case or separator reported: "Square,
    // circle" becomes "Circle Square". An answer with an unknown shape is kept in lower case, as
    // "circle star", and not dropped.
    const Case cases[] = {
        { AnswerPad::Digits, "29", false, "29" },
        { AnswerPad::Digits, "Nothing", false, "" },
        { AnswerPad::Digits, "Not sure", true, "" },
        { AnswerPad::Shapes, "Square, circle", false, "Circle Square" },
        { AnswerPad::Shapes, "Cross+Triangle", false, "Cross Triangle" },
        { AnswerPad::Shapes, "Circle star", false, "circle star" },
        { AnswerPad::Path, "No path", false, "" },
        { AnswerPad::Path, "path", false, "Path" },
        { AnswerPad::Boxes, "box 3", false, "Box 3" },
        { AnswerPad::Boxes, "NOTHING", false, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reported);
        PlateReading reading = readingFrom(c.pad, c.reported);
        EXPECT_EQ(reading.notSure, c.notSure);
        EXPECT_EQ(reading.answer, c.canonical);
    }
    // Digits split into single characters and shapes into words, but a box is one figure: "Box 12"
    // must not become 1 and 2.
    EXPECT_EQ(figuresOf(AnswerPad::Digits, "42"), (std::vector<std::string> { "4", "2" }));
    EXPECT_EQ(figuresOf(AnswerPad::Shapes, "Circle Cross"), (std::vector<std::string> { "Circle", "Cross" }));
    EXPECT_EQ(figuresOf(AnswerPad::Boxes, "Box 12"), (std::vector<std::string> { "Box 12" }));
}

TEST(PlateAnswerKey, NamesReadBackAsTheyAreWritten)
{
    // The values are listed by hand, so a new pad or purpose is tested only once it is added here.
    for (AnswerPad pad : { AnswerPad::Digits, AnswerPad::Shapes, AnswerPad::Path, AnswerPad::Boxes })
        EXPECT_EQ(answerPadNamed(answerPadName(pad)), pad);
    for (PlatePurpose purpose : { PlatePurpose::Demonstration, PlatePurpose::Screening, PlatePurpose::Classification, PlatePurpose::Graded })
        EXPECT_EQ(platePurposeNamed(platePurposeName(purpose)), purpose);
    // An unknown name gives an empty result instead of falling back to some pad.
    EXPECT_FALSE(answerPadNamed("keyboard"));
    EXPECT_FALSE(platePurposeNamed(""));
}
