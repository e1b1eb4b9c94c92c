#pragma once

#include "Platform/Foundation/NSObject.h"

// Where the run loop takes its time from: seconds on a monotonic scale with an arbitrary origin.
// The application uses NSSystemClock; tests and the script driver use NSManualClock.
class NSClock : public NSObject {
public:
    virtual double now() const = 0;
};
