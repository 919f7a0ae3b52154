// Buttons driven by scripts on the headless display: radio groups, tracking
// a press in and out, every button and modifier, disabled buttons, the check
// box's on-value, dependents; and the faces they draw, read back pixel by
// pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Logged.h"
#include "ScriptFixture.h"
#include "controls/CheckBox.h"
#include "controls/PushButton.h"
#include "controls/RadioButton.h"
#include "core/SizeSpec.h"
#include "graphics/DrawContext.h"
#include "graphics/Font.h"
#include "shell/EventReader.h"

namespace {

using Log = std::vector<std::string>;
using LoggedPush = Logged<PushButton>;
using LoggedRadio = Logged<RadioButton>;
using LoggedCheck = Logged<CheckBox>;

// Puts buttons on a board, usually bound to a ChoiceState, shows it, and then runs a script of
// pointer and key events or reads pixels back with IsDark. The Logged wrappers and StateLog write
// looks, triggers and state changes into one TestLog, so an expected log also fixes their order
// across objects. Each script ends by clicking @quit, and a test that goes on to check new entries
// clears the log first.
class ButtonsTest : public ScriptTest {};

TEST_F(ButtonsTest, ClickingTheSecondOfThreeRadioButtonsRedrawsOnlyTheTwoThatChange) {
    auto* state = new ChoiceState(static_cast<std::int32_t>(1));
    StateLog values(state);
    auto* board = new Board("radios", 200, 90);
    board->Put(new LoggedRadio("r1", "One", state, 1), 10, 60);
    board->Put(new LoggedRadio("r2", "Two", state, 2), 10, 35);
    board->Put(new LoggedRadio("r3", "Three", state, 3), 10, 10);
    Show(board);

    Run("click @r2\nclick @quit\n");
    // The press and release show on r2 alone; the state change then redraws r2 as chosen and r1 as
    // plain. r3 appears nowhere, since neither the old value 1 nor the new value 2 is its own.
    EXPECT_EQ(TestLog(),
              (Log{"r2 hit", "r2 plain", "r2 trigger", "r2 chosen", "r1 plain", "state 2"}));

    TestLog().clear();
    state->SetValue(static_cast<std::int32_t>(2));
    EXPECT_EQ(TestLog(), Log{}) << "the value it already holds";
    Release(state);
}

// A push button p (value 5) and another one beside it, on a board with bare
// room around them: only a release inside p triggers it.
TEST_F(ButtonsTest, OnlyAReleaseInsideTriggers) {
    struct Case {
        const char* what;
        const char* script;
        Log log;
    };
    // The hit look is taken back before the trigger, and the chosen look follows it. In the two
    // out-and-back cases, leaving draws p plain and returning draws it hit again, so that pair
    // comes twice; a release elsewhere stops after one pair.
    const Log triggered{"p hit", "p plain", "p trigger", "p chosen", "state 5"};
    const Case cases[] = {
        {"a click", "click @p\n", triggered},
        {"released on the bare board",
         "move @p\npress\nmove @board+150+10\nrelease\nwait 500\n",
         {"p hit", "p plain"}},
        {"released over no window of the program",
         "move @p\npress\nmove @out\nrelease\nwait 500\n",
         {"p hit", "p plain"}},
        {"released on the other button",
         "move @p\npress\nmove @other\nrelease\n",
         {"p hit", "p plain"}},
        {"out and back in",
         "move @p\npress\nmove @out\nmove @p\nrelease\n",
         {"p hit", "p plain", "p hit", "p plain", "p trigger", "p chosen", "state 5"}},
        {"out and back in over the board",
         "move @p\npress\nmove @board+150+10\nmove @p+3+3\nrelease\n",
         {"p hit", "p plain", "p hit", "p plain", "p trigger", "p chosen", "state 5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh state and board for each case keep an earlier choice from carrying over, which
        // would make p log "hit chosen" instead of "hit".
        auto* state = new ChoiceState();
        StateLog values(state);
        auto* board = new Board("board", 200, 60);
        auto* p = new LoggedPush("p", "Press", state, 5);
        board->Put(p, 10, 10);
        board->Put(new LoggedPush("other", "Other", state, 6), 90, 10);
        Show(board);

        Run(std::string(c.script) + "click @quit\n");
        EXPECT_EQ(TestLog(), c.log);
        EXPECT_EQ(p->hit, 0);
        EXPECT_EQ(CaptureButton(), 0);
        EXPECT_EQ(IsDark(p, 3, static_cast<std::int16_t>(p->ymax / 2)), p->chosen != 0)
            << "the face shows the pressed look only when chosen";

        // The board goes before the state, because its buttons are bound to that state.
        desktop->Remove(board);
        delete board;
        Release(state);
    }
}

TEST_F(ButtonsTest, EveryButtonWithEveryModifierClicksAndEveryChordEndsTheLoop) {
    auto* state = new ChoiceState();
    auto* board = new Board("board", 120, 50);
    auto* p = new LoggedPush("p", "Press", state, 5);
    board->Put(p, 10, 10);
    Show(board);

    std::string script;
    const char* buttons[] = {"left", "middle", "right"};
    const char* modifiers[][2] = {
        {nullptr, nullptr}, {"Shift", nullptr}, {"Control", nullptr}, {"Shift", "Control"}};
    int clicks = 0;
    for (const char* button : buttons) {
        for (const auto& held : modifiers) {
            for (const char* key : held) {
                if (key != nullptr) {
                    script += std::string("keydown ") + key + "\n";
                }
            }
            script += std::string("click @p ") + button + "\n";
            // The keys go up again after the click, so that no modifier carries over into the next
            // combination.
            for (const char* key : held) {
                if (key != nullptr) {
                    script += std::string("keyup ") + key + "\n";
                }
            }
            ++clicks;
        }
    }
    const Log trigger{"p hit chosen", "p chosen", "p trigger"};
    // Only the first click finds p unchosen. The other 11 of the 3 x 4 = 12 clicks choose the
    // value already held and log the three entries of trigger, which makes 4 + 11 x 3 = 37 entries
    // before the chords.
    Log expected{"p hit", "p plain", "p trigger", "p chosen"};
    for (int i = 1; i < clicks; ++i) {
        expected.insert(expected.end(), trigger.begin(), trigger.end());
    }
    // The first release ends the loop, whichever button was pressed first;
    // the other release reaches the button outside the loop and is ignored.
    struct Chord {
        const char* script;
        Log log;
    };
    // In the last chord the second button goes down while the pointer is outside p, and its
    // release back inside still triggers. Going out and coming back add one more pair of looks, so
    // it logs five entries instead of three.
    const Chord chords[] = {
        {"move @p\npress left\npress right\nrelease right\nrelease left\n", trigger},
        {"move @p\npress right\npress left\nrelease left\nrelease right\n", trigger},
        {"move @p\npress middle\npress left\npress right\nrelease left\nrelease middle\n"
         "release right\n",
         trigger},
        {"move @p\npress left\nmove @out\npress right\nmove @p\nrelease right\nrelease left\n",
         {"p hit chosen", "p chosen", "p hit chosen", "p chosen", "p trigger"}},
    };
    for (const Chord& chord : chords) {
        script += chord.script;
        expected.insert(expected.end(), chord.log.begin(), chord.log.end());
    }
    Run(script + "click @quit\n");
    EXPECT_EQ(TestLog(), expected);
    EXPECT_EQ(p->hit, 0);
    EXPECT_EQ(CaptureButton(), 0);
    Release(state);
}

TEST_F(ButtonsTest, DisabledButtonsAreGreyAndIgnoreClicksUntilEnabled) {
    auto* state = new ChoiceState();
    StateLog values(state);
    auto* board = new Board("board", 220, 60);
    auto* p = new LoggedPush("p", "Press", state, 5);
    p->naturalSize->SetRect(80, 40);
    auto* r = new LoggedRadio("r", "Radio", state, 6);
    auto* c = new LoggedCheck("c", "Check", state, 7, 0);
    board->Put(p, 10, 10);
    board->Put(r, 100, 10);
    board->Put(c, 100, 35);
    p->Disable();
    r->Disable();
    c->Disable();
    Show(board);

    struct Probe {
        Widget* widget;
        std::int16_t x;
        std::int16_t y;
    };
    // A dark pixel of each face: the outline's left side, the radio ring's
    // leftmost pixel and the check box's left side.
    const Probe probes[] = {{p, 0, 20},
                            {r, 0, static_cast<std::int16_t>((r->ymax - 10) / 2 + 5)},
                            {c, 0, static_cast<std::int16_t>((c->ymax + 1) / 2)}};
    // Counts the light pixels among three in a column centred on the probe. The half-tone lights
    // some and leaves others dark, so a greyed face gives 1 or 2, a whole one 0 and a missing one
    // 3; a single pixel could not tell these apart.
    auto greyCount = [&](const Probe& probe) {
        int light = 0;
        for (std::int16_t dy = -1; dy <= 1; ++dy) {
            light += IsDark(probe.widget, probe.x, static_cast<std::int16_t>(probe.y + dy)) ? 0 : 1;
        }
        return light;
    };
    for (const Probe& probe : probes) {
        EXPECT_GT(greyCount(probe), 0) << probe.widget->InstanceName() << " shows the half-tone";
        EXPECT_LT(greyCount(probe), 3) << probe.widget->InstanceName() << " still shows its face";
    }

    Run("click @p\nclick @r\nclick @c\nclick @quit\n");
    EXPECT_EQ(TestLog(), Log{}) << "no pressed look, no trigger";
    EXPECT_EQ(state->Value(), 0);

    // Enabling has to bring the whole faces back by itself: the pixels are read again with no
    // script run in between.
    p->Enable();
    r->Enable();
    c->Enable();
    for (const Probe& probe : probes) {
        EXPECT_EQ(greyCount(probe), 0) << probe.widget->InstanceName() << " drawn whole again";
    }
    TestLog().clear();
    Run("click @r\nclick @quit\n");
    EXPECT_EQ(state->Value(), 6);
    Release(state);
}

// A disabled push button drawn chosen keeps its dark face and greys its light
// text, the mirror of a disabled plain one: the half-tone only darkens, and
// only the text.
TEST_F(ButtonsTest, ADisabledChosenPushButtonKeepsItsDarkFaceAndGreysItsText) {
    auto* state = new ChoiceState(static_cast<std::int32_t>(2));
    auto* board = new Board("board", 440, 60);
    auto* face = new PushButton("face", "", state, 2);  // the dark face alone
    auto* live = new PushButton("live", "Disabled chosen", state, 2);
    auto* grey = new PushButton("grey", "Disabled chosen", state, 2);
    for (PushButton* b : {face, live, grey}) {
        // Equal sizes let the loops below compare the three faces at the same coordinates.
        b->naturalSize->SetRect(130, 30);
    }
    board->Put(face, 10, 10);
    board->Put(live, 150, 10);
    board->Put(grey, 290, 10);
    grey->Disable();
    Show(board);
    ASSERT_EQ(grey->chosen, 1);

    int text = 0;        // light pixels of the enabled face's text
    int greyedText = 0;  // of those, the ones still light when disabled
    int faceLost = 0;    // dark face pixels that the disabled look turned light
    int outside = 0;     // pixels outside the face that it turned dark
    for (std::int16_t y = 0; y <= live->ymax; ++y) {
        for (std::int16_t x = 0; x <= live->xmax; ++x) {
            const bool onFace = IsDark(face, x, y);
            const bool before = IsDark(live, x, y);
            const bool after = IsDark(grey, x, y);
            // The blank face sorts the pixels: light there means outside the face; dark there and
            // on live means face; dark there but light on live means text.
            if (!onFace) {
                outside += after ? 1 : 0;
            } else if (before) {
                faceLost += after ? 0 : 1;
            } else {
                ++text;
                greyedText += after ? 0 : 1;
            }
        }
    }
    ASSERT_GT(text, 50) << "the chosen face shows its text light on dark";
    EXPECT_EQ(faceLost, 0) << "the dark face is left whole";
    EXPECT_EQ(outside, 0) << "the corners outside the face stay light";
    // The half-tone should darken roughly half of the text. With 100 text pixels, 26 to 74 of them
    // must still be light.
    EXPECT_GT(greyedText, text / 4) << "the text can still be read";
    EXPECT_LT(greyedText, text * 3 / 4) << "the text is greyed";
    Release(state);
}

TEST_F(ButtonsTest, CheckBoxTogglesAndLearnsItsOnValueFromTheState) {
    auto* state = new ChoiceState();
    StateLog values(state);
    auto* board = new Board("board", 200, 60);
    board->Put(new LoggedCheck("c", "Check", state, 1, 0), 10, 35);
    board->Put(new PushButton("seven", "Seven", state, 7), 10, 5);
    Show(board);

    // The box starts with on-value 1 and off-value 0. Two clicks take the state to 1 and back to
    // 0; the other button then sets 7, which the box shows as chosen and adopts as its on-value.
    // The next click gives 0, and the last gives 7 rather than 1.
    Run("click @c\nclick @c\nclick @seven\nclick @c\nclick @c\nclick @quit\n");
    EXPECT_EQ(TestLog(), (Log{"c hit",        "c plain",  "c trigger", "c chosen", "state 1",
                              "c hit chosen", "c chosen", "c trigger", "c plain",  "state 0",
                              "c chosen",     "state 7",  // from the other button
                              "c hit chosen", "c chosen", "c trigger", "c plain",  "state 0",
                              "c hit",        "c plain",  "c trigger", "c chosen", "state 7"}));
    Release(state);
}

TEST_F(ButtonsTest, DependentsAreEnabledExactlyWhileTheirButtonIsChosen) {
    auto* state = new ChoiceState(static_cast<std::int32_t>(1));
    auto* option = new ChoiceState();
    auto* board = new Board("board", 240, 70);
    auto* a = new LoggedRadio("a", "Alpha", state, 1);
    auto* b = new LoggedRadio("b", "Beta", state, 2);
    auto* d = new LoggedCheck("d", "Detail", option, 1, 0);
    auto* e = new LoggedPush("e", "Extra", option, 9);
    board->Put(a, 10, 40);
    board->Put(b, 10, 10);
    board->Put(d, 120, 40);
    board->Put(e, 120, 5);
    // Adding a dependent sets its enabled mark at once from the button's present choice, so the
    // order of calls counts: e is enabled through a, then disabled through b.
    a->AddDependent(d);
    a->AddDependent(e);
    EXPECT_EQ(d->enabled, 1) << "a is chosen already";
    b->AddDependent(e);
    EXPECT_EQ(e->enabled, 0) << "b is not chosen: the last word";
    // Once b has let go of e, adding it to a again applies a's choice, and the script starts with
    // both dependents following a alone.
    b->RemoveDependent(e);
    a->AddDependent(e);
    EXPECT_EQ(e->enabled, 1);
    Show(board);

    // Choosing b disables d and e, so the next two clicks do nothing; choosing a enables them, and
    // the last click on d sets 1. Had the earlier click on d counted, this one would have switched
    // the option back to 0; had the click on e set 9, the box would have adopted 9 and gone to 0
    // as well.
    Run("click @b\nclick @d\nclick @e\nclick @a\nclick @d\nclick @quit\n");
    EXPECT_EQ(option->Value(), 1) << "only the click on d after a was chosen again counts";
    EXPECT_EQ(d->enabled, 1);
    EXPECT_EQ(e->enabled, 1);

    TestLog().clear();
    Run("click @b\nclick @quit\n");
    EXPECT_EQ(d->enabled, 0);
    EXPECT_EQ(e->enabled, 0);
    // The option still holds 1, so d is greyed in its chosen look. The entry is searched for
    // because its place among the other redraws is not part of this check.
    EXPECT_NE(std::find(TestLog().begin(), TestLog().end(), "d chosen grey"), TestLog().end())
        << "drawn whole, greyed";
    Release(state);
    Release(option);
}

// The glyph each look paints, read back: set bits in the foreground, the
// rest of the disc in the background, outside the disc what was there.
TEST_F(ButtonsTest, RadioGlyphsFollowHitAndChosen) {
    // Index 0 is the mask of the disc, 1 to 4 are the looks. Bit 0 of a row is its leftmost
    // column, and the first row is the top one.
    static const std::uint16_t rows[5][11] = {
        {0x0070, 0x01FC, 0x03FE, 0x03FE, 0x07FF, 0x07FF, 0x07FF, 0x03FE, 0x03FE, 0x01FC, 0x0070},
        {0x0070, 0x018C, 0x0202, 0x0202, 0x0401, 0x0401, 0x0401, 0x0202, 0x0202, 0x018C, 0x0070},
        {0x0070, 0x01FC, 0x038E, 0x0306, 0x0603, 0x0603, 0x0603, 0x0306, 0x038E, 0x01FC, 0x0070},
        {0x0070, 0x018C, 0x0202, 0x0272, 0x04F9, 0x04F9, 0x04F9, 0x0272, 0x0202, 0x018C, 0x0070},
        {0x0070, 0x01FC, 0x038E, 0x0376, 0x06FB, 0x06FB, 0x06FB, 0x0376, 0x038E, 0x01FC, 0x0070},
    };
    struct Case {
        std::int16_t hit;
        std::int16_t chosen;
        int glyph;
    };
    // The glyph index comes to 1 + hit + 2 x chosen.
    const Case cases[] = {{0, 0, 1}, {1, 0, 2}, {0, 1, 3}, {1, 1, 4}};
    auto* board = new Board("board", 120, 40);
    auto* r = new RadioButton("r", "Radio", nullptr, 1);
    r->naturalSize->SetRect(60, 21);
    board->Put(r, 10, 10);
    Show(board);
    // The 11-pixel glyph is centred in the height: 21 gives ymax 20 and bottom 5, so it covers y 5
    // to 15.
    const auto bottom = static_cast<std::int16_t>((r->ymax - 10) / 2);
    for (const Case& c : cases) {
        // Darkening the area first shows what the glyph leaves alone: outside the disc pixels must
        // stay dark, while clear bits inside it must be painted light.
        r->drawContext->FillRectangle(r->surface, 0, 0, 20, r->ymax);
        r->hit = c.hit;
        r->chosen = c.chosen;
        r->DrawFace();
        std::string got;
        std::string want;
        for (std::int16_t row = 0; row < 11; ++row) {
            for (std::int16_t col = 0; col < 11; ++col) {
                const bool inDisc = (rows[0][row] >> col) & 1;
                const bool set = (rows[c.glyph][row] >> col) & 1;
                want += !inDisc || set ? '#' : '.';
                // Rows run downwards but y grows upwards, so row 0 is read at bottom + 10.
                got += IsDark(r, col, static_cast<std::int16_t>(bottom + 10 - row)) ? '#' : '.';
            }
            want += '\n';
            got += '\n';
        }
        EXPECT_EQ(got, want) << "hit " << c.hit << " chosen " << c.chosen;
    }
}

TEST_F(ButtonsTest, PushButtonCornersRoundBySizeAndTheFaceFillsWhenChosen) {
    struct Radius {
        std::int16_t width;
        std::int16_t height;
        std::int16_t r;
    };
    // The expected radii fit a sixth of the shorter side, rounded down and limited to 10: 30 / 6
    // gives 5, 90 / 6 gives 15 and is cut to 10, and 5 / 6 gives 0, a square corner.
    const Radius radii[] = {{200, 60, 10}, {200, 30, 5}, {200, 90, 10}, {5, 40, 0}, {40, 11, 1}};
    for (const Radius& c : radii) {
        EXPECT_EQ(PushButton::CornerRadius(c.width, c.height), c.r) << c.width << " x " << c.height;
    }

    auto* state = new ChoiceState(static_cast<std::int32_t>(2));
    auto* board = new Board("board", 460, 80);
    auto* plain = new PushButton("plain", "Plain", state, 1);
    auto* chosen = new PushButton("chosen", "Chosen", state, 2);
    plain->naturalSize->SetRect(200, 60);
    chosen->naturalSize->SetRect(200, 60);
    board->Put(plain, 10, 10);
    board->Put(chosen, 240, 10);
    Show(board);
    // The pixel positions below assume a 200 x 60 face, so a wrong size stops the test here.
    ASSERT_EQ(plain->xmax, 199) << "a size given before configuration is kept";
    ASSERT_EQ(plain->ymax, 59);

    struct Pixel {
        std::int16_t x;
        std::int16_t y;
        bool plainDark;
        bool chosenDark;
    };
    const Pixel pixels[] = {
        {0, 30, true, true},                            // the straight left side
        {100, 59, true, true},                          // the top side
        {0, 0, false, false},                           // the rounded corners stay out
        {199, 59, false, false}, {5, 30, false, true},  // inside: filled only when chosen
        {190, 45, false, true},
    };
    for (const Pixel& p : pixels) {
        EXPECT_EQ(IsDark(plain, p.x, p.y), p.plainDark) << p.x << "," << p.y;
        EXPECT_EQ(IsDark(chosen, p.x, p.y), p.chosenDark) << p.x << "," << p.y;
    }
    Release(state);
}

TEST_F(ButtonsTest, DrawnButtonsSizeThemselvesRigidlyAroundTheirText) {
    auto* board = new Board("board", 300, 100);
    auto* p = new PushButton("p", "Push", nullptr, 1);
    auto* r = new RadioButton("r", "Radio", nullptr, 1);
    auto* c = new CheckBox("c", "Check", nullptr, 1, 0);
    auto* bare = new RadioButton("bare", nullptr, nullptr, 1);
    board->Put(p, 0, 0);
    board->Put(r, 100, 0);
    board->Put(c, 200, 0);
    board->Put(bare, 0, 50);
    Show(board);
    const Font* font = p->drawContext->GetFont();
    const std::int16_t h = font->Height();
    ASSERT_GE(h, 11) << "the standard font";

    struct Case {
        Widget* widget;
        std::int16_t width;
        std::int16_t height;
    };
    // The expected sizes come from the metrics of the font in use. With h at 14, the push button
    // is 22 high, and the button without text is 17 wide and 0 high.
    const Case cases[] = {
        {p, static_cast<std::int16_t>(font->Width("Push") + font->Width("    ")),
         static_cast<std::int16_t>(h + 8)},
        {r, static_cast<std::int16_t>(font->Width("Radio") + h + 3), h},
        {c, static_cast<std::int16_t>(font->Width("Check") + h + 3), h},
        {bare, static_cast<std::int16_t>(h + 3), 0},  // no text: room for the glyph and its gap
    };
    for (const Case& k : cases) {
        const SizeSpec& s = *k.widget->naturalSize;
        EXPECT_EQ(s.width, k.width) << k.widget->InstanceName();
        EXPECT_EQ(s.height, k.height) << k.widget->InstanceName();
        EXPECT_EQ(s.hstretch + s.vstretch + s.hshrink + s.vshrink, 0) << k.widget->InstanceName();
    }
}

}  // namespace
