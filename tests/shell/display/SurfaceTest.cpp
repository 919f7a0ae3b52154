// Surface: the native window it destroys (never the desktop's), the class of
// a top-level window, the window map, and its background brush.
#include <gtest/gtest.h>

#include "graphics/Color.h"
#include "shell/DisplayConnection.h"
#include "shell/Surface.h"
#include "windows.h"

namespace {

// Follows a Surface from construction to destruction and asks the window system what is left of
// its window, window class and brush. The fixture sets up a current connection with a desktop
// window and a window map, which the tests fill by hand before deleting a surface, so that they
// can see whether the entry went too. The brush tests use a surface without a window and compare
// handles with the stock white brush or read the brush's attributes back.
HBRUSH StockWhite() {
    return HBRUSH(GetStockObject(WHITE_BRUSH));
}

// Each test gets a fresh connection. Surfaces local to a test body are destroyed before TearDown
// runs, so they end while the connection still exists.
class SurfaceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        connection = new DisplayConnection;
        DisplayConnection::SetCurrent(connection);
        connection->SetDesktopWindow(GetDesktopWindow());
        connection->CreateWindowMap();
    }
    void TearDown() override { delete connection; }

    // A window of a class registered for it alone, as top-level widgets have.
    HWND MakeTopLevel(const char* className) {
        WNDCLASS c{};
        c.lpfnWndProc = DefWindowProc;
        c.lpszClassName = className;
        // An ASSERT cannot be used in a function that returns a value, so a failed registration is
        // recorded here and the null handle is left for the caller to notice.
        EXPECT_NE(RegisterClass(&c), 0) << className;
        return CreateWindow(className, "top", WS_POPUP, 0, 0, 40, 30, HWND(), HMENU(), HINSTANCE(),
                            nullptr);
    }

    // Only an address to compare in the map; there is no Widget behind it.
    Widget* Marker() { return reinterpret_cast<Widget*>(&marker); }

    DisplayConnection* connection = nullptr;
    int marker = 0;
};

TEST_F(SurfaceTest, StartsUnmappedEmptyAndWhite) {
    const Surface surface{HWND()};
    EXPECT_EQ(surface.State(), Surface::Unmapped);
    EXPECT_EQ(surface.Width(), 0);
    EXPECT_EQ(surface.Height(), 0);
    EXPECT_EQ(surface.BackgroundBrush(), StockWhite());
}

TEST_F(SurfaceTest, TheDesktopWindowIsNeverDestroyed) {
    const HWND desktop = GetDesktopWindow();
    // Mapped first, so that finding the entry afterwards shows the destructor left it alone.
    connection->AddWindow(desktop, Marker());
    delete new Surface(desktop);
    EXPECT_TRUE(IsWindow(desktop));
    EXPECT_EQ(connection->FindWidget(desktop), Marker()) << "the desktop stays mapped";
}

TEST_F(SurfaceTest, ATopLevelWindowGoesWithItsClass) {
    const HWND window = MakeTopLevel("1F");
    ASSERT_TRUE(window);
    connection->AddWindow(window, Marker());
    delete new Surface(window);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(connection->FindWidget(window), nullptr);
    WNDCLASS again{};
    again.lpfnWndProc = DefWindowProc;
    again.lpszClassName = "1F";
    // RegisterClass returns 0 for a name already taken, so success here means the surface removed
    // the class.
    EXPECT_NE(RegisterClass(&again), 0) << "the class was unregistered";
    // No surface owns this second registration, so the test removes it itself.
    UnregisterClass("1F", HINSTANCE());
}

TEST_F(SurfaceTest, AChildWindowLeavesTheSharedClass) {
    const HWND top = MakeTopLevel("20");
    const HWND child = CreateWindow(DisplayConnection::childClassName, "", WS_CHILD, 0, 0, 5, 5,
                                    top, HMENU(), HINSTANCE(), nullptr);
    ASSERT_TRUE(child);
    connection->AddWindow(child, Marker());
    // The child class serves other children too, so unlike a top-level window's class it must
    // survive this deletion.
    delete new Surface(child);
    EXPECT_FALSE(IsWindow(child));
    EXPECT_TRUE(IsWindow(top));
    EXPECT_EQ(connection->FindWidget(child), nullptr);
    EXPECT_TRUE(CreateWindow(DisplayConnection::childClassName, "", WS_CHILD, 0, 0, 5, 5, top,
                             HMENU(), HINSTANCE(), nullptr))
        << "QKChild is still registered";
    // Ends the parent and its class, and with the parent the second child made just above.
    delete new Surface(top);
}

TEST_F(SurfaceTest, TheBackgroundIsASolidBrushOfTheDeviceColour) {
    Surface surface{HWND()};
    // RGB puts red in the lowest byte, giving 0x00808012; the zero top byte is what marks a plain
    // colour.
    const Color teal(std::uint32_t{RGB(0x12, 0x80, 0x80)});
    surface.SetBackground(&teal);
    const HBRUSH firstBrush = surface.BackgroundBrush();
    ASSERT_NE(firstBrush, StockWhite());
    LOGBRUSH logical{};
    ASSERT_NE(GetObject(firstBrush, sizeof logical, &logical), 0);
    EXPECT_EQ(logical.lbStyle, BS_SOLID);
    EXPECT_EQ(logical.lbColor, RGB(0x12, 0x80, 0x80)) << "a plain RGB, not a palette index";

    // A null colour keeps the present brush rather than going back to white.
    surface.SetBackground(nullptr);
    EXPECT_EQ(surface.BackgroundBrush(), firstBrush);

    // Components here have 16 bits, so full red, 65535, must arrive as 255 in the brush.
    const Color red(std::uint16_t{65535}, std::uint16_t{0}, std::uint16_t{0});
    surface.SetBackground(&red);
    EXPECT_NE(surface.BackgroundBrush(), firstBrush);
    // GetObject returns 0 for a handle that no longer names an object.
    EXPECT_EQ(GetObject(firstBrush, sizeof logical, &logical), 0) << "the old brush is deleted";
    // The structure still holds the teal values, so the call must succeed before its colour means
    // anything.
    ASSERT_NE(GetObject(surface.BackgroundBrush(), sizeof logical, &logical), 0);
    EXPECT_EQ(logical.lbColor, RGB(255, 0, 0));
}

}  // namespace
