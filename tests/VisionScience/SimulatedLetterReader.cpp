/*
 * Plays a reader of known acuity through a whole letter test and returns the score the test
 * arrives at. One generator serves both the test's random callback and the reader's answers, so a
 * second take on the same object continues the sequence.
 */
#include "SimulatedLetterReader.h"

#include <cmath>
#include <string>

namespace acuity {

SimulatedLetterReader::SimulatedLetterReader(double thresholdLogMAR, unsigned seed)
    : m_threshold(thresholdLogMAR)
    , m_generator(seed)
{
}

double SimulatedLetterReader::probabilityRight(double letterLogMAR) const
{
    // At the threshold the exponential is 1, which gives 0.1 + 0.885 / 2 = 0.5425.
    return guessRate + (1 - guessRate - lapseRate) / (1 + std::exp(-(letterLogMAR - m_threshold) / spread));
}

char SimulatedLetterReader::nameLetter(char shown, double letterLogMAR)
{
    std::uniform_real_distribution<double> chance(0, 1);
    if (chance(m_generator) < probabilityRight(letterLogMAR))
        return shown;
    std::string others;
    for (char letter : sloanLetterSet) {
        // The guess rate already counts lucky hits, so a miss must never name the shown letter.
        if (letter != shown)
            others.push_back(letter);
    }
    std::uniform_int_distribution<size_t> pick(0, others.size() - 1);
    return others[pick(m_generator)];
}

double SimulatedLetterReader::take(double smallestLogMAR)
{
    LetterAcuityTest test(smallestLogMAR, [this](int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(m_generator); });
    while (!test.isFinished())
        test.answer(nameLetter(test.line()[static_cast<size_t>(test.letterIndex())], test.lineLogMAR()));
    return test.logMAR();
}

}
