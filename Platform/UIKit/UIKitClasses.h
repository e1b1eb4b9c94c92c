#pragma once

// Registers the platform's own classes that layout files name (view, label, button, ...).
// The registry does it when it is first used.
void UIKitRegisterClasses();
