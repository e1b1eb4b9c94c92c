#pragma once

#include "Platform/Foundation/NSString.h"

#include <functional>
#include <string_view>

// Writes one line to standard error: the local date and time with milliseconds, the process, the message.
void NSLogMessage(std::string_view message);

template<typename... Args>
void NSLog(std::string_view format, const Args&... arguments)
{
    NSLogMessage(NSString::stringWithFormat(format, arguments...));
}

// Also hands every logged message (without the time stamp) to the hook, e.g. a script driver that
// checks what the application logged. An empty function removes the hook.
using NSLogHook = std::function<void(std::string_view message)>;
void NSLogSetHook(NSLogHook);
