#pragma once

#include <SDL2/SDL.h>
#include <string>
#include <vector>

// The tests' application in the desktop window on SDL's dummy video driver, fed with events that
// a test pushes into SDL's queue before it runs the application.

// Opens SDL's video for the whole run, so that the queue filled next is the one the backend
// reads; what the application logs is appended to `logged` until the run ends.
void beginSDLRun(std::vector<std::string>& logged);
void pushSDLEvent(SDL_Event);
void pushMouseButton(Uint32 type, int x, int y);
void pushKey(SDL_Keycode, Uint16 modifiers = KMOD_NONE);
void pushWindowClose();
// Runs the application at scale 1, where window pixels are points, until the window is closed.
int runSDLApplication();
// Closes SDL's video and stops the logging.
void endSDLRun();
