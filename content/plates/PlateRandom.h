#pragma once

#include <cstdint>
#include <random>

namespace content::plates {

// A seeded generator whose numbers are the same with every standard library: the
// engine is fully specified, and the mapping to [0, 1) is done here rather than by
// the library's distributions.
class PlateRandom {
public:
    explicit PlateRandom(std::uint64_t seed)
        : m_engine(seed)
    {
    }

    double uniform() { return static_cast<double>(m_engine() >> 11) * 0x1.0p-53; }
    double uniform(double low, double high) { return low + (high - low) * uniform(); }
    std::size_t index(std::size_t count) { return static_cast<std::size_t>(uniform() * static_cast<double>(count)); }

    template<typename T>
    void shuffle(T& items)
    {
        for (std::size_t i = items.size(); i > 1; --i) {
            std::size_t j = index(i);
            std::swap(items[i - 1], items[j]);
        }
    }

private:
    std::mt19937_64 m_engine;
};

}
