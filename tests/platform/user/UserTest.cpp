// USER in-process: messages sent inside the calls that cause them, the order
// and filters of the queues, key translation, routing with capture, hit
// testing through hidden and overlapping windows, clipping and compositing,
// the frame's moving, sizing and minimizing, and stale handles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/Clock.h"
#include "support/PlainWindow.h"
#include "user/User.h"
#include "windows.h"

namespace {

using platform::Region;
using platform::user::InjectButton;
using platform::user::InjectKey;
using platform::user::InjectPointer;

std::vector<std::string> sent;  // "WM_x name" of every logged message sent to a procedure

std::string Name(UINT m) {
    switch (m) {
        case WM_CREATE:
            return "WM_CREATE";
        case WM_SIZE:
            return "WM_SIZE";
        case WM_MOVE:
            return "WM_MOVE";
        case WM_SHOWWINDOW:
            return "WM_SHOWWINDOW";
        case WM_DESTROY:
            return "WM_DESTROY";
        case WM_ACTIVATE:
            return "WM_ACTIVATE";
        case WM_SETFOCUS:
            return "WM_SETFOCUS";
        case WM_KILLFOCUS:
            return "WM_KILLFOCUS";
        case WM_ERASEBKGND:
            return "WM_ERASEBKGND";
        default:
            // An empty name means the message is not logged, so the tests compare lists without
            // messages they do not care about.
            return "";
    }
}

// Paints the client area in the class colour; destroys itself on WM_USER + 5.
LRESULT Procedure(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    std::string n = Name(m);
    if (!n.empty()) {
        // Logged before the message is handled, so a message whose handling sends others stands
        // ahead of them in the list.
        sent.push_back(n);
    }
    if (m == WM_USER + 5) {
        // The handle is stale once this returns, so the procedure leaves at once and does not pass
        // the message on.
        DestroyWindow(w);
        return 0;
    }
    return testsupport::Plain(w, m, wp, lp);
}

// Destroys its own window when its size changes, from inside MoveWindow.
LRESULT SelfDestroying(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    // The low word of WM_SIZE's lParam is the new client width. A width of 77 is the trigger, so
    // the window survives its creation at width 10 and goes only when a test moves it to 77.
    if (m == WM_SIZE && LOWORD(static_cast<DWORD>(lp)) == 77) {
        DestroyWindow(w);
        return 0;
    }
    return Procedure(w, m, wp, lp);
}

// When the name is already registered, the first registration stays in force with its colour and
// procedure; calling again with other values changes nothing. The two style bits make a change of
// width or height repaint the whole client area.
void RegisterOnce(const char* name, COLORREF color, WNDPROC proc = Procedure) {
    WNDCLASS c{};
    c.style = CS_HREDRAW | CS_VREDRAW;
    c.lpfnWndProc = proc;
    c.hbrBackground = CreateSolidBrush(color);
    c.lpszClassName = name;
    RegisterClass(&c);  // a second registration fails, which is fine
}

constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF green = RGB(0, 255, 0);
constexpr COLORREF blue = RGB(0, 0, 255);

class UserTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Time stands still unless a test advances it. Timers then fall due, and clicks count as
        // close together, the same way on a fast and a slow machine.
        UseVirtualClock(true);
        RegisterOnce("Red", red);
        RegisterOnce("Green", green);
        RegisterOnce("Blue", blue);
        RegisterOnce("Selfish", red, SelfDestroying);
        sent.clear();
    }
    void TearDown() override {
        // Some of these handles are stale already because the test destroyed the window;
        // DestroyWindow then returns false and nothing happens. Children are not listed, since
        // they go with their parents.
        for (HWND w : made) {
            DestroyWindow(w);
        }
        // Capture and the button's state belong to USER and not to a window, so a test that
        // stopped halfway could leave them set for the next one. The second Drain takes whatever
        // the released button put in the queue.
        ReleaseCapture();
        Drain();
        InjectButton(0, false);
        Drain();
    }
    HWND Top(const char* cls, int x, int y, int w, int h, DWORD style = WS_POPUP) {
        // WS_VISIBLE is added, so the window is shown, and made active, before this returns. The
        // class name doubles as the title.
        HWND hwnd = CreateWindow(cls, cls, style | WS_VISIBLE, x, y, w, h, HWND(), HMENU(),
                                 HINSTANCE(), nullptr);
        made.push_back(hwnd);
        return hwnd;
    }
    HWND Child(const char* cls, HWND parent, int x, int y, int w, int h, DWORD style = 0) {
        // Not remembered in made: the child is destroyed with its parent. Coordinates are those of
        // the parent's client area.
        return CreateWindow(cls, "", WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent, HMENU(),
                            HINSTANCE(), nullptr);
    }
    // Reads and dispatches everything there is; returns what was read.
    std::vector<MSG> Drain() {
        std::vector<MSG> got;
        MSG m;
        // Dispatching is what ends the loop: a window keeps yielding WM_PAINT until its procedure
        // has painted it. Messages sent directly to a procedure do not show up in the result; they
        // are found in sent.
        while (PeekMessage(&m, HWND(), 0, 0, PM_REMOVE)) {
            got.push_back(m);
            DispatchMessage(&m);
        }
        return got;
    }
    // The pixel of the composed screen as 0xRRGGBB, which is not the byte order of a COLORREF.
    std::uint32_t ScreenPixel(int x, int y) { return platform::user::ScreenPicture()->Pixel(x, y); }
    std::vector<HWND> made;
};

// A COLORREF keeps red in its lowest byte, the screen's pixels keep it in the third. RGB(255, 0,
// 0) is 0x0000FF as a COLORREF and becomes 0xFF0000 here.
std::uint32_t Rgb(COLORREF c) {
    return (static_cast<std::uint32_t>(GetRValue(c)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}

TEST_F(UserTest, CreationAndMoveWindowSendTheirMessagesBeforeReturning) {
    HWND top = Top("Red", 10, 10, 200, 100);
    // Checked before any message is read, so these can only have been sent from inside
    // CreateWindow. Showing the window may add more behind them, so only the first three are
    // compared.
    EXPECT_EQ(sent[0], "WM_CREATE");
    EXPECT_EQ(sent[1], "WM_SIZE");
    EXPECT_EQ(sent[2], "WM_MOVE");
    HWND child = Child("Green", top, 0, 0, 50, 50);
    // Clears away what creation left in the queue, so the peek in the loop sees only what
    // MoveWindow might have posted.
    Drain();
    struct Case {
        int x, y, w, h;
        std::vector<std::string> expected;
    };
    // The rows build on one another: each starts from the place and size the row before it left.
    // The third changes only the width, from 60 to 70, and the last repeats the third and so sends
    // nothing.
    const Case cases[] = {
        {5, 5, 60, 40, {"WM_MOVE", "WM_SIZE"}},
        {9, 9, 60, 40, {"WM_MOVE"}},  // same size: no WM_SIZE
        {9, 9, 70, 40, {"WM_SIZE"}},  // same place: no WM_MOVE
        {9, 9, 70, 40, {}},
    };
    for (const Case& c : cases) {
        sent.clear();
        EXPECT_TRUE(MoveWindow(child, c.x, c.y, c.w, c.h, TRUE));
        EXPECT_EQ(sent, c.expected) << c.x << "," << c.y << " " << c.w << "x" << c.h;
        MSG m;
        EXPECT_FALSE(PeekMessage(&m, child, WM_MOVE, WM_SIZE, PM_NOREMOVE)) << "nothing posted";
    }
}

TEST_F(UserTest, QueueGivesPostedThenInputThenPaintThenTimer) {
    HWND w = Top("Red", 100, 100, 100, 100);
    Drain();
    // The four sources are set up in the reverse of the order they should be read in, so a queue
    // that simply kept the order of arrival would fail. The timer's 5 milliseconds have passed
    // once the clock moves on by 10, and as the clock then stands still it fires just once.
    SetTimer(w, 3, 5, nullptr);
    AdvanceVirtualClock(10);
    InvalidateRect(w, nullptr, TRUE);
    InjectPointer(150, 150);
    PostMessage(w, WM_USER, 1, 2);
    std::vector<UINT> order;
    for (MSG m : Drain()) {
        order.push_back(m.message);
    }
    // Stopped before the check, so that a failure leaves no timer running.
    KillTimer(w, 3);
    EXPECT_EQ(order, (std::vector<UINT>{WM_USER, WM_MOUSEMOVE, WM_PAINT, WM_TIMER}));
}

TEST_F(UserTest, PeekMessageFiltersByWindowAndRange) {
    HWND a = Top("Red", 0, 0, 50, 50);
    HWND b = Top("Green", 60, 0, 50, 50);
    Drain();
    PostMessage(a, WM_USER, 0, 0);
    PostMessage(b, WM_USER + 1, 0, 0);
    PostMessage(a, WM_USER + 2, 0, 0);
    MSG m;
    // The message for b is found although one for a was posted earlier, and PM_NOREMOVE leaves it
    // in place for the last check.
    ASSERT_TRUE(PeekMessage(&m, b, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(m.message, WM_USER + 1);
    ASSERT_TRUE(PeekMessage(&m, HWND(), WM_USER + 2, WM_USER + 9, PM_REMOVE));
    EXPECT_EQ(m.message, WM_USER + 2);
    // What is left for a is WM_USER, below the range; WM_USER + 1 is in the range but belongs to
    // b. Both filters must hold at once.
    EXPECT_FALSE(PeekMessage(&m, a, WM_USER + 1, WM_USER + 2, PM_REMOVE));
    std::vector<UINT> rest;
    for (MSG x : Drain()) {
        rest.push_back(x.message);
    }
    // Taking a message out of the middle has not disturbed the order of the others.
    EXPECT_EQ(rest, (std::vector<UINT>{WM_USER, WM_USER + 1}));
}

TEST_F(UserTest, ConsecutivePointerMovesCoalesce) {
    HWND w = Top("Red", 200, 200, 100, 100);
    Drain();
    InjectPointer(210, 210);
    InjectPointer(220, 220);
    InjectButton(0, true);
    InjectPointer(230, 230);
    InjectPointer(240, 245);
    std::vector<std::string> got;
    for (MSG m : Drain()) {
        if (m.hwnd == w && m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST) {
            got.push_back(std::to_string(m.message) + "@" +
                          std::to_string(LOWORD(static_cast<DWORD>(m.lParam))) + "," +
                          std::to_string(HIWORD(static_cast<DWORD>(m.lParam))));
        }
    }
    // 512 is WM_MOUSEMOVE and 513 WM_LBUTTONDOWN. The move to 210 is replaced by the one to 220,
    // which is 20 in a window at 200. The button press stands between the pairs, so the later
    // moves merge with each other but not with the earlier ones: they end at 240,245, which is
    // 40,45.
    EXPECT_EQ(got, (std::vector<std::string>{"512@20,20", "513@20,20", "512@40,45"}));
}

TEST_F(UserTest, FullQueueRefusesAndKeepsWhatItHolds) {
    HWND w = Top("Red", 0, 0, 10, 10);
    Drain();
    ASSERT_TRUE(SetMessageQueue(10));
    int posted = 0;
    // The count goes into wParam, so the messages can be told apart when read back. The bound of
    // 1000 ends the loop should the queue never refuse.
    while (PostMessage(w, WM_USER, static_cast<WPARAM>(posted), 0) && posted < 1000) {
        ++posted;
    }
    EXPECT_EQ(posted, 10);
    std::vector<WPARAM> back;
    for (MSG m : Drain()) {
        back.push_back(m.wParam);
    }
    EXPECT_EQ(back, (std::vector<WPARAM>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // The refusal was for want of room only: with the queue read empty, posting works again.
    EXPECT_TRUE(PostMessage(w, WM_USER, 0, 0));
    Drain();
}

TEST_F(UserTest, TranslateMessageMakesUsCharacters) {
    HWND w = Top("Red", 0, 0, 50, 50);
    SetFocus(w);
    Drain();
    struct Case {
        int vk;
        bool shift, control;
        int expected;  // -1: no WM_CHAR
    };
    // Control with a letter gives the letter's place in the alphabet, with or without Shift: X is
    // 24, Z is 26. Control with Backspace gives 127 instead of 8. Arrows, function keys and Delete
    // give no character at all.
    const Case cases[] = {
        {'A', false, false, 'a'},       {'A', true, false, 'A'},
        {'X', false, true, 24},         {'A', false, true, 1},
        {'Z', true, true, 26},          {'1', true, false, '!'},
        {'7', false, false, '7'},       {VK_OEM_1, true, false, ':'},
        {VK_OEM_7, false, false, '\''}, {VK_RETURN, false, false, 13},
        {VK_TAB, false, false, 9},      {VK_BACK, false, false, 8},
        {VK_BACK, false, true, 127},    {VK_ESCAPE, false, false, 27},
        {VK_SPACE, false, false, ' '},  {VK_LEFT, false, false, -1},
        {VK_F1, false, false, -1},      {VK_DELETE, false, false, -1},
    };
    for (const Case& c : cases) {
        if (c.control) {
            // Modifiers go down before the key and come up after it. All of that is queued before
            // anything is read, so by the time TranslateMessage runs the modifiers are already up
            // again. The right character comes out only if translation uses the key state that
            // belongs to the message and not the latest one.
            InjectKey(VK_CONTROL, true);
        }
        if (c.shift) {
            InjectKey(VK_SHIFT, true);
        }
        InjectKey(c.vk, true);
        InjectKey(c.vk, false);
        if (c.shift) {
            InjectKey(VK_SHIFT, false);
        }
        if (c.control) {
            InjectKey(VK_CONTROL, false);
        }
        std::vector<int> chars;
        MSG m;
        while (PeekMessage(&m, HWND(), 0, 0, PM_REMOVE)) {
            // The character is posted to the queue, so a later turn of this same loop reads it.
            // Nothing is dispatched, as the procedure's reaction does not matter here.
            TranslateMessage(&m);
            if (m.message == WM_CHAR) {
                EXPECT_EQ(m.hwnd, w);
                chars.push_back(m.wParam);
            }
        }
        std::vector<int> expected;
        // With no character expected the list stays empty, so a stray WM_CHAR fails the case as
        // surely as a wrong one.
        if (c.expected >= 0) {
            expected.push_back(c.expected);
        }
        EXPECT_EQ(chars, expected)
            << "vk " << c.vk << " shift " << c.shift << " ctrl " << c.control;
    }
}

// A key without a virtual key carries a code point: one code page 1252
// holds comes as its WM_CHAR, any other as WM_UNICHAR with the code point;
// with Control held neither, and with Alt no WM_UNICHAR (there is no system
// form). U+FFFD is no character of 1252, though 1252's undefined bytes read
// as it.
TEST_F(UserTest, TranslateMessageMakesUnicharBeyondCp1252) {
    HWND w = Top("Red", 0, 0, 50, 50);
    SetFocus(w);
    Drain();
    struct Case {
        char32_t character;
        int held;  // VK_CONTROL, VK_MENU or 0
        UINT message;
        // The code point travels in lParam because it may need more than 16 bits, as 0x1F600 does.
        long value;  // WM_CHAR's wParam, WM_UNICHAR's lParam
    };
    // The euro sign U+20AC is byte 80 in 1252 and U+0153 is byte 9C, so both come as WM_CHAR with
    // the byte and not the code point. A message of 0 means that nothing at all may arrive.
    const Case cases[] = {
        {0xE9, 0, WM_CHAR, 0xE9},        {0x20AC, 0, WM_CHAR, 0x80},
        {0x153, 0, WM_CHAR, 0x9C},       {0x416, 0, WM_UNICHAR, 0x416},
        {0x3B1, 0, WM_UNICHAR, 0x3B1},   {0x1F600, 0, WM_UNICHAR, 0x1F600},
        {0xFFFD, 0, WM_UNICHAR, 0xFFFD}, {0x416, VK_CONTROL, 0, 0},
        {0x416, VK_MENU, 0, 0},
    };
    for (const Case& c : cases) {
        if (c.held != 0) {
            InjectKey(c.held, true);
        }
        // The virtual key is 0, and the character is given for the release as well as the press;
        // only one message may come of the pair.
        InjectKey(0, true, c.character);
        InjectKey(0, false, c.character);
        if (c.held != 0) {
            InjectKey(c.held, false);
        }
        std::vector<std::pair<UINT, long>> got;
        MSG m;
        while (PeekMessage(&m, HWND(), 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            // WM_SYSCHAR is gathered too, so the row with Alt held also shows that no system
            // character was made in place of the WM_UNICHAR.
            if (m.message == WM_CHAR || m.message == WM_SYSCHAR) {
                got.emplace_back(m.message, static_cast<long>(m.wParam));
            } else if (m.message == WM_UNICHAR) {
                EXPECT_EQ(m.hwnd, w);
                EXPECT_EQ(m.wParam, 0);
                got.emplace_back(m.message, static_cast<long>(m.lParam));
            }
        }
        std::vector<std::pair<UINT, long>> expected;
        if (c.message != 0) {
            expected.emplace_back(c.message, c.value);
        }
        EXPECT_EQ(got, expected) << "U+" << std::hex << static_cast<unsigned long>(c.character)
                                 << " held " << c.held;
    }
}

TEST_F(UserTest, CaptureTakesThePointerFromEveryOtherWindow) {
    HWND a = Top("Red", 0, 300, 100, 100);
    HWND b = Top("Green", 300, 300, 100, 100);
    Drain();
    SetCapture(a);
    // The point lies over b, yet goes to a. In the coordinates of a, whose corner is at 0,300, it
    // is 350,10: far outside its width of 100, and passed on as it is, without being cut to the
    // window.
    InjectPointer(350, 310);
    std::vector<MSG> got = Drain();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.back().hwnd, a);
    EXPECT_EQ(static_cast<INT>(LOWORD(static_cast<DWORD>(got.back().lParam))), 350);
    EXPECT_EQ(static_cast<INT>(HIWORD(static_cast<DWORD>(got.back().lParam))), 10);
    ReleaseCapture();
    // Moved by one pixel to get a new message; without the capture the window under the pointer
    // gets it again.
    InjectPointer(351, 311);
    got = Drain();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.back().hwnd, b);
}

TEST_F(UserTest, WindowFromPointSkipsHiddenAndCoveredWindows) {
    HWND lower = Top("Red", 500, 0, 200, 200);
    HWND upper = Top("Green", 600, 100, 200, 200);
    HWND child = Child("Blue", lower, 10, 10, 50, 50);
    HWND hidden = Child("Blue", lower, 100, 10, 50, 50);
    ShowWindow(hidden, SW_HIDE);
    HWND grand = Child("Red", child, 5, 5, 10, 10);
    Drain();
    struct Case {
        int x, y;
        HWND expected;
    };
    // The lower window covers 500 to 700 by 0 to 200, and the upper one overlaps its corner from
    // 600,100. Point 516,16 is inside the child and also the grandchild at 515,15, so the deepest
    // window wins. Point 620,20 is over the hidden child, which is passed over in favour of its
    // parent. The last point is over no window and gives the desktop.
    const Case cases[] = {
        {540, 40, child}, {516, 16, grand},  {610, 110, upper},
        {620, 20, lower}, {650, 150, upper}, {1000, 700, GetDesktopWindow()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WindowFromPoint(POINT{static_cast<INT>(c.x), static_cast<INT>(c.y)}), c.expected)
            << c.x << "," << c.y;
    }
    BringWindowToTop(lower);
    // The same point gave the upper window before, so only the stacking has changed the answer.
    EXPECT_EQ(WindowFromPoint(POINT{650, 150}), lower);
    // Sent to the bottom, a window is found only where nothing covers it.
    EXPECT_TRUE(SetWindowPos(lower, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
    EXPECT_EQ(WindowFromPoint(POINT{650, 150}), upper);
    // The new child covers 530 to 580 by 30 to 80, so at 540,40 it overlaps the older one, which
    // starts at 510,10.
    HWND sibling = Child("Green", lower, 30, 30, 50, 50);
    Drain();
    EXPECT_EQ(WindowFromPoint(POINT{540, 40}), sibling) << "the newer sibling is on top";
    EXPECT_TRUE(SetWindowPos(sibling, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
    EXPECT_EQ(WindowFromPoint(POINT{540, 40}), child);
    EXPECT_FALSE(SetWindowPos(sibling, upper, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE))
        << "a window of another parent is no place in the stacking";
}

TEST_F(UserTest, ChildrenAndSiblingsClipDrawing) {
    HWND parent = Top("Red", 0, 500, 200, 100, WS_POPUP | WS_CLIPCHILDREN);
    HWND under = Child("Green", parent, 10, 10, 60, 60, WS_CLIPSIBLINGS);
    HWND over = Child("Blue", parent, 40, 40, 60, 50, WS_CLIPSIBLINGS);
    Drain();
    (void)over;
    // Paint the parent and the lower sibling all over, after the others.
    for (HWND w : {parent, under}) {
        HDC dc = GetDC(w);
        // Larger than either window on purpose: only clipping keeps the fill inside the window and
        // off the windows above it.
        RECT r{0, 0, 300, 300};
        HBRUSH b = CreateSolidBrush(RGB(1, 2, 3));
        FillRect(dc, &r, b);
        DeleteObject(b);
        ReleaseDC(w, dc);
    }
    // The parent's corner is at 0,500 on the screen. Point 15,515 is only in the lower sibling;
    // 50,550 is in both, as the lower one covers 10 to 70 and the upper one starts at 40. Each
    // fill has to leave the upper sibling's blue alone, the parent's through WS_CLIPCHILDREN and
    // the sibling's through WS_CLIPSIBLINGS.
    EXPECT_EQ(ScreenPixel(5, 505), 0x010203u) << "parent outside its children";
    EXPECT_EQ(ScreenPixel(15, 515), 0x010203u) << "lower sibling where it shows";
    EXPECT_EQ(ScreenPixel(50, 550), Rgb(blue)) << "the sibling above stays";
}

TEST_F(UserTest, HidingOrDestroyingATopLevelWindowUncoversTheDesktop) {
    // Taken from the screen before the windows exist. Despite its type the value is in the
    // screen's byte order, so it may be compared with ScreenPixel but not passed to a drawing
    // call.
    const COLORREF desktop = ScreenPixel(5, 700);
    HWND a = Top("Red", 0, 600, 100, 100);
    HWND b = Top("Green", 200, 600, 100, 100);
    Drain();
    ASSERT_EQ(ScreenPixel(50, 650), Rgb(red));
    ShowWindow(a, SW_HIDE);
    Drain();
    EXPECT_EQ(ScreenPixel(50, 650), desktop) << "hidden";
    DestroyWindow(b);
    Drain();
    EXPECT_EQ(ScreenPixel(250, 650), desktop) << "destroyed";
}

// The desktop gets a store only when something draws on it; what is drawn
// then shows wherever no window covers it, and the rest stays desktop colour.
TEST_F(UserTest, DrawingOnTheDesktopShowsWhereNoWindowCoversIt) {
    HWND over = Top("Green", 930, 30, 50, 50);
    Drain();
    EXPECT_EQ(ScreenPixel(905, 25), 0xC0C0C0u) << "nothing drawn yet";
    HDC dc = GetDC(GetDesktopWindow());
    ASSERT_TRUE(dc);
    // The rectangle spans 900 to 960 by 20 to 60, and the window starts at 930,30. So 905,25 is
    // drawn on and uncovered, 940,40 is drawn on but under the window, and 965,25 is outside both.
    RECT r{900, 20, 960, 60};
    HBRUSH b = CreateSolidBrush(RGB(1, 2, 3));
    FillRect(dc, &r, b);
    EXPECT_EQ(ScreenPixel(905, 25), 0x010203u) << "drawn on the desktop";
    EXPECT_EQ(ScreenPixel(940, 40), Rgb(green)) << "the window stays above";
    EXPECT_EQ(ScreenPixel(965, 25), 0xC0C0C0u) << "beside the drawing";
    DestroyWindow(over);
    Drain();
    // The fill was made while the window lay over this point and still shows once it is gone, so
    // covered parts of the desktop are drawn too.
    EXPECT_EQ(ScreenPixel(940, 40), 0x010203u) << "uncovered";
    HBRUSH desktop = CreateSolidBrush(RGB(0xC0, 0xC0, 0xC0));
    // What is drawn on the desktop stays after the test, so it is painted back to the desktop
    // colour that other tests look for.
    FillRect(dc, &r, desktop);
    DeleteObject(desktop);
    DeleteObject(b);
    ReleaseDC(GetDesktopWindow(), dc);
}

// Top-level windows have stores of their own: they clip nothing of the
// desktop's, wherever they are and whatever their size.
TEST_F(UserTest, TopLevelWindowsDoNotClipDrawingOnTheDesktop) {
    HWND over = Top("Green", 600, 400, 200, 200);
    Drain();
    HDC dc = GetDC(GetDesktopWindow());
    ASSERT_TRUE(dc);
    // Far from the window and smaller than it. Clipping by a top-level window here, be it by its
    // place or by its size alone, would spoil the fill at 5,5.
    RECT r{0, 0, 40, 40};
    HBRUSH b = CreateSolidBrush(RGB(1, 2, 3));
    FillRect(dc, &r, b);
    EXPECT_EQ(ScreenPixel(5, 5), 0x010203u);
    HBRUSH desktop = CreateSolidBrush(RGB(0xC0, 0xC0, 0xC0));
    FillRect(dc, &r, desktop);
    DeleteObject(desktop);
    DeleteObject(b);
    ReleaseDC(GetDesktopWindow(), dc);
    DestroyWindow(over);
}

TEST_F(UserTest, ComposingOverlappingTopLevelWindowsNeedsNoRepaint) {
    HWND a = Top("Red", 300, 500, 100, 100);
    HWND b = Top("Green", 350, 550, 100, 100);
    Drain();
    EXPECT_EQ(ScreenPixel(375, 575), Rgb(green));
    EXPECT_EQ(ScreenPixel(310, 510), Rgb(red));
    BringWindowToTop(a);
    MSG m;
    // Each window's pixels are kept apart from the screen, so a change of stacking only composes
    // them anew: the shared point 375,575 turns red with no WM_PAINT waiting.
    EXPECT_FALSE(PeekMessage(&m, HWND(), WM_PAINT, WM_PAINT, PM_NOREMOVE));
    EXPECT_EQ(ScreenPixel(375, 575), Rgb(red));
    ShowWindow(a, SW_HIDE);
    // The window below shows again from its own pixels; nothing was dispatched in between.
    EXPECT_EQ(ScreenPixel(375, 575), Rgb(green));
    EXPECT_EQ(ScreenPixel(310, 510), 0xC0C0C0u) << "the desktop";
    (void)b;
}

// A scroll within a window reaches the display as a move of the screen's
// pixels where the window is on top and nothing changed since; otherwise
// as damage where the pixels landed. What the display had yet to show goes
// with the move.
struct ScreenMoveCase {
    const char* name;
    bool covered;     // another window over where the pixels land
    bool movedAfter;  // the window moves before the display takes the change
    bool isMove;
};

class ScreenMoves : public UserTest, public ::testing::WithParamInterface<ScreenMoveCase> {};

TEST_P(ScreenMoves, GoToTheDisplayWhereTheWindowIsOnTop) {
    const ScreenMoveCase& p = GetParam();
    HWND a = Top("Red", 100, 100, 200, 150);
    if (p.covered) {
        // Covers 250 to 350 by 200 to 300, so it lies over the lower right part of where the
        // scroll lands.
        Top("Green", 250, 200, 100, 100);
    }
    Drain();
    // Takes away the changes made by creating and painting the windows, so that the second call
    // returns only those of the scroll and what follows it.
    platform::user::TakeScreenChanges();
    HDC dc = GetDC(a);
    // Copies the top 140 rows of the window 10 rows down within the same window, as a program
    // scrolls. On the screen this is the box 100,100 to 300,240 moved by 0,10.
    BitBlt(dc, 0, 10, 200, 140, dc, 0, 0, SRCCOPY);
    ReleaseDC(a, dc);
    // The box is inside what the scroll moves. The display does not yet have these pixels right,
    // and moving its copy would carry the wrong ones along, so they must be sent for both places:
    // rows 100 to 105 and rows 110 to 115.
    platform::user::DamageScreen({100, 100, 110, 105});  // lost by the display meanwhile
    const int left = p.movedAfter ? 101 : 100;
    if (p.movedAfter) {
        // One pixel to the right is enough: the move recorded before it no longer describes where
        // the pixels are.
        MoveWindow(a, left, 100, 200, 150, FALSE);
    }
    platform::user::ScreenChanges changes = platform::user::TakeScreenChanges();
    // United into one region because the same area may be divided into boxes in more than one way.
    Region damage;
    for (const Region::Box& b : changes.damage) {
        damage.Unite(Region(b));
    }
    if (p.isMove) {
        ASSERT_EQ(changes.moves.size(), 1u);
        const platform::Framebuffer::Move& m = changes.moves[0];
        EXPECT_EQ(m.from.left, 100);
        EXPECT_EQ(m.from.top, 100);
        EXPECT_EQ(m.from.right, 300);
        EXPECT_EQ(m.from.bottom, 240);
        EXPECT_EQ(m.dx, 0);
        EXPECT_EQ(m.dy, 10);
        Region expected(Region::Box{100, 100, 110, 105});
        expected.Unite(Region(Region::Box{100, 110, 110, 115}));
        // Equality matters here: more damage would mean sending pixels that the move already takes
        // care of.
        EXPECT_TRUE(damage == expected) << "only the lost box, where it was and where it went";
    } else {
        EXPECT_TRUE(changes.moves.empty());
        Region landed(Region::Box{left, 110, left + 200, 250});
        // Taking the damage away from the landing area leaves nothing if all of it was covered.
        // Extra damage elsewhere is allowed.
        landed.Subtract(damage);
        EXPECT_TRUE(landed.IsEmpty()) << "all that the scroll wrote is damage";
    }
}

INSTANTIATE_TEST_SUITE_P(UserTest, ScreenMoves,
                         ::testing::Values(ScreenMoveCase{"OnTop", false, false, true},
                                           ScreenMoveCase{"Covered", true, false, false},
                                           ScreenMoveCase{"TreeChangedSince", false, true, false}),
                         [](const ::testing::TestParamInfo<ScreenMoveCase>& i) {
                             // The name becomes part of the test's name, so it may hold only
                             // letters, digits and underscores and must differ between cases.
                             return std::string(i.param.name);
                         });

TEST_F(UserTest, CaptionMovesFrameSizesBoxMinimizesDoubleClickRestores) {
    HWND w = Top("Red", 100, 100, 300, 200, WS_OVERLAPPEDWINDOW);
    Drain();
    RECT r;
    // Drag the caption by (+50, +30).
    InjectPointer(150, 110);
    // The press at 150,110 is in the caption, which lies below the 4 pixels of frame, from 104 to
    // 124. The pointer goes to 200,140 in two steps, and the window must follow the total and not
    // only the last step.
    InjectButton(0, true);
    InjectPointer(180, 130);
    InjectPointer(200, 140);
    InjectButton(0, false);
    Drain();
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 150);
    EXPECT_EQ(r.top, 130);
    EXPECT_EQ(r.right - r.left, 300);
    // Drag the bottom-right corner by (+20, +10).
    sent.clear();
    // The window now covers 150,130 to 450,330, so this is its last pixel, in the corner of the
    // frame.
    InjectPointer(449, 329);
    InjectButton(0, true);
    InjectPointer(469, 339);
    InjectButton(0, false);
    Drain();
    GetWindowRect(w, &r);
    EXPECT_EQ(r.right - r.left, 320);
    EXPECT_EQ(r.bottom - r.top, 210);
    EXPECT_NE(std::find(sent.begin(), sent.end(), "WM_SIZE"), sent.end());
    // The minimize box is the second box from the right of the caption.
    int boxX = r.right - 4 - 18 - 9, boxY = r.top + 12;
    InjectPointer(boxX, boxY);
    InjectButton(0, true);
    InjectButton(0, false);
    Drain();
    ASSERT_TRUE(IsIconic(w));
    GetWindowRect(w, &r);
    EXPECT_EQ(r.bottom, GetSystemMetrics(SM_CYSCREEN));
    for (int i = 0; i < 2; ++i) {
        // The rectangle is that of the minimized window. Two clicks at one point with the clock
        // standing still make a double click; both are injected before the queue is read.
        InjectPointer(r.left + 30, r.top + 10);
        InjectButton(0, true);
        InjectButton(0, false);
    }
    Drain();
    EXPECT_FALSE(IsIconic(w));
    GetWindowRect(w, &r);
    // The place and size from before minimizing are back: the drag's 150 and the enlarged width of
    // 320.
    EXPECT_EQ(r.left, 150);
    EXPECT_EQ(r.right - r.left, 320);
}

// A drag of the frame stops at the window's own size limits
// (CorvexSetSizeLimits, frame included), never below the system's minimum
// tracking size, the side not dragged staying put.
struct FrameLimitCase {
    const char* name;
    int limits[4];  // least width, height, greatest width, height; 0: none
    int press[2];
    int to[2];
    RECT expected;
};

class FrameLimits : public UserTest, public ::testing::WithParamInterface<FrameLimitCase> {};

TEST_P(FrameLimits, DragOfTheFrameStopsAtThem) {
    const FrameLimitCase& c = GetParam();
    HWND w = Top("Red", 100, 100, 200, 150, WS_OVERLAPPEDWINDOW);
    ASSERT_TRUE(CorvexSetSizeLimits(w, c.limits[0], c.limits[1], c.limits[2], c.limits[3]));
    Drain();
    // The window covers 100,100 to 300,250, so the presses at 299,249 and 100,100 are on its
    // corner pixels.
    InjectPointer(c.press[0], c.press[1]);
    InjectButton(0, true);
    InjectPointer(c.to[0], c.to[1]);
    InjectButton(0, false);
    Drain();
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, c.expected.left);
    EXPECT_EQ(r.top, c.expected.top);
    EXPECT_EQ(r.right, c.expected.right);
    EXPECT_EQ(r.bottom, c.expected.bottom);
}

// First case: pulling the corner in asks for 51 by 11 and stops at 150 by 120, so right and bottom
// are 250 and 220. Second: the width stops at 250, while the height has no limit and grows by the
// full 150, to 300. Third: the bottom right stays at 300,250, so the top left stops at 300 - 150
// and 250 - 120. Fourth: limits of 10 are below the system's 100 by 27, which therefore holds.
INSTANTIATE_TEST_SUITE_P(UserTest, FrameLimits,
                         ::testing::Values(FrameLimitCase{"CornerInStopsAtTheLeast",
                                                          {150, 120, 0, 0},
                                                          {299, 249},
                                                          {150, 110},
                                                          {100, 100, 250, 220}},
                                           FrameLimitCase{"CornerOutStopsAtTheGreatestWidth",
                                                          {0, 0, 250, 0},
                                                          {299, 249},
                                                          {449, 399},
                                                          {100, 100, 350, 400}},
                                           FrameLimitCase{"TopLeftInKeepsTheBottomRight",
                                                          {150, 120, 0, 0},
                                                          {100, 100},
                                                          {300, 300},
                                                          {150, 130, 300, 250}},
                                           FrameLimitCase{"LimitsBelowTheSystemsGiveTheSystems",
                                                          {10, 10, 0, 0},
                                                          {299, 249},
                                                          {110, 110},
                                                          {100, 100, 200, 127}}),
                         [](const ::testing::TestParamInfo<FrameLimitCase>& i) {
                             return std::string(i.param.name);
                         });

TEST_F(UserTest, SizeLimitsAreForTopLevelWindowsOnly) {
    HWND w = Top("Red", 0, 0, 100, 100);
    HWND child = Child("Green", w, 0, 0, 5, 5);
    EXPECT_FALSE(CorvexSetSizeLimits(child, 10, 10, 0, 0));
    EXPECT_FALSE(CorvexSetSizeLimits(GetDesktopWindow(), 10, 10, 0, 0));
    ASSERT_TRUE(DestroyWindow(w));
    EXPECT_FALSE(CorvexSetSizeLimits(w, 10, 10, 0, 0)) << "a stale handle";
}

// Shown maximized, a framed window covers the screen with its frame outside
// it, and is told so.
TEST_F(UserTest, ShownMaximizedCoversTheScreen) {
    // Created without WS_VISIBLE, which Top would add, because the first showing must be the
    // maximized one. It is put in made by hand so that TearDown destroys it.
    HWND w = CreateWindow("Red", "Red", WS_OVERLAPPEDWINDOW, 100, 100, 200, 150, HWND(), HMENU(),
                          HINSTANCE(), nullptr);
    made.push_back(w);
    sent.clear();
    ShowWindow(w, SW_SHOWMAXIMIZED);
    RECT r;
    GetWindowRect(w, &r);
    const INT frame = GetSystemMetrics(SM_CXFRAME);
    // The frame hangs over all four sides, so the window is wider and higher than the screen by
    // twice the frame and the frame itself is out of sight.
    EXPECT_EQ(r.left, -frame);
    EXPECT_EQ(r.top, -frame);
    EXPECT_EQ(r.right, GetSystemMetrics(SM_CXSCREEN) + frame);
    EXPECT_EQ(r.bottom, GetSystemMetrics(SM_CYSCREEN) + frame);
    EXPECT_TRUE(IsWindowVisible(w));
    EXPECT_EQ(GetActiveWindow(), w);
    EXPECT_NE(std::find(sent.begin(), sent.end(), "WM_SIZE"), sent.end());
}

TEST_F(UserTest, StaleHandlesFailCleanly) {
    HWND w = Top("Red", 0, 0, 10, 10);
    HWND child = Child("Green", w, 0, 0, 5, 5);
    EXPECT_FALSE(UnregisterClass("Red", HINSTANCE())) << "windows of the class remain";
    ASSERT_TRUE(DestroyWindow(w));
    char name[16];
    RECT r;
    // Only the parent was destroyed by hand; the child went with it, and its handle must fail in
    // the same way.
    for (HWND gone : {w, child}) {
        EXPECT_FALSE(IsWindow(gone));
        EXPECT_FALSE(DestroyWindow(gone));
        EXPECT_FALSE(MoveWindow(gone, 0, 0, 1, 1, TRUE));
        EXPECT_FALSE(PostMessage(gone, WM_USER, 0, 0));
        EXPECT_EQ(GetClassName(gone, name, sizeof name), 0);
        EXPECT_FALSE(GetWindowRect(gone, &r));
        EXPECT_EQ(SetTimer(gone, 1, 10, nullptr), 0);
        EXPECT_FALSE(GetDC(gone));
        EXPECT_EQ(SendMessage(gone, WM_USER, 0, 0), 0);
    }
    EXPECT_FALSE(DestroyWindow(GetDesktopWindow()));
    HWND again = Top("Red", 0, 0, 10, 10);
    // The old handle must not come to mean the new window, or code still holding it would act on a
    // window it does not know.
    EXPECT_NE(again, w) << "a reused slot gets a new generation";
    EXPECT_FALSE(IsWindow(w));
}

TEST_F(UserTest, AWindowMayDestroyItselfInsideItsOwnMessages) {
    HWND w = Top("Red", 0, 0, 10, 10);
    HWND child = Child("Green", w, 0, 0, 5, 5);
    // SendMessage runs the procedure directly, so the window is gone before the call returns, and
    // its result must still come back. The posted message below does the same from inside
    // DispatchMessage.
    EXPECT_EQ(SendMessage(child, WM_USER + 5, 0, 0), 0);
    EXPECT_FALSE(IsWindow(child));
    PostMessage(w, WM_USER + 5, 0, 0);
    Drain();
    EXPECT_FALSE(IsWindow(w));
    HWND selfish = Top("Selfish", 0, 0, 10, 10);
    // WM_SIZE is sent from inside MoveWindow, and the procedure destroys the window there.
    // MoveWindow then goes on with a handle that has become stale, and still reports success.
    EXPECT_TRUE(MoveWindow(selfish, 0, 0, 77, 10, TRUE));
    EXPECT_FALSE(IsWindow(selfish));
    Drain();
}

TEST_F(UserTest, ActivationFollowsShowingHidingAndClicks) {
    HWND a = Top("Red", 0, 0, 100, 100);
    HWND b = Top("Green", 200, 0, 100, 100);
    EXPECT_EQ(GetActiveWindow(), b) << "a newly shown window becomes active";
    EXPECT_EQ(GetFocus(), b);
    // The click lands in the window that is not active. The press is what activates it, and the
    // focus goes with it.
    InjectPointer(10, 10);
    InjectButton(0, true);
    InjectButton(0, false);
    Drain();
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_EQ(GetFocus(), a);
    ShowWindow(a, SW_HIDE);
    EXPECT_EQ(GetActiveWindow(), b) << "the next visible window takes over";
    DestroyWindow(b);
    // Both windows are now hidden or destroyed. Which window is active next is left open; it just
    // may not be the destroyed one.
    EXPECT_NE(GetActiveWindow(), b);
}

TEST_F(UserTest, CursorsIconsAndBitmaps) {
    HCURSOR arrow = LoadCursor(HINSTANCE(), IDC_ARROW);
    ASSERT_TRUE(arrow);
    EXPECT_EQ(LoadCursor(HINSTANCE(), IDC_ARROW), arrow);
    EXPECT_FALSE(DestroyCursor(arrow)) << "stock cursors stay";
    EXPECT_FALSE(LoadCursor(HINSTANCE(), MAKEINTRESOURCE(1)));
    // One bit for each pixel: 32 rows of 4 bytes are 128. With all AND bits set and all XOR bits
    // clear the cursor leaves the screen as it is, but its planes can still be compared.
    BYTE andPlane[128], xorPlane[128];
    std::fill(std::begin(andPlane), std::end(andPlane), BYTE(0xFF));
    std::fill(std::begin(xorPlane), std::end(xorPlane), BYTE(0));
    HCURSOR own = CreateCursor(HINSTANCE(), 1, 1, 32, 32, andPlane, xorPlane);
    ASSERT_TRUE(own);
    SetCursor(own);
    platform::user::CursorImage image;
    ASSERT_TRUE(platform::user::CurrentCursorImage(&image));
    EXPECT_EQ(image.hotX, 1);
    EXPECT_EQ(image.andPlane, std::vector<unsigned char>(std::begin(andPlane), std::end(andPlane)));
    // SetCursor returns the cursor it replaces. The stock arrow is put back before the other one
    // is destroyed, so the current cursor is not a destroyed one.
    EXPECT_EQ(SetCursor(arrow), own);
    EXPECT_TRUE(DestroyCursor(own));
    EXPECT_FALSE(DestroyCursor(own));
    // A width of 33 is refused, and below so is an icon of 4 bits per pixel, although the same
    // planes serve for the accepted calls.
    EXPECT_FALSE(CreateCursor(HINSTANCE(), 0, 0, 33, 32, andPlane, xorPlane));
    EXPECT_TRUE(CreateIcon(HINSTANCE(), 32, 32, 1, 1, andPlane, xorPlane));
    EXPECT_FALSE(CreateIcon(HINSTANCE(), 32, 32, 1, 4, andPlane, xorPlane));
    EXPECT_TRUE(LoadIcon(HINSTANCE(), IDI_APPLICATION));
    EXPECT_FALSE(LoadBitmap(HINSTANCE(0x100), "missing.bmp"));
}

// The window dump is JSON in UTF-8: a code page 1252 title is converted
// character for character (0x80 is the euro sign, not a C1 control), a
// UTF-8 one kept, and quotes, backslashes and controls escaped.
TEST_F(UserTest, TheWindowDumpSpellsTitlesInUtf8) {
    RegisterOnce("Titled", red);
    // The first title is not valid UTF-8 and so is read as 1252, where byte 9F is U+0178, C5 B8 in
    // UTF-8. The second holds the same word as valid UTF-8 and is not converted a second time. In
    // the third the tab has a short escape, while byte 01 has none and is written as a four-digit
    // one.
    const struct {
        const char* title;
        const char* json;
    } cases[] = {
        {"caf\xE9 \x80 \x9F", "\"caf\xC3\xA9 \xE2\x82\xAC \xC5\xB8\""},
        {"caf\xC3\xA9", "\"caf\xC3\xA9\""},
        {"a \"b\" \\ c\td\x01", "\"a \\\"b\\\" \\\\ c\\td\\u0001\""},
    };
    for (const auto& c : cases) {
        HWND w = Top("Titled", 10, 10, 50, 50);
        SetWindowText(w, c.title);
        const std::string dump = platform::user::WindowTreeJson();
        EXPECT_NE(dump.find(std::string("\"title\": ") + c.json), std::string::npos)
            << c.title << "\n"
            << dump;
        DestroyWindow(w);
        // Top has just added this window at the end of the list, and it is destroyed already.
        made.pop_back();
    }
}

// Known gaps, each with its FIXME in platform/user/Cursors.cpp: the stock
// cursors and icons Windows draws apart come out as the arrow and the
// application icon.
TEST_F(UserTest, DISABLED_EachStockCursorHasAShapeOfItsOwn) {
    const auto planes = [](LPCSTR id) {
        platform::user::CursorImage image;
        // The image can be read only for the current cursor, so the cursor is set first.
        // GoogleTest skips a test whose name begins with DISABLED_ unless told to run it.
        SetCursor(LoadCursor(HINSTANCE(), id));
        EXPECT_TRUE(platform::user::CurrentCursorImage(&image));
        return std::make_pair(image.andPlane, image.xorPlane);
    };
    const auto arrow = planes(IDC_ARROW);
    for (LPCSTR id : {IDC_WAIT, IDC_UPARROW, IDC_SIZE, IDC_ICON, IDC_SIZENWSE, IDC_SIZENESW,
                      IDC_SIZEWE, IDC_SIZENS}) {
        EXPECT_NE(planes(id), arrow) << "cursor " << reinterpret_cast<std::uintptr_t>(id);
    }
}

TEST_F(UserTest, DISABLED_EachStockIconHasAPictureOfItsOwn) {
    const auto planes = [this](LPCSTR id) {
        // An icon is reached through a window's class, so each icon gets a class of its own, named
        // after its number. The string lives until the lambda returns, which is as long as the
        // name is needed for the class and the window.
        const std::string name = "Icon" + std::to_string(reinterpret_cast<std::uintptr_t>(id));
        WNDCLASS c{};
        c.lpfnWndProc = Procedure;
        c.hIcon = LoadIcon(HINSTANCE(), id);
        c.lpszClassName = name.c_str();
        RegisterClass(&c);
        platform::user::CursorImage image;
        EXPECT_TRUE(platform::user::WindowIcon(Top(name.c_str(), 0, 0, 50, 50), &image));
        return std::make_pair(image.andPlane, image.xorPlane);
    };
    const auto application = planes(IDI_APPLICATION);
    for (LPCSTR id : {IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK}) {
        EXPECT_NE(planes(id), application) << "icon " << reinterpret_cast<std::uintptr_t>(id);
    }
}

TEST(UserMetrics, AreThoseOfWindows31OnVga) {
    struct Case {
        INT index, value;
    };
    // Other tests count on these numbers: the frame, caption and box sizes give the points they
    // press, and the least tracking size of 100 by 27 gives the result of a drag. The screen's
    // width is not fixed and is compared with what USER reports.
    const Case cases[] = {
        {SM_CXFRAME, 4},      {SM_CYFRAME, 4},
        {SM_CYCAPTION, 20},   {SM_CXBORDER, 1},
        {SM_CXVSCROLL, 17},   {SM_CXICON, 32},
        {SM_CXCURSOR, 32},    {SM_CXSIZE, 18},
        {SM_CXMINTRACK, 100}, {SM_CYMINTRACK, 27},
        {SM_MOUSEPRESENT, 1}, {SM_CXSCREEN, static_cast<INT>(platform::user::ScreenWidth())},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetSystemMetrics(c.index), c.value) << "index " << c.index;
    }
}

}  // namespace
