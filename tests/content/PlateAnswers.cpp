/*
 * Walks the plate's regions once, collecting the labels seen and, for regions without a label,
 * whether parts were seen or missed, then chooses the answer from one or the other.
 */
#include "PlateAnswers.h"

#include "VisionScience/plates/PlateReading.h"

using content::plates::Plate;
using content::plates::RegionRole;

std::string answerFromSeenRegions(const Plate& plate, const std::vector<bool>& seen)
{
    bool transformed = false;
    bool partSeen = false;
    bool partMissed = false;
    std::string kept;
    std::string labels;
    // Region 0 is the ground and is skipped; seen needs an entry for every region.
    for (std::size_t region = 1; region < plate.regions.size(); ++region) {
        const content::plates::PlateRegion& design = plate.regions[region];
        if (design.label.empty()) {
            transformed = true;
            (seen[region] ? partSeen : partMissed) = true;
            if (design.role == RegionRole::Remaining && seen[region])
                kept = design.name;
            continue;
        }
        if (!seen[region])
            continue;
        if (plate.key.pad == vision::plates::AnswerPad::Digits)
            labels += design.label;
        else
            labels += (labels.empty() ? "" : " ") + design.label;
    }
    // A single unlabelled region is enough for the parts to decide, and any labels collected are
    // then ignored.
    if (transformed) {
        if (partSeen && !partMissed)
            return plate.key.normal;
        if (!partSeen)
            return "Nothing";
        return kept.empty() ? "Not sure" : kept;
    }
    return labels.empty() ? "Nothing" : labels;
}
