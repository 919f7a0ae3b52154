// Glue, borders and frames without windows: the sizes they take, where a
// frame puts its child, 8-bit band widths, the margins' share of space, the
// highlighting frames' input, and who owns the title of a title frame.
#include <cstdint>
#include <string>
#include <vector>

#include "LayoutFixture.h"
#include "core/Event.h"
#include "core/EventFilter.h"
#include "graphics/FillPattern.h"
#include "layout/BorderFrame.h"
#include "layout/DropShadowFrame.h"
#include "layout/Frame.h"
#include "layout/HBorder.h"
#include "layout/HBox.h"
#include "layout/HGlue.h"
#include "layout/HighlightFrame.h"
#include "layout/MarginFrame.h"
#include "layout/TitleFrame.h"
#include "layout/VBorder.h"
#include "layout/VBox.h"
#include "layout/VGlue.h"

namespace {

// Builds widgets without windows and checks the natural sizes and areas they report against
// figures worked out by hand. A test inserts its widgets in root, where configuration settles
// their natural sizes, or mounts them at a given width and height; Resize then lays the same tree
// out again. Areas are inclusive corners in the order left, bottom, right, top, with y counted
// upwards in the parent's coordinates, so 20 pixels from 0 end at 19. Ownership is followed
// through counters handed to the test blocks, and input through events given straight to
// HandleEvent.
class FrameLayoutTest : public LayoutTest {};

// Puts all six numbers of a size into one string, so that one comparison covers them and a
// mismatch shows the whole size: stretch follows the plus, shrink the minus.
std::string Describe(const SizeSpec& s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height) + " h+" +
           std::to_string(s.hstretch) + "-" + std::to_string(s.hshrink) + " v+" +
           std::to_string(s.vstretch) + "-" + std::to_string(s.vshrink);
}

TEST_F(FrameLayoutTest, GlueAndBordersTakeTheirSizes) {
    // Glue takes its natural length, then shrink, then stretch. With two numbers the second is the
    // stretch and the shrink equals the length, so VGlue(7, 100) gives v+100-7. Across its own
    // direction glue gets 3000 both ways; a rule is rigid in its thickness and elastic along its
    // length.
    const struct {
        const char* what;
        Widget* widget;
        const char* className;
        const char* sizeSpec;
    } cases[] = {
        {"glue", new Glue(), "Glue", "0x0 h+3000-3000 v+3000-3000"},
        {"horizontal glue that shrinks to nothing", new HGlue(10, 3000), "HGlue",
         "10x0 h+3000-10 v+3000-3000"},
        {"horizontal glue with its own shrink", new HGlue("gap", 10, 4, 20), "HGlue",
         "10x0 h+20-4 v+3000-3000"},
        {"a rigid vertical gap", new VGlue(5, 0, 0), "VGlue", "0x5 h+3000-3000 v+0-0"},
        {"vertical glue that shrinks to nothing", new VGlue(7, 100), "VGlue",
         "0x7 h+3000-3000 v+100-7"},
        {"horizontal rule", new HBorder(3), "HBorder", "0x3 h+3000-3000 v+0-0"},
        {"vertical rule", new VBorder("rule", 2), "VBorder", "2x0 h+0-0 v+3000-3000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        root.Insert(c.widget);  // configuration applies the borders' sizes
        EXPECT_STREQ(c.widget->ClassName(), c.className);
        EXPECT_EQ(Describe(*c.widget->naturalSize), c.sizeSpec);
    }
    // A rule with a context of its own is sized at once, unconfigured.
    HBorder own(defaultDrawContext, 4);
    EXPECT_EQ(Describe(*own.naturalSize), "0x4 h+3000-3000 v+0-0");
    EXPECT_EQ(own.drawContext, defaultDrawContext);
}

TEST_F(FrameLayoutTest, GlueSharesSpaceInABox) {
    auto* left = new Block(SizeOf(20, 10));
    auto* glue = new Glue();
    auto* right = new Block(SizeOf(20, 10));
    auto* rule = new VBorder(1);
    // The natural widths add up to 20 + 0 + 20 + 1 = 41, so a box of 101 has 60 to hand out.
    // Blocks and rule are rigid in width, which leaves all of it to the glue.
    auto* box = Mount(new HBox(left, glue, right, rule), 101, 30);
    EXPECT_EQ(AreaOf(*left), (Rect{0, 0, 19, 9}));
    EXPECT_EQ(AreaOf(*glue), (Rect{20, 0, 79, 29}));  // all of the growth, the whole span
    EXPECT_EQ(AreaOf(*right), (Rect{80, 0, 99, 9}));
    EXPECT_EQ(AreaOf(*rule), (Rect{100, 0, 100, 29}));
    Resize(*box, 35, 30);  // the glue shrinks from nothing: its length is negative
    // A width of 35 is 6 short of 41, so the glue's length becomes -6 and the right block starts
    // at 20 - 6 = 14, overlapping the left one.
    EXPECT_EQ(box->FindElement(glue)->placed, 0);
    EXPECT_EQ(AreaOf(*right), (Rect{14, 0, 33, 9}));
    EXPECT_EQ(AreaOf(*rule), (Rect{34, 0, 34, 29}));
}

TEST_F(FrameLayoutTest, FramesAddTheirBandsAndPlaceTheChildInside) {
    // Four bands are given as left, bottom, right, top. With 1, 2, 3, 4 a 50 x 20 child makes a
    // frame of 54 x 26; in an area of 60 x 30 the child runs from 1 to 59 - 3 = 56 and from 2 to
    // 29 - 4 = 25. The bands are rigid, so stretch and shrink are the child's own.
    const struct {
        const char* what;
        Frame* frame;
        std::int16_t width, height;  // the frame's area
        const char* sizeSpec;        // the frame's SizeSpec around a 50 x 20 child
        Rect child;
    } cases[] = {
        {"equal bands",
         new Frame(new Block(SizeOf(50, 20, 7, 3, 9, 1)), 2),
         60,
         30,
         "54x24 h+7-3 v+9-1",
         {2, 2, 57, 27}},
        {"four bands",
         new Frame("f", new Block(SizeOf(50, 20, 7, 3, 9, 1)), 1, 2, 3, 4),
         60,
         30,
         "54x26 h+7-3 v+9-1",
         {1, 2, 56, 25}},
        {"a shadow below right",
         new DropShadowFrame(new Block(SizeOf(50, 20)), 3, 4),
         60,
         30,
         "56x25 h+0-0 v+0-0",
         {1, 4, 54, 28}},
        {"a shadow above left",
         new DropShadowFrame(new Block(SizeOf(50, 20)), -3, -4),
         60,
         30,
         "56x25 h+0-0 v+0-0",
         {5, 1, 58, 25}},
        {"no depth: an outline only",
         new DropShadowFrame(new Block(SizeOf(50, 20)), 0, 0),
         60,
         30,
         "52x22 h+0-0 v+0-0",
         {1, 1, 58, 28}},
        {"highlighting frame",
         new HighlightFrame(new Block(SizeOf(50, 20)), 3),
         60,
         30,
         "56x26 h+0-0 v+0-0",
         {3, 3, 56, 26}},
        {"border frame",
         new BorderFrame("b", new Block(SizeOf(50, 20)), 1),
         60,
         30,
         "52x22 h+0-0 v+0-0",
         {1, 1, 58, 28}},
        {"negative bands reach outside the frame",
         new Frame(new Block(SizeOf(50, 20)), -2),
         46,
         16,
         "46x16 h+0-0 v+0-0",
         {-2, -2, 47, 17}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A shadow's first depth is vertical and its second horizontal, each added to an outline
        // of 1 on one side: 3, 4 gives a bottom band of 4 and a right band of 5, hence 56 x 25.
        // Negative depths widen the top and left bands instead.
        Mount(c.frame, c.width, c.height);
        EXPECT_EQ(Describe(*c.frame->naturalSize), c.sizeSpec);
        EXPECT_EQ(AreaOf(*c.frame->child), c.child);
    }
}

TEST_F(FrameLayoutTest, BandWidthsAreSignedEightBits) {
    const struct {
        std::int16_t given[4];
        int stored[4];
    } cases[] = {
        {{200, 200, 200, 200}, {-56, -56, -56, -56}},
        {{127, 128, 255, 256}, {127, -128, -1, 0}},
        {{-1, -128, -129, 300}, {-1, -128, 127, 44}},
    };
    // A width outside -128 to 127 keeps its low eight bits and is not clamped: 200 becomes 200 -
    // 256 = -56, 300 becomes 44 and -129 becomes 127.
    for (const auto& c : cases) {
        Frame frame(nullptr, c.given[0], c.given[1], c.given[2], c.given[3]);
        EXPECT_EQ((std::vector<int>{frame.leftWidth, frame.bottomWidth, frame.rightWidth,
                                    frame.topWidth}),
                  (std::vector<int>(c.stored, c.stored + 4)))
            << c.given[0] << " " << c.given[1] << " " << c.given[2] << " " << c.given[3];
    }
    Frame one(nullptr, 200);
    EXPECT_EQ(one.topWidth, -56);
    // A depth that carries a band past 127 wraps the same way.
    DropShadowFrame deep(nullptr, 127, -200);
    // The outline's 1 plus 127 is 128, one past the largest value.
    EXPECT_EQ(deep.bottomWidth, -128);
    EXPECT_EQ(deep.leftWidth, -55);  // 1 + 200
}

TEST_F(FrameLayoutTest, AFrameWiderThanItsAreaHidesTheChildItCannotPlace) {
    auto* child = new Block(SizeOf(10, 10));
    auto* frame = Mount(new Frame(child, 20), 100, 100);
    EXPECT_EQ(AreaOf(*child), (Rect{20, 20, 79, 79}));
    // 30 x 30 leaves no room inside bands of 20: the child keeps its last
    // area rather than getting a size it cannot have, and is hidden.
    child->surface = new Surface(HWND());
    // The surface has no window behind it, so its state is set by hand to give the frame a mapped
    // child to hide.
    child->surface->SetState(Surface::Mapped);
    Resize(*frame, 30, 30);
    EXPECT_EQ(AreaOf(*child), (Rect{20, 20, 79, 79}));
    EXPECT_EQ(child->surface->State(), Surface::Unmapped);
    Resize(*frame, 41, 60);
    // 41 - 40 leaves one column, which is still enough to place the child: its left and right
    // edges coincide at 20.
    EXPECT_EQ(AreaOf(*child), (Rect{20, 20, 20, 39}));

    auto* margined = new Block(SizeOf(10, 10));
    auto* margins = Mount(new MarginFrame(margined, 30), 100, 100);
    Resize(*margins, 50, 50);
    EXPECT_EQ(AreaOf(*margined), (Rect{30, 30, 69, 69}));
}

TEST_F(FrameLayoutTest, AnEmptyFrameIsItsBandsHoweverOftenItIsConfigured) {
    auto* frame = new Frame(nullptr, 1, 2, 3, 4);
    root.Insert(frame);
    // Insert has already configured the frame once. Each further call must work the size out
    // afresh from the bands; adding them to the previous result would make 4x6 grow every time.
    frame->ApplyProperties();
    frame->ApplyProperties();
    EXPECT_EQ(Describe(*frame->naturalSize), "4x6 h+3000-3000 v+3000-3000");
    Resize(*frame, 10, 10);  // nothing to place

    auto* margins = new MarginFrame(nullptr, 5, 1, 2);
    root.Insert(margins);
    margins->ApplyProperties();
    // Each margin of 5 can shrink by 1 and stretch by 2, and an axis has two of them, so the empty
    // frame's 3000 becomes 3000 + 4 and 3000 + 2.
    EXPECT_EQ(Describe(*margins->naturalSize), "10x10 h+3004-3002 v+3004-3002");

    // The child inserted later is taken in by the next configuration.
    auto* child = new Block(SizeOf(20, 10));
    frame->Insert(child);
    EXPECT_EQ(frame->child, child);
    frame->ApplyProperties();
    // The child's rigid size replaces the elastic 3000 of the empty frame: 20 + 1 + 3 by 10 + 2 +
    // 4.
    EXPECT_EQ(Describe(*frame->naturalSize), "24x16 h+0-0 v+0-0");
}

TEST_F(FrameLayoutTest, MarginsTakeTheirShareOfSpaceSplitBetweenTheSides) {
    // A margin is given as size, shrink and stretch, either once for both axes or first for the
    // horizontal and then for the vertical margins. Two numbers alone are the horizontal and the
    // vertical size.
    const struct {
        const char* what;
        MarginFrame* frame;
        std::int16_t width, height;
        const char* sizeSpec;
        Rect child;
    } cases[] = {
        {"rigid margins of 5 at the natural size",
         new MarginFrame(new Block(SizeOf(40, 10)), 5),
         50,
         20,
         "50x20 h+0-0 v+0-0",
         {5, 5, 44, 14}},
        {"rigid margins stay 5 in a larger frame",
         new MarginFrame(new Block(SizeOf(40, 10)), 5),
         90,
         45,
         "50x20 h+0-0 v+0-0",
         {5, 5, 84, 39}},
        {"rigid margins stay 5 in a smaller frame",
         new MarginFrame(new Block(SizeOf(40, 10)), 5),
         30,
         15,
         "50x20 h+0-0 v+0-0",
         {5, 5, 24, 9}},
        {"stretchy margins round a rigid child centre it",
         new MarginFrame(new Block(SizeOf(40, 10)), 0, 0, 3000),
         100,
         30,
         "40x10 h+6000-0 v+6000-0",
         {30, 10, 69, 19}},
        {"margins and child share growth by their stretch",
         new MarginFrame(new Block(SizeOf(40, 10, 6000, 0, 0, 0)), 0, 0, 3000),
         100,
         30,
         "40x10 h+12000-0 v+6000-0",
         {15, 10, 84, 19}},
        {"margins and child share a shortfall by their shrink",
         new MarginFrame(new Block(SizeOf(40, 10, 0, 20, 0, 0)), 10, 10, 0),
         40,
         30,
         "60x30 h+0-40 v+0-20",
         {5, 10, 34, 19}},
        {"each axis its own margins",
         new MarginFrame(new Block(SizeOf(40, 10)), 1, 0, 0, 6, 0, 100),
         42,
         30,
         "42x22 h+0-0 v+200-0",
         {1, 10, 40, 19}},
        {"horizontal and vertical margins",
         new MarginFrame(new Block(SizeOf(40, 10)), 2, 3),
         44,
         16,
         "44x16 h+0-0 v+0-0",
         {2, 3, 41, 12}},
        {"a negative stretch counts as none",
         new MarginFrame(new Block(SizeOf(40, 10)), 0, -5, -3000),
         100,
         10,
         "40x10 h+0-0 v+0-0",
         {0, 0, 99, 9}},
        {"a margin beyond 16 bits is held at the largest and leaves no room",
         new MarginFrame(new Block(SizeOf(40, 10)), 20000),
         100,
         100,
         "32767x32767 h+0-0 v+0-0",
         {-999, -999, -999, -999}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_STREQ(c.frame->ClassName(), "MarginFrame");
        Widget* child = c.frame->child;
        // Extra space or a shortfall is divided between margins and child in proportion to their
        // stretch or shrink, and the margins' part is halved between the sides. In the shortfall
        // case 60 must fit in 40: the two margins together and the child can each shrink by 20, so
        // each gives up 10, leaving margins of 5 and a child of 30. If nothing is elastic, the
        // child absorbs the difference.
        Mount(c.frame, c.width, c.height);
        EXPECT_EQ(Describe(*c.frame->naturalSize), c.sizeSpec);
        EXPECT_EQ(AreaOf(*child), c.child);
    }
}

void Send(Widget& widget, std::int16_t kind) {
    Event event;
    event.kind = kind;
    widget.HandleEvent(event);
}

TEST_F(FrameLayoutTest, HighlightingFramesAnswerEntryAndExitAndForwardTheRest) {
    auto* inner = new Block(SizeOf(10, 10));
    auto* border = Mount(new BorderFrame(inner, 2), 14, 14);
    EXPECT_EQ(border->inputFilter, EnterLeaveFilter);
    EXPECT_STREQ(border->ClassName(), "BorderFrame");
    EXPECT_EQ(border->highlighted, 0);

    const struct {
        std::int16_t kind;
        std::int16_t highlighted;
        int handled;  // by the child, so far
    } steps[] = {
        {Enter, 1, 0}, {Key, 1, 1}, {Leave, 0, 1}, {ButtonDown, 0, 2}, {Motion, 0, 3},
    };
    // Entry and exit change the highlight and stop at the frame; the other kinds leave it alone
    // and add one to the child's count. The steps build on each other, so their order matters.
    for (const auto& s : steps) {
        Send(*border, s.kind);
        EXPECT_EQ(border->highlighted, s.highlighted) << "kind " << s.kind;
        EXPECT_EQ(inner->handled, s.handled) << "kind " << s.kind;
    }

    // Unhighlighted bands are drawn through the half-tone; a context that
    // holds the only reference to its own pattern gets that pattern back.
    auto* own = new DrawContext();
    own->Reference();
    auto* pattern = new FillPattern(std::uint16_t{0x1234});
    own->SetFillPattern(pattern);
    ASSERT_EQ(pattern->Count(), 1);
    // The frame gives up its old context and takes over the reference obtained above, so none is
    // added here.
    Release(border->drawContext);
    border->drawContext = own;
    border->RedrawArea(0, 0, 13, 13);
    // Drawing puts another pattern in the context for a while. Without a reference held meanwhile,
    // the context's own pattern would be deleted when replaced; one not given back would leave the
    // count at 2.
    EXPECT_EQ(own->GetFillPattern(), pattern);
    EXPECT_EQ(pattern->Count(), 1);

    HighlightFrame plain(nullptr, 1);
    EXPECT_STREQ(plain.ClassName(), "Frame");
    Send(plain, Key);  // no child to forward to
}

TEST_F(FrameLayoutTest, ATitleFrameKeepsItsTitleAboveEachNewChild) {
    int titleDeleted = 0;
    int childDeleted = 0;
    auto* title = new Block(SizeOf(30, 8), &titleDeleted);
    auto* first = new Block(SizeOf(50, 20), &childDeleted);
    auto* frame = new TitleFrame("t", title, first, 1);
    EXPECT_STREQ(frame->ClassName(), "TitleFrame");
    EXPECT_EQ(frame->inputFilter, EnterLeaveFilter);

    // A second child before the frame is ever configured: the title, not
    // yet anyone's child, must leave the old box before that is deleted.
    auto* second = new Block(SizeOf(40, 30), &childDeleted);
    // The first block is deleted along with the old box, while the title moves on to the new one.
    frame->Insert(second);
    EXPECT_EQ(childDeleted, 1);
    EXPECT_EQ(titleDeleted, 0);

    // The title's 8, the rule's 1 and the child's 30 make 39 rows, and the wider child sets 40
    // columns; bands of 1 bring that to 42 x 41.
    Mount(frame, 42, 41);
    auto* box = dynamic_cast<VBox*>(frame->child);
    ASSERT_NE(box, nullptr);
    std::vector<Widget*> children;
    for (BoxElement* e = box->first; e != nullptr; e = e->next) {
        children.push_back(e->child);
    }
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0], title);
    auto* rule = dynamic_cast<HBorder*>(children[1]);
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->thickness, 1);
    EXPECT_EQ(children[2], second);
    EXPECT_EQ(Describe(*frame->naturalSize), "42x41 h+0-0 v+0-0");
    // These areas are in the box's coordinates, so the frame's bands do not show in them. The box
    // fills from the top: title in rows 38 to 31, rule in row 30, child below. The title keeps its
    // width of 30 while the rule spans all 40 columns.
    EXPECT_EQ(AreaOf(*title), (Rect{0, 31, 29, 38}));
    EXPECT_EQ(AreaOf(*rule), (Rect{0, 30, 39, 30}));
    EXPECT_EQ(AreaOf(*second), (Rect{0, 0, 39, 29}));

    // Once configured, the title leaves through its parent.
    auto* third = new Block(SizeOf(40, 30), &childDeleted);
    frame->Insert(third);
    EXPECT_EQ(childDeleted, 2);
    EXPECT_EQ(titleDeleted, 0);
    EXPECT_EQ(dynamic_cast<VBox*>(frame->child)->first->child, title);

    Send(*frame, Enter);
    EXPECT_EQ(title->highlight, 1);
    EXPECT_EQ(title->drawn, 1);
    Send(*frame, Leave);
    EXPECT_EQ(title->highlight, 0);

    // The frame leaves its parent before it is deleted, so root is not left holding it. The title
    // and the third child must each go exactly once.
    root.Remove(frame);
    delete frame;
    EXPECT_EQ(titleDeleted, 1);
    EXPECT_EQ(childDeleted, 3);

    // A frame that never got a child still owns its title.
    auto* lonely = new TitleFrame(new Block(SizeOf(1, 1), &titleDeleted), nullptr, 1);
    // Without a child there is no box to delete the title, so the frame has to do it itself.
    EXPECT_EQ(lonely->child, nullptr);
    delete lonely;
    EXPECT_EQ(titleDeleted, 2);
}

}  // namespace
