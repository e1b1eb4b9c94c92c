#pragma once

#include "Platform/UIKit/UIKey.h"

#include <optional>
#include <string>

class BackendKeys {
public:
    // The key a script names: escape, backspace, left or right.
    static std::optional<UIKey> named(const std::string&);
};
