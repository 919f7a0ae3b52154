// Top-level widgets on a whole Desktop: each insertion records its kind and
// leader and puts the widget's aligned corner where it was asked; raising and
// lowering restack the windows; an icon widget given to a widget already on
// the screen goes onto the Desktop as an icon window.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "core/Desktop.h"
#include "core/SizeSpec.h"
#include "shell/EventReader.h"
#include "shell/Surface.h"
#include "windows.h"

namespace {

void SetSize(Widget* widget, std::int16_t width, std::int16_t height) {
    SizeSpec sizeSpec;
    sizeSpec.SetRect(width, height);
    widget->SetNaturalSize(sizeSpec);
}

// The widget's bottom-left corner in Desktop coordinates.
void Corner(const Widget* widget, std::int16_t& x, std::int16_t& y) {
    x = 0;
    y = 0;
    TranslateTo(widget, x, y, nullptr);
}

TEST(TopLevelTest, EachInsertionRecordsItsKindAndLeaderAndPlacesTheAlignedCorner) {
    auto* desktop = new Desktop("TopLevel");
    auto* leader = new Widget;
    SetSize(leader, 60, 40);
    desktop->InsertMainAt(leader, 10, 10, BottomLeft);
    // A framed window's outer left edge goes where the widget's left was asked
    // and its caption above the asked top, so the client area sits one frame
    // in and one frame down.
    const int frameX = GetSystemMetrics(SM_CXFRAME);
    const int frameY = GetSystemMetrics(SM_CYFRAME);
    using Insert = std::function<void(Desktop*, Widget*, Widget*)>;
    const struct {
        const char* what;
        Insert insert;
        std::int16_t kind;
        bool led;          // the leader is recorded
        bool shown;        // an icon window waits for its widget to be iconified
        int left, bottom;  // where the client area's corner ends up; -1 when not asked
    } cases[] = {
        {"grouped", [](Desktop* d, Widget* w, Widget* l) { d->InsertGrouped(w, l); }, Grouped, true,
         true, -1, -1},
        {"grouped at a top-right corner",
         [](Desktop* d, Widget* w, Widget* l) { d->InsertGroupedAt(w, l, 300, 400, TopRight); },
         Grouped, true, true, 300 - 50 + frameX, 400 - 30 - frameY},
        {"an icon at a centre",
         [](Desktop* d, Widget* w, Widget*) { d->InsertIconAt(w, 200, 300, Center); }, Icon, false,
         false, 200 - 25, 300 - 15},
        {"an icon at a bottom-left corner",
         [](Desktop* d, Widget* w, Widget*) { d->InsertIconAt(w, 120, 80, BottomLeft); }, Icon,
         false, false, 120, 80},
    };
    for (const auto& c : cases) {
        auto* widget = new Widget;
        SetSize(widget, 50, 30);
        c.insert(desktop, widget, leader);
        EXPECT_EQ(widget->GetTopLevelKind(), c.kind) << c.what;
        EXPECT_EQ(widget->GetGroupLeader(), c.led ? leader : nullptr) << c.what;
        ASSERT_NE(widget->surface, nullptr) << c.what << ": it has its window";
        EXPECT_EQ(IsWindowVisible(widget->surface->Handle()) != FALSE, c.shown) << c.what;
        if (c.left >= 0) {
            std::int16_t x = 0, y = 0;
            Corner(widget, x, y);
            EXPECT_EQ(x, c.left) << c.what;
            EXPECT_EQ(y, c.bottom) << c.what;
        }
        desktop->Remove(widget);
        delete widget;
    }
    // A null widget is ignored.
    desktop->InsertGrouped(nullptr, leader);
    desktop->InsertGroupedAt(nullptr, leader, 1, 1, TopLeft);
    desktop->InsertIconAt(nullptr, 1, 1, TopLeft);
    desktop->Remove(leader);
    delete leader;
    delete desktop;
}

TEST(TopLevelTest, RaiseAndLowerRestackTheWindows) {
    auto* desktop = new Desktop("Stacking");
    auto* below = new Widget;
    auto* above = new Widget;
    SetSize(below, 80, 60);
    SetSize(above, 80, 60);
    // Unframed and in the same place, so one covers the other wholly.
    desktop->InsertDependentAt(below, nullptr, 100, 100, BottomLeft);
    desktop->InsertDependentAt(above, nullptr, 100, 100, BottomLeft);
    ASSERT_NE(below->surface, nullptr);
    ASSERT_NE(above->surface, nullptr);
    RECT box{};
    GetWindowRect(above->surface->Handle(), &box);
    const POINT middle{static_cast<INT>((box.left + box.right) / 2),
                       static_cast<INT>((box.top + box.bottom) / 2)};
    ASSERT_EQ(WindowFromPoint(middle), above->surface->Handle()) << "the last shown is on top";

    desktop->Lower(above);
    EXPECT_EQ(WindowFromPoint(middle), below->surface->Handle()) << "lowered under the other";
    desktop->Raise(above);
    EXPECT_EQ(WindowFromPoint(middle), above->surface->Handle()) << "raised again";
    desktop->Lower(nullptr);
    desktop->Raise(nullptr);
    EXPECT_EQ(WindowFromPoint(middle), above->surface->Handle()) << "null changes nothing";

    desktop->Remove(above);
    desktop->Remove(below);
    delete above;
    delete below;
    delete desktop;
}

// An icon widget set while its widget is on the screen becomes an icon window
// at once, at the widget's icon geometry; set before, it waits for the
// widget to be placed.
TEST(TopLevelTest, AnIconWidgetOfAShownWidgetGoesOnTheDesktopAtTheIconGeometry) {
    auto* desktop = new Desktop("Icons");
    auto* widget = new Widget;
    SetSize(widget, 60, 40);
    auto* early = new Widget;
    SetSize(early, 32, 32);
    widget->SetIconWidget(early);
    EXPECT_EQ(early->surface, nullptr) << "not yet: the widget is not on the screen";
    EXPECT_EQ(widget->GetIconWidget(), early);

    desktop->InsertMainAt(widget, 10, 10, BottomLeft);
    widget->SetIconGeometry("32x32+200+100");
    auto* icon = new Widget;
    SetSize(icon, 32, 32);
    widget->SetIconWidget(icon);
    EXPECT_EQ(widget->GetIconWidget(), icon);
    ASSERT_NE(icon->surface, nullptr) << "placed on the Desktop at once";
    EXPECT_EQ(icon->GetTopLevelKind(), Icon);
    EXPECT_STREQ(icon->GetGeometry(), "32x32+200+100");
    RECT box{};
    GetWindowRect(icon->surface->Handle(), &box);
    EXPECT_EQ(box.left, 200);
    EXPECT_EQ(box.top, 100);

    widget->SetIconWidget(nullptr);
    EXPECT_EQ(widget->GetIconWidget(), nullptr);
    desktop->Remove(icon);
    desktop->Remove(widget);
    delete icon;
    delete early;
    delete widget;
    delete desktop;
}

}  // namespace
