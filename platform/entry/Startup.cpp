// The stand-in for StartDisplay while no display provides one: programs
// still link and run up to their first window.
#include "entry/Startup.h"

__attribute__((weak)) void StartDisplay() {}
