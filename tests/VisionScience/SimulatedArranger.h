#pragma once

#include "VisionScience/arrangement/BoardOrder.h"
#include "VisionScience/colour/DichromacySimulation.h"

#include <cstdint>
#include <optional>
#include <random>
#include <string>

// A simulated person ordering the board, whose colour vision is known: it sees every block through
// a deficiency's simulation (or none), with noise, and builds each row from the fixed first block
// by taking, again and again, the remaining block that looks nearest to the one placed last.
namespace vision::arrangement {

struct ObserverVision {
    std::optional<content::colour::Deficiency> deficiency;
    content::colour::SimulationModel model { content::colour::SimulationModel::Vienot1999 };

    std::string name() const;
};

// Seeded draws that do not depend on the standard library's distributions, which differ between
// implementations: the engine is fully specified, the mappings to uniform and normal values are
// our own.
class ObserverRandom {
public:
    explicit ObserverRandom(std::uint64_t seed)
        : m_engine(seed)
    {
    }
    double uniform() { return static_cast<double>(m_engine() >> 11) * 0x1.0p-53; }
    double normal();

private:
    std::mt19937_64 m_engine;
    std::optional<double> m_spare;
};

// Every perceived colour is displaced in CIELAB by isotropic Gaussian noise scaled so that its
// root-mean-square size, measured by CIEDE2000 at that colour, is `noiseDeltaE`.
BoardOrder arrangeBoard(const ObserverVision&, double noiseDeltaE, ObserverRandom&);

}
