#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

// The binary property-list form read at the level of its bytes, without building its values: what
// must be refused before the property-list library sees it, and what the library cannot say.
class NSPropertyListBinaryForm {
public:
    static bool isBinary(const std::uint8_t* bytes, std::size_t size);
    // Whether a UTF-16 string holds U+0000, on which the library ends the process.
    static bool holdsNulCharacter(const std::uint8_t* bytes, std::size_t size);
    // Whether arrays and dictionaries nest deeper than `depth` (the library recurses once a
    // level), refer to themselves, or would come to more than `values` values once each shared
    // value is copied to every place that refers to it, as the library does.
    static bool exceeds(const std::uint8_t* bytes, std::size_t size, std::size_t depth, std::uint64_t values);
    // The seconds of the root object when it is a date, exactly as stored.
    static std::optional<double> rootDate(const std::uint8_t* bytes, std::size_t size);
};
