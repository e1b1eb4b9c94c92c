#pragma once

#include <cstddef>

// The platform's not-found marker: the largest 32-bit signed value.
inline constexpr std::size_t NSNotFound = 0x7fffffff;

struct NSRange {
    std::size_t location { NSNotFound };
    std::size_t length { 0 };
    bool operator==(const NSRange&) const = default;
};
