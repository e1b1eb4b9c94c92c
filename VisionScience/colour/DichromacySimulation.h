#pragma once

#include "VisionScience/colour/ColourTypes.h"
#include "VisionScience/colour/Matrix3.h"

// How a dichromat sees a colour: linear RGB in, linear RGB out (unclamped).
namespace content::colour {

enum class Deficiency { Protan, Deutan, Tritan };

enum class SimulationModel {
    // Vienot, Brettel & Mollon 1999: one projection plane; protan and deutan only.
    Vienot1999,
    // Brettel, Vienot & Mollon 1997: two half-planes; used here for tritan only.
    Brettel1997,
    // Machado, Oliveira & Fernandes 2009 at severity 1.
    Machado2009,
};

// The model the plates are designed and verified with: Vienot for protan and deutan,
// Brettel for tritan, whose two wings are far from coplanar.
SimulationModel generatingModel(Deficiency);

LinearRgb simulate(Deficiency, const LinearRgb&, SimulationModel);
inline LinearRgb simulate(Deficiency deficiency, const LinearRgb& colour)
{
    return simulate(deficiency, colour, generatingModel(deficiency));
}

// The single matrix of Vienot 1999 (protan, deutan) or Machado 2009 (all three).
const Matrix3& vienotMatrix(Deficiency);
const Matrix3& machadoMatrix(Deficiency);
// Machado 2009 at a severity from 0 (normal) to 1 (the dichromat), interpolated linearly
// between the published tables' steps of 0.1.
Matrix3 machadoMatrix(Deficiency, double severity);
LinearRgb simulateAnomalous(Deficiency, const LinearRgb&, double severity);

// Brettel 1997 tritan: the wing through 660 nm applies where dot(separation, rgb) >= 0.
struct BrettelWings {
    Matrix3 longWing;
    Matrix3 shortWing;
    LinearRgb separation;
};
const BrettelWings& brettelTritanWings();

}
