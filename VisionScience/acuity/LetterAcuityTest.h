#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace acuity {

// The ten letters of the acuity charts, of near-equal legibility.
constexpr std::string_view sloanLetterSet = "CDHKNORSVZ";
constexpr int lettersPerLine = 5;
constexpr double topLineLogMAR = 1.0;
constexpr double lineStepLogMAR = 0.1;
// Each letter read right is worth a fifth of a line.
constexpr double logMARPerLetter = lineStepLogMAR / lettersPerLine;
// What the answer "Can't read" is recorded as.
constexpr char unreadLetter = '\0';

// One eye's letter acuity test, scored letter by letter as clinical letter charts are: lines of five
// random letters from logMAR 1.0 down in steps of 0.1, a line passed with at least three letters
// right, the test ended by a line with three or more wrong or by the smallest line the display can
// draw, and the result 1.1 - 0.02 x the letters read right from the top line on.
class LetterAcuityTest {
public:
    // Returns a whole number from 0 up to, but not including, its argument.
    using UniformBelow = std::function<int(int)>;

    // `smallestLogMAR` is the smallest line the display draws; it is rounded up to a whole line.
    LetterAcuityTest(double smallestLogMAR, UniformBelow);

    bool isFinished() const { return m_finished; }
    // The line being read: its size and its letters, no letter twice.
    double lineLogMAR() const;
    const std::string& line() const { return m_line; }
    int lineNumber() const { return m_lineIndex + 1; }
    int lineCount() const { return m_lineCount; }
    // The letter of the line the next answer is for, 0 to 4.
    int letterIndex() const { return m_letterIndex; }

    // The letter the person named for the current position, or unreadLetter.
    void answer(char letter);

    int lettersRight() const { return m_lettersRight; }
    // The letter-by-letter score; meaningful once the test is finished.
    double logMAR() const { return topLineLogMAR + lineStepLogMAR - logMARPerLetter * m_lettersRight; }
    // What was shown and answered, line by line: "CDHKN:CDHK-" with "-" for a letter not read.
    const std::string& transcript() const { return m_transcript; }

    static double lineLogMAR(int lineIndex) { return topLineLogMAR - lineStepLogMAR * lineIndex; }

private:
    void startLine();

    UniformBelow m_uniformBelow;
    int m_lineCount { 0 };
    int m_lineIndex { 0 };
    int m_letterIndex { 0 };
    int m_wrongInLine { 0 };
    int m_lettersRight { 0 };
    bool m_finished { false };
    std::string m_line;
    std::string m_transcript;
};

}
