// The monotonic clock, for the frame rate and the key decoder's timeout.
#pragma once

#include <ctime>

inline timespec Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t;
}

inline long ElapsedNs(const timespec& from, const timespec& to) {
  return (to.tv_sec - from.tv_sec) * 1'000'000'000L + (to.tv_nsec - from.tv_nsec);
}

inline long NowMs() {
  timespec t = Now();
  return t.tv_sec * 1000L + t.tv_nsec / 1'000'000L;
}
