#pragma once

#include "Platform/Foundation/NSClock.h"

// The system's monotonic clock.
class NSSystemClock final : public NSClock {
public:
    double now() const override;
};
