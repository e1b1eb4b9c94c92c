#pragma once

#include "content/plates/Plate.h"
#include "content/plates/PlatePainter.h"
#include "content/plates/Skeleton.h"

#include <cstdint>
#include <string>
#include <vector>

namespace content::plates {

struct PlateText {
    int pk { 0 };
    PlateKind kind { PlateKind::Number };
    std::string correctAnswer;
    std::string description;
    vision::plates::PlateAnswerKey key;
};

// Part of a figure: the dots within width / 2 of the skeleton (plate coordinates,
// centred on the plate) join the region. A later stroke wins over an earlier one.
struct FigureStroke {
    Skeleton skeleton;
    double width { 18 };
    int region { 1 };
};

// A disc of packed dots; the figure is assigned after packing, so no dot is placed
// with the figure in mind.
Plate makeDotPlate(const PlateText&, std::vector<PlateRegion>, const std::vector<FigureStroke>&, std::vector<PlateMark>,
    const PaintRecipe&, std::uint64_t packingSeed);

// Square cells in rows of `columns`, `cellRegions` giving each cell's region, the
// space between cells as a share of the cell's pitch.
Plate makeSquarePlate(const PlateText&, std::vector<PlateRegion>, int columns, const std::vector<int>& cellRegions,
    double gapShare, const PaintRecipe&);

}
