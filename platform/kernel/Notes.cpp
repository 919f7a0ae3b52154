// The platform's messages on standard error.
#include "kernel/Notes.h"

#include <cstdio>

void PlatformNote(const std::string& message) {
    std::fflush(stdout);
    std::fprintf(stderr, "corvex: %s\n", message.c_str());
    std::fflush(stderr);
}
