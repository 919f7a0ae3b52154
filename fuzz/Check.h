// What a fuzz target asserts with: a broken property stops the run where it
// is found, so the fuzzer keeps the input that broke it.
#ifndef CORVEX_FUZZ_CHECK_H
#define CORVEX_FUZZ_CHECK_H

inline void Check(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

#endif
