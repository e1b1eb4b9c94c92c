#pragma once

#include <string>

// A bundle folder for the tests' application: its layouts and a picture drawn at double density.
// Made once per test program, in a fresh temporary folder.
const std::string& backendsTestBundlePath();
