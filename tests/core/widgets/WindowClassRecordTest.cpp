// Window classes of widgets: the shared child class, a distinct short class
// per top-level window, the styles by kind, the titles, the icon planes and
// the icon made from a widget's icon bitmap and mask.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/Widget.h"
#include "graphics/Bitmap.h"
#include "shell/WindowClassRecord.h"
#include "windows.h"

namespace {

TEST(WindowClassRecordTest, TopLevelWidgetsGetDistinctShortClassesAndChildrenShareOne) {
    // A widget whose kind was not set counts as a child and uses the shared class name.
    Widget child, first, second;
    EXPECT_STREQ(child.windowClass->ClassNameFor(), "QKChild");
    first.SetTopLevelKind(Main);
    second.SetTopLevelKind(Floating);
    const std::string a = first.windowClass->ClassNameFor();
    const std::string b = second.windowClass->ClassNameFor();
    EXPECT_NE(a, b);
    for (const std::string& name : {a, b}) {
        EXPECT_GE(name.size(), 1u);
        EXPECT_LE(name.size(), 8u);
        EXPECT_EQ(name.find_first_not_of("0123456789ABCDEF"), std::string::npos) << name;
        // CreateWindow fails for an unknown class, so a window here shows that asking for the name
        // also registered the class.
        HWND window = CreateWindow(name.c_str(), "", WS_POPUP, 0, 0, 5, 5, HWND(), HMENU(),
                                   HINSTANCE(), nullptr);
        EXPECT_TRUE(window) << name << " is registered";
        // Destroyed before unregistering, which would fail while a window of the class exists.
        DestroyWindow(window);
        UnregisterClass(name.c_str(), HINSTANCE());
    }
    EXPECT_EQ(first.windowClass->IconHandle(), HICON())
        << "without an icon bitmap and mask: the shared icon, not kept";
}

// Grouped and Main windows get the full overlapped frame, and the other top-level kinds are plain
// popups. The row with 42 shows that an unknown kind falls back to a popup as well.
TEST(WindowClassRecordTest, StylesFollowTheKind) {
    const struct {
        std::int16_t kind;
        DWORD style;
    } cases[] = {
        {NotTopLevel, WS_CHILD},
        {Floating, WS_POPUP},
        {Dependent, WS_POPUP},
        {Grouped, WS_OVERLAPPEDWINDOW},
        {Main, WS_OVERLAPPEDWINDOW},
        {Icon, WS_POPUP},
        {42, WS_POPUP},
    };
    for (const auto& c : cases) {
        Widget widget;
        widget.SetTopLevelKind(c.kind);
        // The two clipping styles are added whatever the kind, so siblings and children are not
        // painted over.
        EXPECT_EQ(widget.windowClass->WindowStyle(), c.style | WS_CLIPSIBLINGS | WS_CLIPCHILDREN)
            << "kind " << c.kind;
    }
}

// A title that was set wins over the widget's instance name. With neither, the mapped root would
// be asked, and without one the result is null, which callers must expect.
TEST(WindowClassRecordTest, TheTitleFallsBackToTheInstanceNames) {
    Widget named("named");
    EXPECT_STREQ(named.windowClass->WindowTitle(), "named");
    named.SetTitle("Title");
    EXPECT_STREQ(named.windowClass->WindowTitle(), "Title");
    Widget nameless;
    EXPECT_EQ(nameless.windowClass->WindowTitle(), nullptr) << "no mapped root to ask";
}

// One plane is 32 x 32 bits, or 128 bytes, so index 127 is the last byte. The AND plane copies the
// mask. The XOR plane is the inverse of bitmap | mask: 0xF0 | 0x3C is 0xFC, which gives 0x03.
TEST(WindowClassRecordTest, IconPlanesAreTheMaskAndTheInverseOfBitmapOrMask) {
    std::uint8_t bitmap[WindowClassRecord::iconPlaneBytes] = {};
    std::uint8_t mask[WindowClassRecord::iconPlaneBytes] = {};
    bitmap[0] = 0xF0;
    mask[0] = 0x3C;
    bitmap[127] = 0x01;
    std::uint8_t andPlane[WindowClassRecord::iconPlaneBytes];
    std::uint8_t xorPlane[WindowClassRecord::iconPlaneBytes];
    WindowClassRecord::MakeIconPlanes(bitmap, mask, andPlane, xorPlane);
    EXPECT_EQ(andPlane[0], 0x3C);
    EXPECT_EQ(xorPlane[0], 0x03);
    EXPECT_EQ(xorPlane[127], 0xFE);
    // Both inputs are zero here, so the inverse is all ones: untouched bytes do not stay 0.
    EXPECT_EQ(xorPlane[64], 0xFF);
    EXPECT_EQ(std::memcmp(andPlane, mask, sizeof mask), 0);
}

// Only a 32 x 32 bitmap with a 32 x 32 mask makes an icon of the class's own;
// anything else falls back to the shared one, which the record does not keep.
TEST(WindowClassRecordTest, AnIconBitmapAndMaskOfIconSizeMakeTheClassIcon) {
    const std::vector<std::uint8_t> bits(WindowClassRecord::iconPlaneBytes, 0x5A);
    Bitmap icon(bits.data(), 32, 32, 0, 0);
    Bitmap mask(bits.data(), 32, 32, 0, 0);
    // It can share the buffer because 16 x 16 bits need fewer bytes than the 32 x 32 plane.
    Bitmap small(bits.data(), 16, 16, 0, 0);
    const struct {
        const char* what;
        Bitmap* bitmap;
        Bitmap* mask;
        // Whether the record ends up with an icon handle of its own; with the shared icon its
        // handle stays null.
        bool own;
    } cases[] = {
        {"bitmap and mask", &icon, &mask, true}, {"no mask", &icon, nullptr, false},
        {"no bitmap", nullptr, &mask, false},    {"a small bitmap", &small, &mask, false},
        {"a small mask", &icon, &small, false},
    };
    for (const auto& c : cases) {
        Widget widget;
        widget.SetTopLevelKind(Main);
        widget.SetIconBitmap(c.bitmap);
        widget.SetIconMask(c.mask);
        // The widget keeps what it was given even when the size is unfit; the size matters when
        // the icon is made, not when it is set.
        EXPECT_EQ(widget.GetIconBitmap(), c.bitmap) << c.what;
        EXPECT_EQ(widget.GetIconMask(), c.mask) << c.what;
        const std::string name = widget.windowClass->ClassNameFor();
        EXPECT_EQ(widget.windowClass->IconHandle() != HICON(), c.own) << c.what;
        // Each round registers a new class, which is removed here so that none pile up.
        UnregisterClass(name.c_str(), HINSTANCE());
    }
}

}  // namespace
