#pragma once

#include <cstddef>

namespace app {

// How long a run, a script's wait or a drag may last: 20,000,000 frames, about four days at 60
// frames a second, or as many seconds. Nothing plays longer: a longer length is a mistake (inf,
// 1e308, a count off by digits) that would keep the run going until it is killed.
constexpr long kMaxRunFrames = 20'000'000;
constexpr long kMaxRunSeconds = kMaxRunFrames / 60;  // 333333 s

// A script is read whole before the run starts; the longest any test plays is a few KiB.
constexpr size_t kMaxScriptBytes = 4u << 20;

}  // namespace app
