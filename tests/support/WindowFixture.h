#pragma once

#include "Platform/UIKit/UIWindow.h"
#include "tests/support/TouchSimulator.h"

// A shown window of the screen's size with a finger for it, on a fresh manual clock. Tests put
// their views into `m_window` and play touches with `m_touches`.
class WindowFixture {
protected:
    WindowFixture() { m_window->setHidden(false); }

    Ref<UIWindow> m_window { makeRef<UIWindow>() };
    TouchSimulator m_touches { m_window };
};
