#pragma once

#include "Classes/TestResult.h"
#include "Platform/Foundation/NSObject.h"
#include "Platform/Foundation/NSResult.h"

#include <optional>
#include <string>
#include <vector>

// What one check-up has gathered so far, shared by its screens: the glasses answer, each eye's
// letter acuity and the colour-vision plates' finding. Nothing of it is kept until the summary:
// leaving the check-up part-way drops it.
class CheckupSession : public NSObject {
public:
    enum class Eye { Right, Left };
    enum class Correction { NotAsked, Glasses, None };

    struct AcuityOutcome {
        double logMAR { 0 };
        int lettersRight { 0 };
        // The lines shown and the answers given, "CDHKN:CDHK- ...".
        std::string transcript;
    };
    struct ColourOutcome {
        // "Normal", "Protan", "Deutan", "Tritan", "Undetermined".
        std::string finding;
        // "", "mild", "moderate", "strong".
        std::string severity;
        bool isDeficient { false };
        std::string detail;
    };

    Correction correction() const { return m_correction; }
    void setCorrection(Correction correction) { m_correction = correction; }

    const std::optional<AcuityOutcome>& acuity(Eye eye) const { return eye == Eye::Right ? m_right : m_left; }
    void setAcuity(Eye, AcuityOutcome);

    const std::optional<ColourOutcome>& colour() const { return m_colour; }
    void setColour(ColourOutcome colour) { m_colour = std::move(colour); }

    // One result for each eye tested and one for colour vision, dated `date` (ISO 8601).
    std::vector<TestResult> results(const std::string& date) const;
    // Saves them, each in its own transaction, once: a second call saves nothing.
    NSResult<void> saveResults(const std::string& date);

    // What the results mean in plain words, a sentence each.
    std::vector<std::string> advice() const;
    // Whether anything found is a reason to see an eye-care professional.
    bool needsReferral() const;

    static std::string eyeName(Eye eye) { return eye == Eye::Right ? "right" : "left"; }
    // "0.30 logMAR (20/40)".
    static std::string acuityText(double logMAR);
    // The same with the decimal separator of the person's region.
    static std::string shownAcuityText(double logMAR);
    // "Normal color vision", "Deutan, mild".
    static std::string colourText(const ColourOutcome&);
    // A colour-vision result as colourText records it ("Deutan, moderate"), in the person's language.
    static std::string shownColourText(const std::string& recorded);

private:
    Correction m_correction { Correction::NotAsked };
    std::optional<AcuityOutcome> m_right;
    std::optional<AcuityOutcome> m_left;
    std::optional<ColourOutcome> m_colour;
    bool m_saved { false };
};
