// DisplayConnection: the tick window, its timer and class, the shared child
// class, the window map and the current connection.
#include <gtest/gtest.h>

#include <string>

#include "core/HashTable.h"
#include "graphics/Font.h"
#include "shell/DisplayConnection.h"
#include "windows.h"

namespace {

// Checks DisplayConnection against what the window system itself reports: the tests build a
// connection, query its windows, classes, window map or font widths, and where its end matters
// delete it and query again. ClassOf reads a window's class name back, and TopWindow gives
// MakeChild a parent, so that a child can be made of the class the connection registers. That
// child class stays registered for the whole process, so one test can find it left by another,
// while the tick window and its class go with their connection.
std::string ClassOf(HWND window) {
    char name[64] = {};
    GetClassName(window, name, sizeof name);
    return name;
}

// A top-level window of a class of its own, to hang child windows on.
class TopWindow {
  public:
    // The class name is fixed, so no two of these may live at once; the class has to be registered
    // before a window can be made of it.
    TopWindow() {
        WNDCLASS c{};
        c.lpfnWndProc = DefWindowProc;
        c.lpszClassName = "TestTop";
        RegisterClass(&c);
        handle = CreateWindow("TestTop", "top", WS_POPUP, 0, 0, 50, 50, HWND(), HMENU(),
                              HINSTANCE(), nullptr);
    }
    // The window goes first, since a class cannot be unregistered while a window of it exists.
    // Destroying it takes its children along, so callers of MakeChild destroy nothing.
    ~TopWindow() {
        DestroyWindow(handle);
        UnregisterClass("TestTop", HINSTANCE());
    }
    HWND handle;
};

// Gives a null handle when the class is not registered, which the tests use as their proof either
// way.
HWND MakeChild(HWND parent) {
    return CreateWindow(DisplayConnection::childClassName, "", WS_CHILD, 0, 0, 5, 5, parent,
                        HMENU(), HINSTANCE(), nullptr);
}

TEST(DisplayConnectionTest, MakesTheTickWindowAndClassesAndTakesAwayItsOwn) {
    // Held by pointer so that it can be deleted halfway and its old window handle examined
    // afterwards.
    DisplayConnection* connection = new DisplayConnection;
    const HWND tick = connection->TickWindow();
    ASSERT_TRUE(IsWindow(tick));
    EXPECT_EQ(ClassOf(tick), "DummyClass");
    char title[16] = {};
    GetWindowText(tick, title, sizeof title);
    EXPECT_STREQ(title, "Timer");
    EXPECT_FALSE(IsWindowVisible(tick)) << "the tick window is never shown";
    EXPECT_EQ(GetParent(tick), HWND());

    EXPECT_EQ(connection->FrameWidth(), GetSystemMetrics(SM_CXFRAME));
    EXPECT_EQ(connection->FrameHeight(), GetSystemMetrics(SM_CYFRAME));
    EXPECT_EQ(connection->CaptionHeight(), GetSystemMetrics(SM_CYCAPTION));
    ASSERT_TRUE(connection->ScreenDC());
    EXPECT_GT(GetDeviceCaps(connection->ScreenDC(), HORZRES), 0);

    {
        // The inner block ends this window and its class, which frees the name for the second
        // TopWindow below.
        TopWindow top;
        const HWND child = MakeChild(top.handle);
        EXPECT_TRUE(child) << "the shared child class is registered";
        EXPECT_EQ(ClassOf(child), "QKChild");
    }

    // The timer runs for the tick window with id 16.
    MSG message{};
    bool ticked = false;
    // PeekMessage does not wait for a message, so the loop asks repeatedly; the limit turns a
    // timer that never fires into a failure instead of a hang.
    for (int i = 0; i < 2000 && !ticked; ++i) {
        ticked = PeekMessage(&message, tick, WM_TIMER, WM_TIMER, PM_REMOVE) != FALSE;
    }
    ASSERT_TRUE(ticked);
    EXPECT_EQ(message.wParam, DisplayConnection::tickTimerId);

    delete connection;
    EXPECT_FALSE(IsWindow(tick));
    EXPECT_FALSE(
        CreateWindow("DummyClass", "", WS_POPUP, 0, 0, 1, 1, HWND(), HMENU(), HINSTANCE(), nullptr))
        << "the tick class is unregistered";
    TopWindow top;
    EXPECT_TRUE(MakeChild(top.handle)) << "the child class outlives the connection";
}

TEST(DisplayConnectionTest, ALaterConnectionFindsItsChildClassAlreadyThere) {
    // The child class of an earlier connection is still registered, so every
    // registration of it fails; the connection must not wait for it.
    for (int round = 0; round < 2; ++round) {
        // Round 1 is sure to meet the class left by round 0, even when this test runs alone.
        DisplayConnection connection;
        EXPECT_TRUE(IsWindow(connection.TickWindow())) << round;
        TopWindow top;
        EXPECT_TRUE(MakeChild(top.handle)) << round;
    }
}

TEST(DisplayConnectionTest, TheWindowMapTakesHandlesToWidgets) {
    DisplayConnection connection;
    int a = 0, b = 0;
    // Addresses of plain ints serve as distinct markers; they are only compared and must never be
    // dereferenced as widgets.
    Widget* const first = reinterpret_cast<Widget*>(&a);
    Widget* const second = reinterpret_cast<Widget*>(&b);
    connection.AddWindow(HWND(7), first);  // no map yet: nothing happens
    EXPECT_EQ(connection.FindWidget(HWND(7)), nullptr);

    connection.CreateWindowMap();
    ASSERT_NE(connection.WindowMap(), nullptr);
    EXPECT_EQ(connection.WindowMap()->BucketCount(), 2048);
    // 7 + 2048 = 2055 leaves 7 modulo 2048, so it collides with the first entry; 0xFFFF = 65535
    // leaves 2047, the last bucket index.
    const struct {
        HWND window;
        Widget* widget;
    } entries[] = {{HWND(7), first}, {HWND(7 + 2048), second}, {HWND(0xFFFF), second}};
    for (const auto& e : entries) {
        connection.AddWindow(e.window, e.widget);
    }
    // Looked up only after all are added, so an entry that displaced an earlier one would show.
    for (const auto& e : entries) {
        EXPECT_EQ(connection.FindWidget(e.window), e.widget) << e.window.value;
    }
    EXPECT_EQ(connection.FindWidget(HWND(8)), nullptr);
    connection.RemoveWindow(HWND(7));
    EXPECT_EQ(connection.FindWidget(HWND(7)), nullptr);
    EXPECT_EQ(connection.FindWidget(HWND(7 + 2048)), second) << "same bucket, other key";
}

TEST(DisplayConnectionTest, FontsMeasureOnTheCurrentConnectionAndOutliveIt) {
    const Font font("ANSI_VAR_FONT");
    // Taken before this test makes a connection, as the width the later two measurements must
    // equal.
    const std::int16_t width = font.Width("abc");
    ASSERT_GT(width, 0);
    DisplayConnection* connection = new DisplayConnection;
    // Construction alone does not make a connection current; SetCurrent does.
    EXPECT_EQ(DisplayConnection::Current(), nullptr);
    DisplayConnection::SetCurrent(connection);
    EXPECT_EQ(DisplayConnection::Current(), connection);
    EXPECT_EQ(font.Width("abc"), width);
    delete connection;
    EXPECT_EQ(DisplayConnection::Current(), nullptr) << "a destroyed connection is not current";
    EXPECT_EQ(font.Width("abc"), width) << "measured without the deleted screen context";
}

}  // namespace
