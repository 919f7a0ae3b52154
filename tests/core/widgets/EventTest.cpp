// Events and size specs as values: copying keeps each event's text in its own
// buffer, the pointer's Desktop position, and the size sizeSpec setters.
#include <gtest/gtest.h>

#include <memory>

#include "core/Container.h"
#include "core/Event.h"
#include "core/SizeSpec.h"

namespace {

TEST(EventTest, ACopyKeepsItsOwnTextAndSharesAForeignOne) {
    // On the heap so that it can be destroyed before the copy's text is read.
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

    // Text outside the event's own buffer is shared by pointer, not copied, so it must live as
    // long as any event that refers to it.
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
    // The links are set by hand to form button, window, screen. The search for the outermost
    // ancestor ends at the screen, which has no parent.
    window.parent = &screen;
    button.parent = &window;
    Event event;
    event.target = &button;
    event.screenX = 25;
    event.screenY = 100;
    std::int16_t x = 0, y = 0;
    event.DesktopPosition(x, y);
    EXPECT_EQ(x, 25);
    // The row is the ymax of the outermost ancestor less screenY: 767 - 100 = 667.
    EXPECT_EQ(y, 667);

    // The desktop argument works both ways: null asks for the ancestor to be found and returned, a
    // widget passed in is used as it is.
    Widget* desktop = nullptr;
    event.DesktopPosition(desktop, x, y);
    EXPECT_EQ(desktop, &screen) << "the outermost ancestor is handed back";
    Container other;
    other.ymax = 99;
    desktop = &other;
    event.DesktopPosition(desktop, x, y);
    EXPECT_EQ(desktop, &other);
    // 99 - 100 = -1: a point below the given desktop is not clamped to its edge.
    EXPECT_EQ(y, -1);
    // Links made by hand are undone by hand before the widgets are destroyed.
    button.parent = nullptr;
    window.parent = nullptr;
}

TEST(SizeSpecTest, DefaultsAndSetters) {
    SizeSpec sizeSpec;
    EXPECT_FALSE(sizeSpec.IsDefined());
    EXPECT_EQ(sizeSpec.hstretch, FillAmount);
    EXPECT_EQ(sizeSpec.vshrink, FillAmount);
    EXPECT_EQ(sizeSpec.hunits, 1);
    EXPECT_EQ(sizeSpec.aspect, 0);

    sizeSpec.SetSquare(10);
    EXPECT_EQ(sizeSpec.width, 10);
    EXPECT_EQ(sizeSpec.height, 10);
    EXPECT_EQ(sizeSpec.aspect, 1);
    // A square is rigid: the fill amounts a fresh spec starts with are gone.
    EXPECT_EQ(sizeSpec.hstretch + sizeSpec.vstretch + sizeSpec.hshrink + sizeSpec.vshrink, 0);

    // The order is horizontal before vertical, and shrink before stretch within each.
    sizeSpec.SetAllowances(1, 2, 3, 4);
    EXPECT_EQ(sizeSpec.hshrink, 1);
    EXPECT_EQ(sizeSpec.hstretch, 2);
    EXPECT_EQ(sizeSpec.vshrink, 3);
    EXPECT_EQ(sizeSpec.vstretch, 4);
    // Also drops the stretch of 2 set above, so allowances have to be set after the size, not
    // before it.
    sizeSpec.SetRect(30, 0);
    EXPECT_TRUE(sizeSpec.IsDefined()) << "only the width decides";
    EXPECT_EQ(sizeSpec.hstretch, 0);
    EXPECT_EQ(sizeSpec.aspect, 1) << "SetRect leaves the aspect alone";
    sizeSpec.Clear();
    EXPECT_FALSE(sizeSpec.IsDefined());
    EXPECT_EQ(sizeSpec.height, 0);
}

}  // namespace
