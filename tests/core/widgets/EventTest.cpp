// Events and size specs as values: copying keeps each event's text in its own
// buffer, the pointer's Desktop position, and the size spec setters.
#include <gtest/gtest.h>

#include <memory>

#include "core/Container.h"
#include "core/Event.h"
#include "core/SizeSpec.h"

namespace {

TEST(EventTest, ACopyKeepsItsOwnTextAndSharesAForeignOne) {
    auto original = std::make_unique<Event>();
    original->SetText('z');
    original->kind = Key;
    original->code = 'z';
    original->shift = 1;
    Event copy;
    copy.CopyFrom(*original);
    EXPECT_EQ(copy.text, copy.textBuffer) << "the copy's text is its own buffer";
    original.reset();
    EXPECT_STREQ(copy.text, "z") << "and survives the original";
    EXPECT_EQ(copy.length, 1);
    EXPECT_EQ(copy.shift, 1);
    EXPECT_EQ(copy.kind, Key);

    static const char foreign[] = "typed";
    Event source;
    source.text = foreign;
    source.length = 5;
    copy.CopyFrom(source);
    EXPECT_EQ(copy.text, foreign);
    EXPECT_NE(copy.message, source.message) << "each event keeps its message buffer";
}

TEST(EventTest, DesktopPositionCountsRowsUpFromTheScreenBottom) {
    Container screen;
    screen.ymax = 767;
    Container window;
    Widget button;
    window.parent = &screen;
    button.parent = &window;
    Event event;
    event.target = &button;
    event.screenX = 25;
    event.screenY = 100;
    std::int16_t x = 0, y = 0;
    event.DesktopPosition(x, y);
    EXPECT_EQ(x, 25);
    EXPECT_EQ(y, 667);

    Widget* desktop = nullptr;
    event.DesktopPosition(desktop, x, y);
    EXPECT_EQ(desktop, &screen) << "the outermost ancestor is handed back";
    Container other;
    other.ymax = 99;
    desktop = &other;
    event.DesktopPosition(desktop, x, y);
    EXPECT_EQ(desktop, &other);
    EXPECT_EQ(y, -1);
    button.parent = nullptr;
    window.parent = nullptr;
}

TEST(SizeSpecTest, DefaultsAndSetters) {
    SizeSpec spec;
    EXPECT_FALSE(spec.IsDefined());
    EXPECT_EQ(spec.hstretch, FillAmount);
    EXPECT_EQ(spec.vshrink, FillAmount);
    EXPECT_EQ(spec.hunits, 1);
    EXPECT_EQ(spec.aspect, 0);

    spec.SetSquare(10);
    EXPECT_EQ(spec.width, 10);
    EXPECT_EQ(spec.height, 10);
    EXPECT_EQ(spec.aspect, 1);
    EXPECT_EQ(spec.hstretch + spec.vstretch + spec.hshrink + spec.vshrink, 0);

    spec.SetAllowances(1, 2, 3, 4);
    EXPECT_EQ(spec.hshrink, 1);
    EXPECT_EQ(spec.hstretch, 2);
    EXPECT_EQ(spec.vshrink, 3);
    EXPECT_EQ(spec.vstretch, 4);
    spec.SetRect(30, 0);
    EXPECT_TRUE(spec.IsDefined()) << "only the width decides";
    EXPECT_EQ(spec.hstretch, 0);
    EXPECT_EQ(spec.aspect, 1) << "SetRect leaves the aspect alone";
    spec.Clear();
    EXPECT_FALSE(spec.IsDefined());
    EXPECT_EQ(spec.height, 0);
}

}  // namespace
