#include "Platform/Backends/BackendKeys.h"

#include "Platform/Foundation/NSLocalizedString.h"

std::vector<std::string> BackendKeys::buttonTitles(BackendKey key)
{
    static const std::vector<std::string> back { "Back", "OK", "Test Again", "Home" };
    static const std::vector<std::string> previous { "Previous" };
    static const std::vector<std::string> next { "Next" };
    const std::vector<std::string>& english = key == BackendKey::Previous ? previous : key == BackendKey::Next ? next : back;
    // The buttons show the person's language.
    std::vector<std::string> titles;
    for (const std::string& title : english)
        titles.push_back(NSLocalizedString(title));
    return titles;
}

std::optional<BackendKey> BackendKeys::named(const std::string& name)
{
    if (name == "escape" || name == "backspace")
        return BackendKey::Back;
    if (name == "left")
        return BackendKey::Previous;
    if (name == "right")
        return BackendKey::Next;
    return std::nullopt;
}
