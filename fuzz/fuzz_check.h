#pragma once

#include <cstdio>
#include <cstdlib>

// Stops the fuzzer at an input that breaks what must hold, saying what: libFuzzer then keeps the
// input as crash-*.
#define FUZZ_CHECK(condition)                                                            \
    do {                                                                                 \
        if (!(condition)) {                                                              \
            std::fprintf(stderr, "%s:%d: broken: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                \
        }                                                                                \
    } while (false)
