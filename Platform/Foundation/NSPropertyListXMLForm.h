#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The XML property-list form read at the level of its tags, and its dates, which the
// property-list library keeps only to whole seconds.
class NSPropertyListXMLForm {
public:
    struct Outline {
        // How deep arrays and dictionaries nest, counted up to one more than the limit asked for.
        std::size_t depth { 0 };
        // The text of each date element, in the order of the document.
        std::vector<std::string_view> dates;
    };
    // Tags only: comments, character data sections, declarations and processing instructions
    // are passed over, as the library's reader passes over them.
    static Outline outline(std::string_view text, std::size_t depthLimit);

    // Seconds since 2001-01-01 00:00:00 UTC as "YYYY-MM-DDTHH:MM:SSZ", with as many digits of
    // a fraction (up to nine) as bring the same seconds back.
    static std::string dateText(double seconds);
    static std::optional<double> dateFromText(std::string_view text);
};
