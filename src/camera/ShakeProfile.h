// One way the main camera can shake (a data asset): how long, how hard, how fast, and whether it
// dies away over its length or stops dead at the end.
#pragma once

struct ShakeProfile {
  float ShakeDuration = 1.f;    // seconds of scaled time
  float ShakeAmplitude = 0.1f;  // noise amplitude gain at the start
  float ShakeFrequency = 3.f;   // noise frequency gain at the start
  bool IsFadingOut = true;      // both gains fall linearly to 0 over the duration
};
