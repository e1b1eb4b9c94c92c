#pragma once

// Seconds since 1 January 2001, 00:00:00 GMT.
using CFAbsoluteTime = double;
using CFTimeInterval = double;

inline constexpr CFTimeInterval kCFAbsoluteTimeIntervalSince1970 = 978307200.0;

// The wall clock, with a fraction of a second. The only place that reads it: everything that
// measures time reads the run loop's clock instead.
CFAbsoluteTime CFAbsoluteTimeGetCurrent();
