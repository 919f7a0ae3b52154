// Scrollers and adjusters end to end on the headless display.
#include <gtest/gtest.h>
TEST(Scrollers, Builds) {}
