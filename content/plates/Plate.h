#pragma once

#include "ContentSchema/ContentSchema.h"
#include "VisionScience/colour/ColourTypes.h"
#include "VisionScience/colour/DichromacySimulation.h"
#include "VisionScience/plates/PlateAnswerKey.h"
#include "content/plates/Skeleton.h"

#include <string>
#include <vector>

namespace content::plates {

// The kinds of the plate gallery are the content database's.
using PlateKind = ContentSchema::ColorTestKind;

// What a region of a plate is designed to do; the plate tests check each one.
enum class RegionRole {
    Ground,
    // Seen in normal view and under every simulation (demonstration plates).
    Everyone,
    // Seen in normal view, gone for the target deficiency.
    Vanishing,
    // The part of a transformed figure that the target deficiency still sees.
    Remaining,
    // Gone for the target deficiency, still seen by the other red-green one.
    Classifying,
    // Gone for the target deficiency, paler than a screening figure: one step of a
    // series whose misses grade a deficiency's severity.
    Graded,
};

struct PlateRegion {
    std::string name;
    // What the region reads as on its own in the plate's answer key ("4", "Circle",
    // "Path", "Box 3"); empty for part of a figure that reads only with the rest.
    std::string label;
    RegionRole role { RegionRole::Ground };
    colour::Deficiency target { colour::Deficiency::Protan };
};

enum class ElementShape { Dot, Square };

// A dot or a square of a plate, in points of the picture.
struct PlateElement {
    PlatePoint centre;
    // The radius of a dot, half the side of a square.
    double size { 0 };
    // Index into the plate's regions; 0 is the ground.
    int region { 0 };
    // The colour drawn, linear sRGB: the region's colour scaled by the lightness jitter.
    colour::LinearRgb colour;
    double lightness { 1 };
};

// A neutral dark mark drawn over the elements (the ends of a path to trace).
struct PlateMark {
    PlatePoint centre;
    double size { 0 };
};

struct Plate {
    int pk { 0 };
    PlateKind kind { PlateKind::Number };
    std::string correctAnswer;
    std::string description;
    // What each viewer reads, for the scoring of a check-up.
    vision::plates::PlateAnswerKey key;
    double width { 300 };
    double height { 300 };
    ElementShape shape { ElementShape::Dot };
    // Dot plates: the disc the dots fill and the least space between two dots.
    PlatePoint centre { 150, 150 };
    double plateRadius { 140 };
    double gap { 0 };
    std::vector<PlateRegion> regions;
    std::vector<PlateElement> elements;
    std::vector<PlateMark> marks;
};

}
