// The choice of display backend from CORVEX_DISPLAY, DISPLAY and the
// program's -display option, before anything is opened.
#include <gtest/gtest.h>

#include <string>

#include "display/Backends.h"

namespace {

// Checks how ChooseDisplay turns the setting, the presence of a host display and the -display
// option into a DisplayChoice. The inputs are plain arguments, so the cases do not depend on the
// environment the tests run in. One table holds accepted settings and compares the resulting
// fields; the other holds refused ones and compares the whole message.
TEST(BackendChoice, FollowsTheSettingThenTheHostsDisplay) {
    const struct {
        const char* setting;
        bool hostDisplay;
        const char* option;
        bool x11, desktop;
        const char* server;
        // Tells a choice made by the setting or the option from one the host display alone led to:
        // ":5" gives true, DISPLAY by itself false.
        bool named;
    } cases[] = {
        {"", false, "", false, false, "", false},  // nothing to show on: headless
        {"", true, "", true, false, "", false},    // DISPLAY: own windows, may fall back
        {"", false, ":5", true, false, ":5", true},
        {"headless", true, ":5", false, false, "", true},
        {"x11", false, "", true, false, "", true},
        {"x11", false, ":7", true, false, ":7", true},
        {"x11:host:1", false, ":7", true, false, "host:1", true},  // the setting's server wins
        {"x11-desktop", true, "", true, true, "", true},
        {"x11-desktop:a", false, ":3", true, true, "a", true},
    };
    for (const auto& c : cases) {
        const platform::DisplayChoice choice =
            platform::ChooseDisplay(c.setting, c.hostDisplay, c.option);
        // Spells out the row's inputs, since a failed check would otherwise show only the two
        // differing values.
        const std::string label = std::string("'") + c.setting + "' DISPLAY " +
                                  (c.hostDisplay ? "set" : "unset") + " -display '" + c.option +
                                  "'";
        EXPECT_EQ(choice.refused, "") << label;
        EXPECT_EQ(choice.x11, c.x11) << label;
        EXPECT_EQ(choice.desktop, c.desktop) << label;
        EXPECT_EQ(choice.server, c.server) << label;
        EXPECT_EQ(choice.named, c.named) << label;
    }
}

// Settings match exactly: a capital, a lost hyphen, a cut-off word or a trailing blank is enough
// for refusal. In the last row the single byte 0x1B must come back as the four characters \x1B, so
// that printing the message sends no escape sequence to a terminal.
TEST(BackendChoice, RefusesASettingThatNamesNoBackendAndShowsItPrintably) {
    const struct {
        const char* setting;
        const char* shown;
    } cases[] = {
        {"X11", "'X11'"},
        {"x11desktop", "'x11desktop'"},
        {"x11-desk", "'x11-desk'"},
        {"headless ", "'headless '"},
        {"bad\x1b[2J", "'bad\\x1B[2J'"},
    };
    for (const auto& c : cases) {
        // The host display is given as present, so a bad setting has to be refused even where
        // DISPLAY could have served instead.
        const platform::DisplayChoice choice = platform::ChooseDisplay(c.setting, true, "");
        EXPECT_EQ(choice.refused, std::string("CORVEX_DISPLAY ") + c.shown +
                                      " is not headless, x11, x11:NAME, x11-desktop or "
                                      "x11-desktop:NAME")
            << c.setting;
    }
}

}  // namespace
