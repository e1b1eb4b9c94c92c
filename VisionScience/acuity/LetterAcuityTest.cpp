/*
 * Runs the test as a sequence of answers: the constructor fixes the number of lines and deals the
 * first, and each answer is marked, recorded and, at a line's end, either deals the next line or
 * finishes.
 */
#include "VisionScience/acuity/LetterAcuityTest.h"

#include <cassert>
#include <cmath>

namespace acuity {

namespace {

// A line fails, and ends the test, at this many letters wrong.
constexpr int wrongLettersEndingTheTest = 3;

}

LetterAcuityTest::LetterAcuityTest(double smallestLogMAR, UniformBelow uniformBelow)
    : m_uniformBelow(std::move(uniformBelow))
{
    assert(m_uniformBelow);
    // The tolerance keeps a smallest size computed as 0.1 x n from dropping its own line.
    double lines = std::floor((topLineLogMAR - smallestLogMAR) / lineStepLogMAR + 1e-6);
    // Adds the top line to the steps below it: 0.3 gives 7 steps and 8 lines, 0.35 gives 7 lines
    // ending at 0.4. A size above the top line still leaves one line.
    m_lineCount = lines < 0 ? 1 : static_cast<int>(lines) + 1;
    startLine();
}

double LetterAcuityTest::lineLogMAR() const
{
    return lineLogMAR(m_lineIndex);
}

void LetterAcuityTest::startLine()
{
    std::string remaining(sloanLetterSet);
    m_line.clear();
    for (int i = 0; i < lettersPerLine; ++i) {
        // Picks from the letters left, so the bound falls from 10 to 6.
        int pick = m_uniformBelow(static_cast<int>(remaining.size()));
        assert(pick >= 0 && pick < static_cast<int>(remaining.size()));
        m_line.push_back(remaining[static_cast<size_t>(pick)]);
        remaining.erase(static_cast<size_t>(pick), 1);
    }
    m_letterIndex = 0;
    m_wrongInLine = 0;
    if (!m_transcript.empty())
        m_transcript.push_back(' ');
    m_transcript += m_line;
    m_transcript.push_back(':');
}

void LetterAcuityTest::answer(char letter)
{
    assert(!m_finished);
    if (m_finished)
        return;
    bool right = letter != unreadLetter && letter == m_line[static_cast<size_t>(m_letterIndex)];
    if (right)
        ++m_lettersRight;
    else
        ++m_wrongInLine;
    m_transcript.push_back(letter == unreadLetter ? '-' : letter);
    if (++m_letterIndex < lettersPerLine)
        return;
    // Checked only after the fifth letter, so right answers in a failed line still score.
    if (m_wrongInLine >= wrongLettersEndingTheTest || m_lineIndex + 1 == m_lineCount) {
        m_finished = true;
        return;
    }
    ++m_lineIndex;
    startLine();
}

}
