// The passes over many samples compiled twice on x86-64: for the processors with AVX2 (eight
// floats side by side instead of four) and for every other; the program takes the one its
// processor runs when it is loaded. AVX2 alone brings no fused multiply-add, so both compute
// every value with the same operations in the same order: the same results to the bit.
#pragma once

#if defined(__x86_64__)
#define QUELM_WIDE_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define QUELM_WIDE_VECTORS
#endif
