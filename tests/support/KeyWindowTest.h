#pragma once

#include "Platform/UIKit/UIApplication.h"
#include "tests/support/WindowFixture.h"

#include <gtest/gtest.h>

// The window fixture's window made the application's key window, as a launched application's
// is; the application forgets it after each test. A suite that overrides SetUp or TearDown calls
// these too.
class KeyWindowTest : public ::testing::Test, protected WindowFixture {
protected:
    void SetUp() override { m_window->makeKeyAndVisible(); }
    void TearDown() override { UIApplication::sharedApplication().reset(); }
};
