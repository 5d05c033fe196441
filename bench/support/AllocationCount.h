#pragma once
// Counts heap allocations for a benchmark's `allocs_per_frame`: the program's global operator new is replaced
// (AllocationCount.cpp, linked into the benchmarks that count), and it counts while `t_counting` is set on the
// calling thread, so the build workers' allocations stay out of the figure.

#include <atomic>

extern std::atomic<long long> g_allocations;
extern thread_local bool t_counting;
