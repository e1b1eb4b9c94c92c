/*
 * Matches script key names exactly, case included; escape and backspace share one key, and unknown
 * names give nothing.
 */
#include "Platform/Backends/BackendKeys.h"

std::optional<UIKey> BackendKeys::named(const std::string& name)
{
    if (name == "escape" || name == "backspace")
        return UIKey::Back;
    if (name == "left")
        return UIKey::Previous;
    if (name == "right")
        return UIKey::Next;
    return std::nullopt;
}
