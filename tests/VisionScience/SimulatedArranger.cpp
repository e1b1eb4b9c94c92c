/*
 * Turns a colour vision, a noise size and a random source into a full board order. For each row,
 * arrangeBoard fixes how all the blocks look with one call to perceived per block, then chains
 * them greedily by CIEDE2000 distance between those fixed colours. The random source carries its
 * state across blocks, rows and calls, so a seed repeats an order only when the same calls come in
 * the same sequence.
 */
#include "SimulatedArranger.h"

#include "VisionScience/colour/Ciede2000.h"
#include "VisionScience/colour/Cielab.h"

#include <array>
#include <cmath>
#include <numbers>

namespace vision::arrangement {

using content::colour::Deficiency;
using content::colour::Lab;
using content::colour::SimulationModel;

std::string ObserverVision::name() const
{
    if (!deficiency)
        return "normal";
    const char* type = *deficiency == Deficiency::Protan ? "protan" : *deficiency == Deficiency::Deutan ? "deutan" : "tritan";
    const char* by = model == SimulationModel::Vienot1999 ? "Vienot" : model == SimulationModel::Brettel1997 ? "Brettel" : "Machado";
    return std::string(type) + " (" + by + ")";
}

double ObserverRandom::normal()
{
    // Each Box-Muller step yields two independent values, so every second call returns the stored
    // one and leaves the engine untouched.
    if (m_spare) {
        double spare = *m_spare;
        m_spare.reset();
        return spare;
    }
    // Box-Muller; 1 - u keeps the logarithm finite.
    double radius = std::sqrt(-2 * std::log(1 - uniform()));
    // The two uniform draws stand in separate statements, which fixes their order; inside one
    // expression the compiler could pick either first, and a seed could give other values.
    double angle = 2 * std::numbers::pi * uniform();
    m_spare = radius * std::sin(angle);
    return radius * std::cos(angle);
}

namespace {

// The CIEDE2000 size of a unit step along each CIELAB axis at a colour, squared and summed: the
// mean squared CIEDE2000 of isotropic noise of unit deviation per axis.
double squaredDeltaEPerUnitNoise(const Lab& colour)
{
    constexpr double step = 1e-3;
    double sum = 0;
    for (Lab offset : { Lab { step, 0, 0 }, Lab { 0, step, 0 }, Lab { 0, 0, step } }) {
        // Dividing by the small step turns the difference into a local slope, since CIEDE2000 is
        // not uniform across CIELAB.
        double difference = content::colour::ciede2000(colour, { colour.l + offset.l, colour.a + offset.a, colour.b + offset.b }) / step;
        sum += difference * difference;
    }
    return sum;
}

Lab perceived(const ObserverVision& vision, int row, int colourIndex, double noiseDeltaE, ObserverRandom& random)
{
    content::colour::LinearRgb seen = boardColourLinear(row, colourIndex);
    if (vision.deficiency)
        seen = content::colour::simulate(*vision.deficiency, seen, vision.model);
    Lab colour = content::colour::labFromLinearRgb(seen);
    // If the squared sum is 4 and the noise is 3, the deviation per axis is 3 / 2 = 1.5, whose
    // mean square is 1.5 * 1.5 * 4 = 9, the square of 3.
    double deviation = noiseDeltaE / std::sqrt(squaredDeltaEPerUnitNoise(colour));
    // Three values are drawn even when the noise is 0, so the random sequence advances equally at
    // every noise level.
    double l = random.normal();
    double a = random.normal();
    double b = random.normal();
    return { colour.l + deviation * l, colour.a + deviation * a, colour.b + deviation * b };
}

}

BoardOrder arrangeBoard(const ObserverVision& vision, double noiseDeltaE, ObserverRandom& random)
{
    BoardOrder order {};
    for (int row = 0; row < rowCount; ++row) {
        std::array<Lab, slotCount> seen;
        for (int colourIndex = 0; colourIndex < slotCount; ++colourIndex)
            seen[static_cast<std::size_t>(colourIndex)] = perceived(vision, row, colourIndex, noiseDeltaE, random);
        std::array<bool, slotCount> placed {};
        int last = 0;
        for (int slot = firstMovableSlot; slot <= lastMovableSlot; ++slot) {
            int nearest = 0;
            double nearestDistance = HUGE_VAL;
            for (int candidate = firstMovableSlot; candidate <= lastMovableSlot; ++candidate) {
                if (placed[static_cast<std::size_t>(candidate)])
                    continue;
                double distance = content::colour::ciede2000(seen[static_cast<std::size_t>(last)], seen[static_cast<std::size_t>(candidate)]);
                // The strict comparison gives a tie to the lower block index.
                if (distance < nearestDistance) {
                    nearestDistance = distance;
                    nearest = candidate;
                }
            }
            placed[static_cast<std::size_t>(nearest)] = true;
            // Slots are stored relative to the first movable one, so the fixed starting block does
            // not appear in the order.
            order[static_cast<std::size_t>(row)][static_cast<std::size_t>(slot - firstMovableSlot)] = nearest;
            last = nearest;
        }
    }
    return order;
}

}
