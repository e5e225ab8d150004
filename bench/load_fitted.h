// The benchmarks' picture load: the file read into a 319 x 239 window as the load screen fits
// it, once an iteration.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

void loadFitted(benchmark::State& state, const std::string& file);
