#include "VisionScience/colour/DichromacySimulation.h"

#include <cassert>

namespace content::colour {

// Precomputed for sRGB from the Smith & Pokorny cone fundamentals; the tritan
// wings use RGB white as the neutral axis, which keeps more colours in gamut.
namespace {

const Matrix3 vienotProtan { { { 0.11238, 0.88762, 0.00000 }, { 0.11238, 0.88762, 0.00000 }, { 0.00401, -0.00401, 1.00000 } } };
const Matrix3 vienotDeutan { { { 0.29275, 0.70725, 0.00000 }, { 0.29275, 0.70725, 0.00000 }, { -0.02234, 0.02234, 1.00000 } } };

const Matrix3 machadoProtan { { { 0.152286, 1.052583, -0.204868 }, { 0.114503, 0.786281, 0.099216 }, { -0.003882, -0.048116, 1.051998 } } };
const Matrix3 machadoDeutan { { { 0.367322, 0.860646, -0.227968 }, { 0.280085, 0.672501, 0.047413 }, { -0.011820, 0.042940, 0.968881 } } };
const Matrix3 machadoTritan { { { 1.255528, -0.076749, -0.178779 }, { -0.078411, 0.930809, 0.147602 }, { 0.004733, 0.691367, 0.303900 } } };

const BrettelWings tritanWings {
    { { { 1.01277, 0.13548, -0.14826 }, { -0.01243, 0.86812, 0.14431 }, { 0.07589, 0.80500, 0.11911 } } },
    { { { 0.93678, 0.18979, -0.12657 }, { 0.06154, 0.81526, 0.12320 }, { -0.37562, 1.12767, 0.24796 } } },
    { 0.03901, -0.02788, -0.01113 },
};

}

SimulationModel generatingModel(Deficiency deficiency)
{
    return deficiency == Deficiency::Tritan ? SimulationModel::Brettel1997 : SimulationModel::Vienot1999;
}

const Matrix3& vienotMatrix(Deficiency deficiency)
{
    assert(deficiency != Deficiency::Tritan);
    return deficiency == Deficiency::Protan ? vienotProtan : vienotDeutan;
}

const Matrix3& machadoMatrix(Deficiency deficiency)
{
    switch (deficiency) {
    case Deficiency::Protan:
        return machadoProtan;
    case Deficiency::Deutan:
        return machadoDeutan;
    case Deficiency::Tritan:
        break;
    }
    return machadoTritan;
}

const BrettelWings& brettelTritanWings()
{
    return tritanWings;
}

LinearRgb simulate(Deficiency deficiency, const LinearRgb& colour, SimulationModel model)
{
    switch (model) {
    case SimulationModel::Vienot1999:
        return vienotMatrix(deficiency) * colour;
    case SimulationModel::Machado2009:
        return machadoMatrix(deficiency) * colour;
    case SimulationModel::Brettel1997:
        break;
    }
    assert(deficiency == Deficiency::Tritan);
    const BrettelWings& wings = brettelTritanWings();
    return (dot(wings.separation, colour) >= 0 ? wings.longWing : wings.shortWing) * colour;
}

}
