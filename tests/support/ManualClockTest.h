#pragma once

#include "Platform/Foundation/NSManualClock.h"
#include "Platform/Foundation/NSRunLoop.h"

#include <gtest/gtest.h>

// Runs each test on a fresh main run loop driven by a manual clock that starts at 0.
class ManualClockTest : public ::testing::Test {
protected:
    void SetUp() override { NSRunLoop::mainRunLoop().reset(m_clock); }
    void TearDown() override
    {
        NSRunLoop::mainRunLoop().setRedrawHook({});
        NSRunLoop::mainRunLoop().setEventSource(nullptr);
        NSRunLoop::mainRunLoop().reset(makeRef<NSManualClock>());
    }

    NSRunLoop& loop() { return NSRunLoop::mainRunLoop(); }
    NSManualClock& clock() { return m_clock; }

    Ref<NSManualClock> m_clock { makeRef<NSManualClock>() };
};
