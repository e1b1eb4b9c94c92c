#include "content/DrawingCaches.h"

#include <gtest/gtest.h>

namespace {

// Drawing text fills font caches that live until the process ends; handing them back
// after the last test keeps the leak check about real leaks.
class DrawingCachesEnvironment : public ::testing::Environment {
public:
    void TearDown() override { content::releaseDrawingCaches(); }
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new DrawingCachesEnvironment);

}
