#pragma once

#include "Platform/Foundation/NSObject.h"

#include <functional>
#include <optional>
#include <string>

class UIImage;

// What a layout attribute can reach while a layout file loads: the owner whose outlets and
// actions the file names, and the pictures of the bundle.
class UILayoutContext {
public:
    explicit UILayoutContext(NSObject& owner)
        : m_owner(owner)
    {
    }

    NSObject& owner() const { return m_owner; }

    // The owner's action of that name, bound to the owner; empty when it has none.
    std::function<void(NSObject* sender)> action(const std::string& name) const;
    // A text the file sets (a label's text, a title, an accessibility label) in the person's
    // language: the files are written in English, which keys the bundle's tables.
    std::string localizedText(const std::string& english) const;
    // The bundle's picture of that name; null when there is none.
    RefPtr<UIImage> image(const std::string& name) const;

private:
    NSObject& m_owner;
};
