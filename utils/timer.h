#pragma once
// Wall-clock timers, in whole seconds.

// Calendar time in whole seconds.
double wall_time();
// The same clock as wall_time, for measuring phases.
double timer_seconds();
