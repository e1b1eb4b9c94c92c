#pragma once

#include "Platform/CoreGraphics/CGGeometry.h"
#include "Platform/Foundation/NSObject.h"
#include "Platform/Foundation/NSResult.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class UIColor;
class UIFont;
class UILayoutContext;

// The value syntax of layout attributes (see docs/layouts.md). Each gives nothing for text it
// cannot read.
namespace UILayoutValues {

// Numbers separated by blanks or commas.
std::optional<std::vector<CGFloat>> numbers(std::string_view);
std::optional<CGFloat> number(std::string_view);
std::optional<int> integer(std::string_view);
// "x y width height".
std::optional<CGRect> rect(std::string_view);
// "true", "yes", "false", "no".
std::optional<bool> boolean(std::string_view);
// A name ("white", "clear", ...), "#rrggbb", "#rrggbbaa", or "red green blue [alpha]" from 0 to 1.
RefPtr<UIColor> color(std::string_view);
// "system 14", "boldSystem 17", or a font name and a size: "Georgia-Bold 24".
RefPtr<UIFont> font(std::string_view);
// Words separated by blanks.
std::vector<std::string> words(std::string_view);

inline constexpr const char* colorSyntax = "a colour name, #rrggbb[aa] or red green blue [alpha]";
inline constexpr const char* fontSyntax = "system SIZE, boldSystem SIZE or a font name and a size";

// The reason given for an attribute whose text cannot be read.
NSFailure malformed(std::string_view text, std::string_view expected);

// An attribute that sets a colour through `set` (the type using it includes UIColor.h).
template<typename T>
auto colorAttribute(void (T::*set)(UIColor*))
{
    return [set](T& object, const std::string& value, UILayoutContext&) -> NSResult<void> {
        RefPtr parsed = color(value);
        if (!parsed)
            return malformed(value, colorSyntax);
        (object.*set)(parsed.get());
        return NSResult<void>::success();
    };
}

// An attribute that sets a flag through `set`.
template<typename T>
auto booleanAttribute(void (T::*set)(bool))
{
    return [set](T& object, const std::string& value, UILayoutContext&) -> NSResult<void> {
        auto flag = boolean(value);
        if (!flag)
            return malformed(value, "true or false");
        (object.*set)(*flag);
        return NSResult<void>::success();
    };
}

}
