// Points between widget coordinate systems: within one top-level widget by
// the recorded offsets, across top-level windows and to the Desktop through
// the screen.
#include <gtest/gtest.h>

#include <vector>

#include "core/Desktop.h"
#include "core/SizeSpec.h"
#include "shell/EventReader.h"
#include "shell/NativeWindow.h"

namespace {

// Places two holders at known screen positions, each with one child at a known offset, so that
// every expected point is a sum or difference of those offsets. Sizes are set before the holders
// go onto the Desktop, because a holder works out its child's far corner from the child's natural
// size. TranslateTo then rewrites x and y in place.
void SetSize(Widget* widget, std::int16_t width, std::int16_t height) {
    SizeSpec sizeSpec;
    sizeSpec.SetRect(width, height);
    widget->SetNaturalSize(sizeSpec);
}

// Keeps one child where it was put.
class Holder : public Container {
  public:
    Holder(Widget* held, std::int16_t heldLeft, std::int16_t heldBottom) : child(held) {
        child->left = heldLeft;
        child->bottom = heldBottom;
        Insert(child);
    }
    // The holder owns its child, so the test deletes only the holders.
    ~Holder() override { delete child; }
    void ListChildren(Widget** buffer, std::int16_t, Widget**& list, std::int16_t& count) override {
        buffer[0] = child;
        list = buffer;
        count = 1;
    }
    // The far corner is inclusive: a child 50 by 30 at 20, 10 ends at 69, 39.
    void Resized() override {
        PlaceWindow(this, child, child->left, child->bottom,
                    static_cast<std::int16_t>(child->left + child->naturalSize->width - 1),
                    static_cast<std::int16_t>(child->bottom + child->naturalSize->height - 1), 1);
    }
    Widget* child;
};

TEST(TranslateToTest, WithinATopLevelWidgetAcrossThemAndToTheDesktop) {
    auto* desktop = new Desktop("Translate");
    auto* first = new Widget;
    SetSize(first, 50, 30);
    auto* second = new Widget;
    SetSize(second, 40, 40);
    auto* one = new Holder(first, 20, 10);
    SetSize(one, 200, 100);
    auto* two = new Holder(second, 5, 5);
    SetSize(two, 200, 100);
    // Unframed, so that the client areas are where they are asked to be.
    desktop->InsertDependentAt(one, nullptr, 100, 500, BottomLeft);
    desktop->InsertDependentAt(two, nullptr, 400, 500, BottomLeft);

    struct Case {
        const Widget* from;
        const Widget* to;
        std::int16_t x, y, toX, toY;
    };
    // From first to second, 3, 4 becomes 123, 514 on the screen (adding 20 + 100 and 10 + 500);
    // taking away 400 + 5 and 500 + 5 gives -282, 9.
    const Case cases[] = {
        {first, one, 3, 4, 23, 14},       {one, first, 23, 14, 3, 4},
        {first, nullptr, 3, 4, 123, 514}, {first, second, 3, 4, -282, 9},
        {desktop, first, 123, 514, 3, 4}, {desktop, nullptr, 7, 8, 7, 8},
    };
    for (const Case& c : cases) {
        std::int16_t x = c.x;
        std::int16_t y = c.y;
        TranslateTo(c.from, x, y, c.to);
        EXPECT_EQ(x, c.toX) << c.x << "," << c.y;
        EXPECT_EQ(y, c.toY) << c.x << "," << c.y;
    }
    // The holders leave the Desktop before they are deleted, and the Desktop goes last.
    desktop->Remove(one);
    desktop->Remove(two);
    delete one;
    delete two;
    delete desktop;
}

}  // namespace
