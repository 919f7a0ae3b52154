// Containers: the order of the hooks on insertion, placement, size changes
// and removal; aligned insertion; the one-child container's ownership; and
// the alignment of a box inside a widget.
#include <algorithm>
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "core/SingleContainer.h"

namespace {

class ContainerTest : public WidgetTest {};

TEST_F(ContainerTest, InsertAtMovesTheAlignedPointToTheBottomLeftCorner) {
    // The child is 40 by 20 and y grows upward. TopRight puts the child's top right corner at
    // 100,100, so its bottom left is 100 - 40 = 60 and 100 - 20 = 80; Center subtracts half of
    // each, giving 80,90. The last three rows name one direction only and leave the point as it
    // is.
    const struct {
        std::int16_t alignment;
        const char* placed;
    } cases[] = {
        {TopLeft, "1 100,80"},     {TopCenter, "1 80,80"},     {TopRight, "1 60,80"},
        {CenterLeft, "1 100,90"},  {Center, "1 80,90"},        {CenterRight, "1 60,90"},
        {BottomLeft, "1 100,100"}, {BottomCenter, "1 80,100"}, {BottomRight, "1 60,100"},
        {Left, "1 100,100"},       {Top, "1 100,100"},         {VerticalCenter, "1 100,100"},
    };
    for (const auto& c : cases) {
        LoggingContainer box("box");
        Widget child("child");
        SizeSpec size;
        size.SetRect(40, 20);
        child.SetNaturalSize(size);
        CallLog().clear();
        box.InsertAt(&child, 100, 100, c.alignment);
        // Must be an ASSERT: the next line reads entry 0.
        ASSERT_EQ(CallLog().size(), 1u);
        EXPECT_EQ(CallLog()[0], std::string("box.PlaceChild child ") + c.placed)
            << "alignment " << c.alignment;
    }
    // Halves truncate toward zero, for odd sizes and negative points alike.
    LoggingContainer box("box");
    Widget child("child");
    SizeSpec odd;
    odd.SetRect(5, 3);
    child.SetNaturalSize(odd);
    CallLog().clear();
    // x is -1 - 5/2 = -1 - 2 = -3 and y is -1 - 3/2 = -1 - 1 = -2. Rounding -3.5 down would give
    // -4 instead.
    box.InsertAt(&child, -1, -1, Center);
    EXPECT_EQ(CallLog().back(), "box.PlaceChild child 1 -3,-2");
}

TEST_F(ContainerTest, SizeChangesTravelUpOrRelayOutWherePassingStops) {
    auto* outer = new LoggingContainer("outer");
    auto* stopper = new LoggingContainer("stopper");
    auto* leaf = new Widget("leaf");
    stopper->Insert(leaf);
    outer->Insert(stopper);
    desk.Insert(outer);
    SizeSpec size;
    size.SetRect(7, 7);

    CallLog().clear();
    // Each container reports to its own parent and names itself as the changed child, so the
    // message climbs one step at a time up to desk.
    leaf->SetNaturalSize(size);
    EXPECT_EQ(CallLog(),
              (std::vector<std::string>{"stopper.ChildChanged leaf", "outer.ChildChanged stopper",
                                        "desk.ChildChanged outer"}));

    // With passing off, not even stopper's own ChildChanged is logged: the change ends there
    // before the hook.
    stopper->SetPassChanges(0);
    CallLog().clear();
    leaf->SetNaturalSize(size);
    EXPECT_TRUE(CallLog().empty()) << "no surface: nothing to lay out";
    // A null window handle is enough: what counts is that a surface exists, not that it is mapped.
    stopper->surface = new Surface(HWND());
    // The size is the same 7 by 7 as before and still triggers a layout, so an equal size is not
    // filtered out.
    leaf->SetNaturalSize(size);
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"stopper.Resized"}));

    // Without a parent the size is stored and there is nobody to tell.
    Widget lone;
    CallLog().clear();
    lone.SetNaturalSize(size);
    EXPECT_EQ(lone.naturalSize->width, 7);
    EXPECT_TRUE(CallLog().empty());

    desk.Remove(outer);
    delete leaf;
    delete stopper;
    delete outer;
}

TEST_F(ContainerTest, RemovingAChildThatWasNeverMappedOnlyDetachesIt) {
    LoggingContainer box("box");
    auto* child = new LoggingContainer("child");
    desk.Insert(&box);
    box.Insert(child);
    CallLog().clear();
    box.Remove(child);
    // No Hidden entry, since the child had no surface to hide.
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"box.DetachChild child"}));
    EXPECT_EQ(child->parent, nullptr);
    box.Remove(nullptr);
    // box is a local and desk outlives it, so it has to leave desk before the test ends.
    desk.Remove(&box);

    // Re-inserting moves it: SetParent takes it out of its old container.
    LoggingContainer first("first");
    LoggingContainer second("second");
    desk.Insert(&first);
    desk.Insert(&second);
    first.Insert(child);
    CallLog().clear();
    second.Insert(child);
    // Only the first entry matters: the old container lets go before the new one takes over.
    EXPECT_EQ(CallLog().front(), "first.DetachChild child");
    EXPECT_EQ(child->parent, &second);
    second.Remove(child);
    desk.Remove(&first);
    desk.Remove(&second);
    delete child;
}

TEST_F(ContainerTest, RemovingAMappedChildHidesItAndDropsTheSurfacesOfItsSubtree) {
    const struct {
        std::int16_t kind;
        bool hidden;
    } cases[] = {{NotTopLevel, false}, {Main, true}};
    for (const auto& c : cases) {
        auto* top = new LoggingContainer("top");
        auto* inner = new LoggingContainer("inner");
        top->Insert(inner);
        desk.Insert(top);
        top->SetTopLevelKind(c.kind);
        top->surface = new Surface(HWND());
        // The state is set directly, so that removal takes the path for a mapped widget without a
        // real window. inner keeps an unmapped surface, which must go as well.
        top->surface->SetState(Surface::Mapped);
        inner->surface = new Surface(HWND());
        CallLog().clear();
        desk.Remove(top);
        EXPECT_EQ(top->surface, nullptr);
        EXPECT_EQ(inner->surface, nullptr) << "the whole subtree";
        EXPECT_EQ(inner->parent, top) << "the subtree stays together";
        // Searched for rather than compared as a whole list, because the other entries are not the
        // point here. Hidden is expected for Main only.
        const bool hidden =
            std::find(CallLog().begin(), CallLog().end(), "top.Hidden") != CallLog().end();
        EXPECT_EQ(hidden, c.hidden) << "kind " << c.kind;
        delete top;
        delete inner;
    }
}

TEST_F(ContainerTest, HighlightReachesEveryChildInListOrder) {
    LoggingContainer box("box");
    LoggingContainer a("a");
    LoggingContainer b("b");
    box.Insert(&a);
    box.Insert(&b);
    CallLog().clear();
    box.SetHighlight(1);
    // The container handles its own highlight before passing it on. box is not in desk, so this
    // needs no parent.
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"box.SetHighlight1", "a.SetHighlight1",
                                                   "b.SetHighlight1"}));
}

// A child that logs its destruction.
class Body : public Widget {
  public:
    explicit Body(const char* name) : Widget(name) {}
    // The name is read here because the Widget part that received it is destroyed only after this
    // body has run.
    ~Body() override { CallLog().push_back(NameOf(this) + ".~"); }
};

TEST_F(ContainerTest, ASingleContainerOwnsOneChildAndTakesItsSize) {
    auto* frame = new SingleContainer();
    frame->SetInstanceName("frame");
    auto* first = new Body("first");
    auto* second = new Body("second");
    SizeSpec size;
    size.SetRect(30, 12);
    second->SetNaturalSize(size);

    frame->Insert(first);
    // Releasing the old child without comparing it first would destroy the very widget being
    // stored.
    frame->Insert(first);
    // frame itself logs nothing, so up to here the log can only hold destructions.
    EXPECT_TRUE(CallLog().empty()) << "placing the same child again keeps it";
    frame->Insert(second);
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"first.~"}));
    EXPECT_EQ(frame->child, second);

    desk.Insert(frame);
    EXPECT_EQ(frame->naturalSize->width, 30) << "configured: it took the child's size";
    size.SetRect(31, 13);
    second->SetNaturalSize(size);
    EXPECT_EQ(frame->naturalSize->height, 13) << "a change of the child's size is taken over";

    Widget* buffer[1];
    Widget** list = nullptr;
    std::int16_t count = 0;
    // A room of 0 makes ListChildren allocate the list. The caller then frees the array with
    // delete[], but not the widgets in it.
    frame->ListChildren(buffer, 0, list, count);
    ASSERT_EQ(count, 1);
    EXPECT_NE(list, buffer) << "no room given: an array of its own";
    EXPECT_EQ(list[0], second);
    delete[] list;

    Widget stranger;
    frame->Remove(&stranger);
    EXPECT_EQ(frame->child, second) << "another widget leaving keeps the child";
    desk.Remove(frame);
    // Drops what desk logged while frame was inside it, so that only the destruction remains.
    CallLog().clear();
    // Also deletes second; the test must not delete either child itself.
    delete frame;
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"second.~"}));
}

TEST_F(ContainerTest, AlignPlacesABoxInsideAndLeavesUnnamedCoordinates) {
    Widget area;
    // xmax and ymax are the last coordinates, so the area is 100 wide and 51 high. For a box of 20
    // by 10, right is 100 - 20 = 80 and centre 40; top is 51 - 10 = 41 and centre 41/2 = 20. The
    // value -7 marks a coordinate the alignment does not name, and 99 in the last row is no
    // alignment at all, so both stay.
    area.xmax = 99;
    area.ymax = 50;
    const struct {
        std::int16_t alignment;
        std::int16_t x, y;
    } cases[] = {
        {TopLeft, 0, 41},         {TopCenter, 40, 41},
        {TopRight, 80, 41},       {CenterLeft, 0, 20},
        {Center, 40, 20},         {CenterRight, 80, 20},
        {BottomLeft, 0, 0},       {BottomCenter, 40, 0},
        {BottomRight, 80, 0},     {Left, 0, -7},
        {Right, 80, -7},          {Top, -7, 41},
        {Bottom, -7, 0},          {HorizontalCenter, 40, -7},
        {VerticalCenter, -7, 20}, {99, -7, -7},
    };
    for (const auto& c : cases) {
        std::int16_t x = -7, y = -7;
        area.Align(c.alignment, 20, 10, x, y);
        EXPECT_EQ(x, c.x) << "alignment " << c.alignment;
        EXPECT_EQ(y, c.y) << "alignment " << c.alignment;
    }
    // Truncation toward zero for a box wider than the area.
    std::int16_t x = 0, y = 0;
    // (100 - 103)/2 = -3/2 = -1, where rounding down would give -2.
    area.Align(Center, 103, 10, x, y);
    EXPECT_EQ(x, -1);
}

// Draws only what it is asked to, and says so.
class Painter : public Widget {
  public:
    void RedrawArea(std::int16_t l, std::int16_t b, std::int16_t r, std::int16_t t) override {
        CallLog().push_back("RedrawArea " + std::to_string(l) + "," + std::to_string(b) + "," +
                            std::to_string(r) + "," + std::to_string(t));
    }
};

TEST_F(ContainerTest, DrawWholeDrawsOnlyAMappedWidget) {
    Painter painter;
    // Largest coordinates again: the whole widget is drawn as 0,0 to 9,4.
    painter.xmax = 9;
    painter.ymax = 4;
    painter.DrawWhole();
    painter.surface = new Surface(HWND());
    painter.DrawWhole();
    EXPECT_TRUE(CallLog().empty()) << "no window, or one not shown: nothing drawn";
    painter.surface->SetState(Surface::Mapped);
    painter.DrawWhole();
    // Parallel arrays, one per edge: area 0 is 1,3,5,7 and area 1 is 2,4,6,8. RedrawAreas, which
    // Painter does not override, calls RedrawArea for each in index order.
    const std::int16_t ls[] = {1, 2}, bs[] = {3, 4}, rs[] = {5, 6}, ts[] = {7, 8};
    painter.RedrawAreas(2, ls, bs, rs, ts);
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"RedrawArea 0,0,9,4", "RedrawArea 1,3,5,7",
                                                   "RedrawArea 2,4,6,8"}));
}

}  // namespace
