// The screen text through blits: a scroll of several text lines by one line,
// straight within a store or through a memory bitmap and back, in a window
// whose visible region is cut by child windows, keeps every character whose
// pixels mostly landed; covered text is forgotten, text the copy did not
// reach stays.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gdi/Framebuffer.h"
#include "kernel/Clock.h"
#include "support/PlainWindow.h"
#include "user/User.h"
#include "windows.h"

namespace {

using testsupport::PlainWindow;
using testsupport::Pump;

using platform::Framebuffer;
using platform::Region;

constexpr int pitch = 20;       // rows from one text line to the next
constexpr int lineCount = 6;    // "line0" at row 1 to "line5" at row 101
constexpr int scrolled = 100;   // rows the scroll writes: 0 to 99, read from 20 to 119
constexpr int textWidth = 120;  // columns the scroll covers; "side" lies beyond

// The runs as "text@top", top to bottom, then left to right.
std::vector<std::string> Runs(const Framebuffer& s) {
    std::vector<platform::TextRun> runs = s.TextRuns();
    std::sort(runs.begin(), runs.end(), [](const auto& a, const auto& b) {
        return a.box.top != b.box.top ? a.box.top < b.box.top : a.box.left < b.box.left;
    });
    std::vector<std::string> out;
    for (const auto& r : runs) {
        out.push_back(r.text + "@" + std::to_string(r.box.top));
    }
    return out;
}

void DrawLines(HDC dc) {
    SelectObject(dc, GetStockObject(ANSI_FIXED_FONT));
    for (int i = 0; i < lineCount; ++i) {
        std::string text = "line" + std::to_string(i);
        TextOut(dc, 0, i * pitch + 1, text.c_str(), static_cast<INT>(text.size()));
    }
    TextOut(dc, 140, 21, "side", 4);
}

// How the scroll is done.
enum class Way {
    Direct,      // one SRCCOPY within the store
    Bitmap,      // into a colour memory bitmap and back, as the toolkit's copies go
    Invert,      // SRCINVERT within the store: pixels change, text goes nowhere
    Monochrome,  // into a monochrome bitmap and back: the text's colours are gone
};

void Scroll(HDC dc, Way way) {
    if (way == Way::Direct || way == Way::Invert) {
        BitBlt(dc, 0, 0, textWidth, scrolled, dc, 0, pitch,
               way == Way::Direct ? SRCCOPY : SRCINVERT);
        return;
    }
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bits = way == Way::Bitmap ? CreateCompatibleBitmap(dc, textWidth, scrolled)
                                      : CreateBitmap(textWidth, scrolled, 1, 1, nullptr);
    HGDIOBJ old = SelectObject(memory, bits);
    BitBlt(memory, 0, 0, textWidth, scrolled, dc, 0, pitch, SRCCOPY);
    BitBlt(dc, 0, 0, textWidth, scrolled, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteObject(bits);
    DeleteDC(memory);
}

TEST(BlitText, ScrollingByOneLineKeepsTheLinesThatLandWhole) {
    using Lines = std::vector<std::string>;
    const Lines moved{"line1@1",  "line2@21", "side@21",  "line3@41",
                      "line4@61", "line5@81", "line5@101"};
    struct Case {
        const char* what;
        Way way;
        std::vector<Region::Box> children;  // holes in the visible region
        Lines expected;
    };
    const std::vector<Case> cases{
        {"one clip box", Way::Direct, {}, moved},
        {"a child beside the text cuts the clip in two", Way::Direct, {{100, 0, 110, 120}}, moved},
        {"a child above and one below the text",
         Way::Direct,
         {{60, 0, 90, 10}, {60, 110, 90, 120}},
         moved},
        {"through a memory bitmap", Way::Bitmap, {{100, 0, 110, 120}}, moved},
        // line3 lands on rows 41 to 54 with five of them under the child:
        // its characters are still mostly seen, and the line that was there
        // is mostly painted over.
        {"a child where one line lands", Way::Direct, {{20, 45, 50, 50}}, moved},
        {"through a bitmap where one line lands", Way::Bitmap, {{20, 45, 50, 50}}, moved},
        {"another raster operation", Way::Invert, {{100, 0, 110, 120}}, {"side@21", "line5@101"}},
        {"through a monochrome bitmap", Way::Monochrome, {}, {"side@21", "line5@101"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Framebuffer store(200, 120, 0xFFFFFF);
        Region visible(Region::Box{0, 0, 200, 120});
        for (const Region::Box& child : c.children) {
            visible.Subtract(child);
        }
        HDC dc = platform::CreateWindowDC(&store, POINT{0, 0}, visible);
        ASSERT_TRUE(dc);
        DrawLines(dc);
        TEXTMETRIC tm{};
        GetTextMetrics(dc, &tm);
        ASSERT_LE(tm.tmHeight, pitch - 2) << "the lines must not touch for these cases";
        Scroll(dc, c.way);
        EXPECT_EQ(Runs(store), c.expected);
        platform::ReleaseWindowDC(dc);
    }
}

TEST(BlitText, TextFollowsPixelsOffTheSourceAndBackOntoOtherStores) {
    // A run copied in part brings the characters copied; copied whole, it
    // replaces them in the other store, and the source keeps its own.
    Framebuffer from(100, 40, 0xFFFFFF);
    Framebuffer to(100, 40, 0xFFFFFF);
    Region all(Region::Box{0, 0, 100, 40});
    HDC a = platform::CreateWindowDC(&from, POINT{0, 0}, all);
    HDC b = platform::CreateWindowDC(&to, POINT{0, 0}, all);
    SelectObject(a, GetStockObject(ANSI_FIXED_FONT));
    TextOut(a, 0, 0, "whole", 5);
    TextOut(a, 0, 20, "cut in two", 10);
    const INT cut = static_cast<INT>(LOWORD(GetTextExtent(a, "cut", 3)));
    BitBlt(b, 10, 0, cut, 40, a, 0, 0, SRCCOPY);
    EXPECT_EQ(Runs(to), (std::vector<std::string>{"who@0", "cut@20"}))
        << "the characters the copied columns hold";
    BitBlt(b, 0, 0, 100, 40, a, 0, 0, SRCCOPY);
    EXPECT_EQ(Runs(to), (std::vector<std::string>{"whole@0", "cut in two@20"}));
    EXPECT_EQ(Runs(from), (std::vector<std::string>{"whole@0", "cut in two@20"}));
    platform::ReleaseWindowDC(a);
    platform::ReleaseWindowDC(b);
}

TEST(BlitText, AWindowWithChildrenScrolledByOneLineShowsAllItsLines) {
    UseVirtualClock(true);
    HWND top = PlainWindow("ScrollText", "scroll", WS_POPUP | WS_CLIPCHILDREN, 200, 120);
    ASSERT_TRUE(top);
    // A bar at the right and a strip at the bottom, as a list and its scroller.
    for (RECT r : {RECT{150, 0, 170, 120}, RECT{0, 110, 200, 120}}) {
        CreateWindow("ScrollText", "", WS_CHILD | WS_VISIBLE, r.left, r.top, r.right - r.left,
                     r.bottom - r.top, top, HMENU(), HINSTANCE(), nullptr);
    }
    Pump();
    HDC dc = GetDC(top);
    SelectObject(dc, GetStockObject(ANSI_FIXED_FONT));
    for (int i = 0; i < 5; ++i) {
        std::string text = "line" + std::to_string(i);
        TextOut(dc, 0, i * pitch + 1, text.c_str(), static_cast<INT>(text.size()));
    }
    BitBlt(dc, 0, 0, 200, 80, dc, 0, pitch, SRCCOPY);
    RECT exposed{0, 80, 200, 100};
    FillRect(dc, &exposed, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    TextOut(dc, 0, 81, "line5", 5);
    ReleaseDC(top, dc);
    EXPECT_EQ(platform::user::ScreenText(), "== scroll\nline1\nline2\nline3\nline4\nline5\n");
    DestroyWindow(top);
    Pump();
}

}  // namespace
