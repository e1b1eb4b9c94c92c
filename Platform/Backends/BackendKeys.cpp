#include "Platform/Backends/BackendKeys.h"

const std::vector<std::string>& BackendKeys::buttonTitles(BackendKey key)
{
    static const std::vector<std::string> back { "Back", "OK", "Test Again", "Home" };
    static const std::vector<std::string> previous { "Previous" };
    static const std::vector<std::string> next { "Next" };
    switch (key) {
    case BackendKey::Back:
        return back;
    case BackendKey::Previous:
        return previous;
    case BackendKey::Next:
        return next;
    }
    return back;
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
