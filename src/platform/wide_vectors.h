// The passes over many samples compiled twice on x86-64 by GCC: for the processors with AVX2
// (eight floats side by side instead of four) and for every other; the program takes the one its
// processor runs when it is loaded. AVX2 alone brings no fused multiply-add, so both compute
// every value with the same operations in the same order: the same results to the bit. Clang
// (the fuzz build) compiles them once: its two builds of a function are not reached from other
// files under the function's own name.
#pragma once

#if defined(__x86_64__) && !defined(__clang__)
#define QUELM_WIDE_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define QUELM_WIDE_VECTORS
#endif
