#pragma once

// The window's libraries (SDL and the Wayland client), opened when a window is first wanted
// instead of when the program starts: a headless run then does without them and the forty-odd
// libraries they load, which would cost it a fifth of its start-up. The SDL and Wayland functions
// the backends call are defined in WindowLibraries.cpp and go through here.
class WindowLibraries {
public:
    // The function `name` of the library `soname`, which is opened once; a library or function
    // that cannot be had ends the program with a report, as the loader would have at start.
    static void* function(const char* soname, const char* name);
};
