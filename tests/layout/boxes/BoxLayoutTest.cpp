// Boxes: how the length is shared out among the children and where each
// lands, the SizeSpec a box takes from its children, and boxes given far
// more, far fewer, or far larger children than usual.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "LayoutFixture.h"
#include "layout/HBox.h"
#include "layout/VBox.h"

namespace {

// Builds HBox and VBox trees from Blocks of known sizes and checks areas, stored SizeSpecs, child
// lists and deletions against exact numbers. A box usually gets its children first; inserting it
// into the root then configures the tree and computes its SizeSpec, and assigning an area shares
// out the length. A later Resize lays the same box out again. The box owns its children, so the
// tests hold plain pointers just to inspect them, and a mounted box is taken out of the root
// before a test deletes it.
class BoxLayoutTest : public LayoutTest {};

enum Axis { H, V };

// Sizes are given along and across the box's axis instead of as width and height, so one notation
// serves both kinds of box. SpecFor turns them into a SizeSpec.
struct Child {
    std::int16_t natural;
    std::int32_t stretch;
    std::int32_t shrink;
    std::int16_t cross = 0;  // natural size across the axis: 0 fills the span
    std::int32_t crossStretch = 0;
    std::int32_t crossShrink = 0;
};

// The child's SizeSpec in the box's axes.
SizeSpec SpecFor(Axis axis, const Child& c) {
    // SizeOf takes the width's stretch and shrink before the height's, so a VBox swaps whole
    // pairs. A child {30, 0, 0, 40, 0, 0} is 30 wide and 40 high in an HBox, but 40 wide and 30
    // high in a VBox.
    return axis == H
               ? SizeOf(c.natural, c.cross, c.stretch, c.shrink, c.crossStretch, c.crossShrink)
               : SizeOf(c.cross, c.natural, c.crossStretch, c.crossShrink, c.stretch, c.shrink);
}

// The caller owns the box until it is inserted somewhere. The casts give both arms of the
// conditional one type, which two unrelated derived pointers would not have.
Box* MakeBox(Axis axis) {
    return axis == H ? static_cast<Box*>(new HBox()) : static_cast<Box*>(new VBox());
}

// A marker for the tables, compared as a whole. Its left and bottom are the values Block's
// constructor sets before any layout.
constexpr Rect notPlaced{-999, -999, -999 - 1, -999 - 1};

// The box under test: its axis, its size and its alignment (-1 for the
// default).
struct Shape {
    Axis axis;
    std::int16_t width, height;
    std::int16_t alignment = -1;
};

// Shares are taken from what is still left, so rounding never loses a pixel. In the first row 80 -
// 60 leaves 20 to grow: 20 * 100 / 300 = 6, then 14 * 100 / 200 = 7, then 7 * 100 / 100 = 7. The
// lengths 16, 27 and 37 add up to 80 again. Shrinking works alike: 20 too many gives 20 * 10 / 40
// = 5, then 15 * 30 / 30 = 15.
TEST_F(BoxLayoutTest, SharesTheLengthAndPlacesEachChild) {
    const struct {
        const char* what;
        Shape box;
        std::vector<Child> children;
        // Matched to children by index. A length of zero or less places nothing but still moves
        // the next start: in a box of 90, glue between two 50s comes out at -10, so the second 50
        // starts at 50 - 10 = 40.
        std::vector<Rect> areas;  // notPlaced for a child the layout leaves alone
    } cases[] = {
        {"stretch shares are taken from what remains: 6, 7, 7",
         {H, 80, 10},
         {{10, 100, 0}, {20, 100, 0}, {30, 100, 0}},
         {{0, 0, 15, 9}, {16, 0, 42, 9}, {43, 0, 79, 9}}},
        {"surplus beyond the total stretch stays empty at the right",
         {H, 200, 10},
         {{10, 1, 0}, {20, 1, 0}, {30, 1, 0}},
         {{0, 0, 10, 9}, {11, 0, 31, 9}, {32, 0, 62, 9}}},
        {"two fill glues split an odd length 50 and 51",
         {H, 101, 10},
         {{0, 3000, 3000}, {0, 3000, 3000}},
         {{0, 0, 49, 9}, {50, 0, 100, 9}}},
        {"shrink shares 5 and 15",
         {H, 80, 10},
         {{50, 0, 10}, {50, 0, 30}},
         {{0, 0, 44, 9}, {45, 0, 79, 9}}},
        {"a box exactly its natural length changes nothing",
         {H, 60, 10},
         {{20, 5, 5}, {40, 5, 5}},
         {{0, 0, 19, 9}, {20, 0, 59, 9}}},
        {"too little shrink: the children overrun the end",
         {H, 80, 10},
         {{50, 0, 5}, {50, 0, 5}},
         {{0, 0, 44, 9}, {45, 0, 89, 9}}},
        {"a zero-length child is not placed and the next starts where it would have",
         {H, 60, 10},
         {{20, 0, 0}, {0, 0, 0}, {20, 0, 0}},
         {{0, 0, 19, 9}, notPlaced, {20, 0, 39, 9}}},
        {"fill glue shrunk below nothing is not placed; its neighbour moves back over it",
         {H, 90, 10},
         {{50, 0, 0}, {0, 3000, 3000}, {50, 0, 0}},
         {{0, 0, 49, 9}, notPlaced, {40, 0, 89, 9}}},
        {"a negative natural length is not placed",
         {H, 60, 10},
         {{20, 0, 0}, {-5, 0, 0}, {20, 0, 0}},
         {{0, 0, 19, 9}, notPlaced, {15, 0, 34, 9}}},
        {"no natural cross size fills the span even without cross stretch",
         {H, 30, 100},
         {{30, 0, 0, 0, 0, 0}},
         {{0, 0, 29, 99}}},
        {"cross 40 without stretch sits at the bottom by default",
         {H, 30, 100},
         {{30, 0, 0, 40, 0, 0}},
         {{0, 0, 29, 39}}},
        {"cross 40 at the top", {H, 30, 100, Top}, {{30, 0, 0, 40, 0, 0}}, {{0, 60, 29, 99}}},
        {"cross 40 in the centre", {H, 30, 100, Center}, {{30, 0, 0, 40, 0, 0}}, {{0, 30, 29, 69}}},
        {"HBox alignments of the other axis mean the bottom",
         {H, 30, 100, Right},
         {{30, 0, 0, 40, 0, 0}},
         {{0, 0, 29, 39}}},
        {"cross stretch grows the child only up to the span",
         {H, 20, 40},
         {{10, 0, 0, 10, 5, 0}, {10, 0, 0, 10, 500, 0}},
         {{0, 0, 9, 14}, {10, 0, 19, 39}}},
        {"cross shrink shrinks the child only down to the span",
         {H, 20, 40},
         {{10, 0, 0, 50, 0, 20}, {10, 0, 0, 50, 0, 5}},
         {{0, 0, 9, 39}, {10, 0, 19, 44}}},
        {"VBox children run down from the top",
         {V, 10, 100},
         {{30, 0, 0}, {20, 0, 0}},
         {{0, 70, 9, 99}, {0, 50, 9, 69}}},
        {"VBox stretch shares 6, 7, 7 from the top",
         {V, 10, 80},
         {{10, 100, 0}, {20, 100, 0}, {30, 100, 0}},
         {{0, 64, 9, 79}, {0, 37, 9, 63}, {0, 0, 9, 36}}},
        {"VBox cross 40 at the left by default",
         {V, 100, 30},
         {{30, 0, 0, 40, 0, 0}},
         {{0, 0, 39, 29}}},
        {"VBox cross 40 at the right",
         {V, 100, 30, Right},
         {{30, 0, 0, 40, 0, 0}},
         {{60, 0, 99, 29}}},
        {"VBox cross 40 in the centre",
         {V, 100, 30, Center},
         {{30, 0, 0, 40, 0, 0}},
         {{30, 0, 69, 29}}},
        {"VBox alignments of the other axis mean the left",
         {V, 100, 30, Top},
         {{30, 0, 0, 40, 0, 0}},
         {{0, 0, 39, 29}}},
        {"a box without span places only children with a cross size of their own",
         {H, 50, 0},
         {{20, 0, 0}, {20, 0, 0, 10, 0, 0}},
         {notPlaced, {20, 0, 39, 9}}},
        {"a box without length gives out no negative lengths",
         {H, 0, 10},
         {{20, 3000, 0}, {0, 3000, 3000}},
         {{0, 0, 19, 9}, notPlaced}},
    };
    for (const auto& c : cases) {
        // Puts the row's description into any failure message of this pass, since all rows share
        // the same checks.
        SCOPED_TRACE(c.what);
        Box* box = MakeBox(c.box.axis);
        std::vector<Block*> blocks;
        for (const Child& child : c.children) {
            blocks.push_back(new Block(SpecFor(c.box.axis, child)));
            box->Insert(blocks.back());
        }
        // Rows with -1 skip the call, so they check the alignment a new box starts with.
        if (c.box.alignment >= 0) {
            box->SetAlignment(c.box.alignment);
        }
        Mount(box, c.box.width, c.box.height);
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            const bool expectPlaced = !(c.areas[i] == notPlaced);
            // The flag lives in the box's element for the child, not in the child, so it is
            // checked separately from the area.
            EXPECT_EQ(box->FindElement(blocks[i])->placed, expectPlaced ? 1 : 0) << "child " << i;
            if (expectPlaced) {
                EXPECT_EQ(AreaOf(*blocks[i]), c.areas[i]) << "child " << i;
            } else {
                // The left edge must still be the constructor's value: a child left out gets no
                // area at all, not an empty one.
                EXPECT_EQ(blocks[i]->left, -999) << "child " << i << " was moved";
            }
        }
        // Without this the root would keep a pointer to the deleted box, and TearDown would remove
        // and delete it a second time.
        root.Remove(box);
        delete box;
    }
}

// Equal glues must get equal shares whatever their total: 1200 / 12 = 100 pixels apiece, and 50
// apiece after the resize to 600, which puts the last one at 11 * 50 = 550.
TEST_F(BoxLayoutTest, TotalsBeyondSixteenBitsKeepTheirProportions) {
    // Twelve fill glues: 36000 in all, which 16 bits would wrap negative.
    auto* box = new HBox();
    std::vector<Block*> glues;
    for (int i = 0; i < 12; ++i) {
        glues.push_back(new Block(SizeOf(0, 0, 3000, 3000, 3000, 3000)));
        box->Insert(glues.back());
    }
    Mount(box, 1200, 10);
    EXPECT_EQ(box->naturalSize->hstretch, 36000);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(AreaOf(*glues[i]), (Rect{100 * i, 0, 100 * i + 99, 9})) << i;
    }
    Resize(*box, 600, 10);
    EXPECT_EQ(AreaOf(*glues[11]), (Rect{550, 0, 599, 9}));
}

// The three natural lengths take 30 of 130, leaving 100 to grow. Greedy's share of the capped
// total is the full 100, so it is 110 long and the others stay at 10.
TEST_F(BoxLayoutTest, AllowancesAtTheirLimits) {
    const std::int32_t most = std::numeric_limits<std::int32_t>::max();
    // The largest stretch takes all of the growth; a negative one none.
    auto* box = new HBox();
    auto* greedy = new Block(SizeOf(10, 10, most, 0));
    auto* modest = new Block(SizeOf(10, 10, 1, 0));
    auto* negative = new Block(SizeOf(10, 10, -50, -50));
    box->Insert(greedy);
    box->Insert(modest);
    box->Insert(negative);
    Mount(box, 130, 10);
    // The sum stops at the largest value: adding modest's 1 to it in plain 32-bit arithmetic would
    // overflow.
    EXPECT_EQ(box->naturalSize->hstretch, most);
    // Negative's -50 counts as no shrink and is not subtracted from the total.
    EXPECT_EQ(box->naturalSize->hshrink, 0);
    EXPECT_EQ(AreaOf(*greedy), (Rect{0, 0, 109, 9}));
    EXPECT_EQ(AreaOf(*modest), (Rect{110, 0, 119, 9}));
    EXPECT_EQ(AreaOf(*negative), (Rect{120, 0, 129, 9}));
    Resize(*box, 20, 10);  // nothing can shrink: the children overrun
    // This child lies wholly past the box's last pixel, 19. Running over the end is accepted;
    // cutting a rigid child short is not.
    EXPECT_EQ(AreaOf(*negative), (Rect{20, 0, 29, 9}));
}

// Checks the two 16-bit limits separately: the stored natural width is capped, while the layout
// stops placing children once their coordinates no longer fit.
TEST_F(BoxLayoutTest, HundredsOfChildrenOverrunWithoutWrapping) {
    auto* box = new HBox();
    std::vector<Block*> blocks;
    for (int i = 0; i < 300; ++i) {
        blocks.push_back(new Block(SizeOf(200, 10)));
        box->Insert(blocks.back());
    }
    Mount(box, 100, 10);
    // 60000 pixels of natural width: held at the largest 16-bit length.
    EXPECT_EQ(box->naturalSize->width, 32767);
    EXPECT_EQ(box->count, 300);
    EXPECT_EQ(AreaOf(*blocks[0]), (Rect{0, 0, 199, 9}));
    // The last run that 16-bit coordinates hold ends at 32599; the next one
    // would not fit and is left alone.
    EXPECT_EQ(AreaOf(*blocks[162]), (Rect{32400, 0, 32599, 9}));
    // It would run from 32600 to 32799, past 32767.
    EXPECT_EQ(box->FindElement(blocks[163])->placed, 0);
    EXPECT_EQ(blocks[163]->left, -999);
    EXPECT_EQ(box->FindElement(blocks[299])->placed, 0);

    // ListChildren fills this array if the children fit in the given capacity. Otherwise it points
    // list at a new array that the caller must delete[].
    Widget* buffer[Container::listCapacity];
    Widget** list = nullptr;
    std::int16_t listed = 0;
    box->ListChildren(buffer, Container::listCapacity, list, listed);
    // The fatal checks come first: a short list would make list[299] read out of bounds, and
    // delete[] on the local buffer would be an error.
    ASSERT_EQ(listed, 300);
    ASSERT_NE(list, buffer);  // too many for the caller's room
    EXPECT_EQ(list[0], blocks[0]);
    EXPECT_EQ(list[299], blocks[299]);
    delete[] list;
}

// Along the axis sizes and allowances add up. Across it the size is the largest child's, and the
// allowances are what all children can follow: the least upper bound minus the size, and the size
// minus the greatest lower bound. The bounds start at 3000 and -3000, which is why an empty box
// gets 3000 both ways. In the shrink row the lower bounds are 0, 5 and 8, so 30 - 8 = 22.
TEST_F(BoxLayoutTest, SizeSpecCombinesTheChildren) {
    const struct {
        const char* what;
        Axis axis;
        std::vector<SizeSpec> children;  // in the widget's own axes
        SizeSpec expected;
    } cases[] = {
        {"an empty HBox", H, {}, SizeOf(0, 0, 0, 0, 3000, 3000)},
        {"an empty VBox", V, {}, SizeOf(0, 0, 3000, 3000, 0, 0)},
        {"HBox: widths and allowances add, the height is the tallest's",
         H,
         {SizeOf(10, 20, 5, 2, 100, 3), SizeOf(30, 40, 7, 1, 10, 30)},
         // high = min(3000, 120, 50) = 50; low = max(-3000, 17, 10) = 17
         SizeOf(40, 40, 12, 3, 10, 23)},
        {"VBox: the same across",
         V,
         {SizeOf(20, 10, 100, 3, 5, 2), SizeOf(40, 30, 10, 30, 7, 1)},
         SizeOf(40, 40, 10, 23, 12, 3)},
        {"the cross bounds never pass the fill amount",
         H,
         {SizeOf(10, 100, 0, 0, 3000, 3000)},
         SizeOf(10, 100, 0, 0, 2900, 3000)},
        {"a rigid child keeps the box from stretching or shrinking across",
         H,
         {SizeOf(10, 10, 0, 0, 3000, 3000), SizeOf(10, 30, 0, 0, 0, 0)},
         SizeOf(20, 30, 0, 0, 0, 0)},
        {"the least shrinkable child bounds the cross shrink",
         V,
         {SizeOf(10, 10, 0, 10, 0, 0), SizeOf(30, 10, 0, 25, 0, 0), SizeOf(20, 10, 0, 12, 0, 0)},
         SizeOf(30, 30, 0, 22, 0, 0)},
        {"a child taller than the fill amount leaves no cross stretch",
         H,
         {SizeOf(10, 5000, 0, 0, 3000, 6000)},
         SizeOf(10, 5000, 0, 0, 0, 6000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Box* box = MakeBox(c.axis);
        for (const SizeSpec& sizeSpec : c.children) {
            box->Insert(new Block(sizeSpec));
        }
        // No area is assigned, as the SizeSpec is ready once the tree is configured.
        root.Insert(box);  // configuration computes it
        const SizeSpec& s = *box->naturalSize;
        EXPECT_EQ(s.width, c.expected.width);
        EXPECT_EQ(s.height, c.expected.height);
        EXPECT_EQ(s.hstretch, c.expected.hstretch);
        EXPECT_EQ(s.hshrink, c.expected.hshrink);
        EXPECT_EQ(s.vstretch, c.expected.vstretch);
        EXPECT_EQ(s.vshrink, c.expected.vshrink);
        root.Remove(box);
        delete box;
    }
}

// At first 20 spare pixels are split 10 and 10, so b starts at 20. With a at 30 the natural
// lengths fill 40 exactly and b starts at 30. A layout that trusted the stored width of 20 would
// still find 20 pixels to hand out.
TEST_F(BoxLayoutTest, LayoutReadsTheChildrenNotTheStoredSpec) {
    auto* box = new HBox();
    auto* a = new Block(SizeOf(10, 10, 3000, 0));
    auto* b = new Block(SizeOf(10, 10, 3000, 0));
    box->Insert(a);
    box->Insert(b);
    Mount(box, 40, 10);
    EXPECT_EQ(AreaOf(*b), (Rect{20, 0, 39, 9}));
    // Changed behind the box's back: no Change, no recomputed sizeSpec.
    a->naturalSize->width = 30;
    Resize(*box, 40, 10);
    EXPECT_EQ(AreaOf(*a), (Rect{0, 0, 29, 9}));
    EXPECT_EQ(AreaOf(*b), (Rect{30, 0, 39, 9}));
    // Laying out does not refresh the stored SizeSpec either; it still holds 10 + 10.
    EXPECT_EQ(box->naturalSize->width, 20);
}

// Returns the box's children in order and checks which array was used. The capacity must not
// exceed the 8 slots of buffer.
std::vector<Widget*> Listed(Box& box, std::int16_t capacity) {
    Widget* buffer[8];
    Widget** list = nullptr;
    std::int16_t listed = -1;
    box.ListChildren(buffer, capacity, list, listed);
    std::vector<Widget*> children(list, list + listed);
    EXPECT_EQ(listed, box.count);
    // A count equal to the capacity still fits the buffer; one more child makes a new array.
    EXPECT_EQ(list == buffer, capacity >= box.count) << "capacity " << capacity;
    if (list != buffer) {
        delete[] list;
    }
    return children;
}

TEST_F(BoxLayoutTest, ChildrenKeepTheirOrderThroughRemovalAndGoWithTheBox) {
    int deleted = 0;
    std::vector<Block*> b;
    for (std::int16_t i = 1; i <= 7; ++i) {
        // Heights of 1 make the box's height count its children, and widths from 1 to 7 show by
        // the box's width which child is the widest left.
        b.push_back(new Block(SizeOf(i, 1), &deleted));
    }
    auto* box = new VBox(b[0], b[1], b[2], b[3], b[4], b[5], b[6]);
    EXPECT_STREQ(box->ClassName(), "VBox");
    EXPECT_EQ(Listed(*box, 8), (std::vector<Widget*>(b.begin(), b.end())));
    root.Insert(box);
    EXPECT_EQ(box->naturalSize->height, 7);

    // Removing recomputes the size and deletes nothing.
    box->Remove(b[3]);
    box->Remove(b[0]);
    box->Remove(b[6]);
    EXPECT_EQ(Listed(*box, 8), (std::vector<Widget*>{b[1], b[2], b[4], b[5]}));
    // Four children with room for two take the allocated path through Listed.
    EXPECT_EQ(Listed(*box, 2), (std::vector<Widget*>{b[1], b[2], b[4], b[5]}));
    // Must move back when the tail is removed, or it would point at an element that is gone.
    EXPECT_EQ(box->last->child, b[5]);
    EXPECT_EQ(box->naturalSize->height, 4);
    EXPECT_EQ(box->naturalSize->width, 6);
    EXPECT_EQ(deleted, 0);
    EXPECT_EQ(b[3]->parent, nullptr);
    // A widget that is not a child changes nothing; removed ones can come
    // back, at the end.
    box->Remove(b[3]);
    EXPECT_EQ(box->count, 4);
    box->Insert(b[0]);
    EXPECT_EQ(Listed(*box, 8), (std::vector<Widget*>{b[1], b[2], b[4], b[5], b[0]}));

    // Only children the last layout placed draw themselves.
    auto* glue = new Block(SizeOf(5, 0, 0, 0, 0, 0), &deleted);  // no height: never placed
    box->Insert(glue);
    // The inserted children have no current placement until the box is laid out, and DrawWhole
    // goes by that.
    Resize(*box, 10, 20);
    box->DrawWhole();
    EXPECT_EQ(glue->drawn, 0);
    EXPECT_EQ(b[1]->drawn, 1);

    root.Remove(box);
    delete box;
    EXPECT_EQ(deleted, 6);  // the five children and the glue
    // Removed widgets belong to nobody, so the test deletes them. That also raises the counter,
    // which is why it is reset below.
    delete b[3];
    delete b[6];

    // A box owns the boxes it holds and their children.
    deleted = 0;
    delete new HBox(new Block(SizeOf(1, 1), &deleted),
                    new VBox(new Block(SizeOf(1, 1), &deleted), new Block(SizeOf(1, 1), &deleted)));
    EXPECT_EQ(deleted, 3);
    EXPECT_STREQ(HBox().ClassName(), "HBox");
    EXPECT_STREQ(HBox("named").InstanceName(), "named");
}

// The natural lengths 40 + 10 fill 50. At 40 squeezed gives up all 10 and is left out; at 45 it
// gives up 5 and gets pixels 40 to 44. The layout itself must unmap and map its surface, as the
// test only resizes.
TEST_F(BoxLayoutTest, AChildLeftOutIsHiddenUntilItHasAnAreaAgain) {
    auto* rigid = new Block(SizeOf(40, 10));
    auto* squeezed = new Block(SizeOf(10, 10, 0, 10));
    auto* box = new HBox(rigid, squeezed);
    // A window without a native handle stands for the child's.
    squeezed->surface = new Surface(HWND());
    // Mapped before mounting, so the first check shows that a layout with room leaves a shown
    // child shown.
    squeezed->surface->SetState(Surface::Mapped);
    Mount(box, 50, 10);
    EXPECT_EQ(squeezed->surface->State(), Surface::Mapped);
    EXPECT_EQ(AreaOf(*squeezed), (Rect{40, 0, 49, 9}));
    // Its window would otherwise stay shown over whatever lies there now.
    Resize(*box, 40, 10);
    EXPECT_EQ(box->FindElement(squeezed)->placed, 0);
    EXPECT_EQ(squeezed->surface->State(), Surface::Unmapped);
    Resize(*box, 45, 10);
    EXPECT_EQ(squeezed->surface->State(), Surface::Mapped);
    EXPECT_EQ(AreaOf(*squeezed), (Rect{40, 0, 44, 9}));
}

// The heights 20 + 1 + 20 fill 41 exactly, so below's vertical stretch has nothing to take.
// Stacked from the top, the rule lands on row 20. Its natural width of 0 makes it span all 80
// pixels, while its neighbours keep widths 50 and 30.
TEST_F(BoxLayoutTest, AHorizontalRuleSpansAVBox) {
    // The rule is built in the box's constructor with the other children.
    // (Border tests are in the frame tests; this is the box's side of it.)
    auto* top = new Block(SizeOf(50, 20));
    auto* below = new Block(SizeOf(30, 20, 0, 0, 3000, 0));
    auto* box = new VBox(top, new Block(SizeOf(0, 1, 3000, 3000, 0, 0)), below);
    Mount(box, 80, 41);
    // The rule was created inside the constructor call, so it is fetched as the box's second
    // child.
    Widget* rule = box->first->next->child;
    EXPECT_EQ(AreaOf(*rule), (Rect{0, 20, 79, 20}));
    EXPECT_EQ(AreaOf(*top), (Rect{0, 21, 49, 40}));
    EXPECT_EQ(AreaOf(*below), (Rect{0, 0, 29, 19}));
}

}  // namespace
