#pragma once

#include "Platform/Foundation/NSBundle.h"

#include <string>

// The person's language's text for an English text of the application (which is its key).
inline std::string NSLocalizedString(const std::string& english)
{
    return NSBundle::mainBundle().localizedStringForKey(english);
}
