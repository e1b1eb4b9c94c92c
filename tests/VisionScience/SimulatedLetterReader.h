#pragma once

#include "VisionScience/acuity/LetterAcuityTest.h"

#include <random>

namespace acuity {

// A person whose letter acuity is known: each letter of logMAR size s is named right with
// probability P(s) = guess + (1 - guess - lapse) / (1 + exp(-(s - threshold) / spread)), the
// psychometric function of letter charts; a letter not recognised is named as a random other
// letter.
class SimulatedLetterReader {
public:
    // Ten equally likely letters.
    static constexpr double guessRate = 0.1;
    // Letter-chart psychometric functions are steep: the spread is 0.03 to 0.05 logMAR in the
    // literature, and lapses 1 to 2 percent; the middle of each range.
    static constexpr double spread = 0.04;
    static constexpr double lapseRate = 0.015;

    SimulatedLetterReader(double thresholdLogMAR, unsigned seed);

    double probabilityRight(double letterLogMAR) const;
    // Reads the test through to its end and returns its score.
    double take(double smallestLogMAR);

private:
    char nameLetter(char shown, double letterLogMAR);

    double m_threshold;
    std::mt19937 m_generator;
};

}
