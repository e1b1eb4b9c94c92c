#pragma once

// Registers a class that layout files or the main interface file name (a screen, a custom view,
// the application delegate) in the class registry before main runs. One goes at namespace scope in
// the class's own source file, so that the class brings its registration wherever it goes:
//
//   static KWClassRegistration<RootViewController> registration;
//
// The class's registerClass() builds its table with UIClassDescription.
template<typename T>
class KWClassRegistration {
public:
    KWClassRegistration() { T::registerClass(); }
};
