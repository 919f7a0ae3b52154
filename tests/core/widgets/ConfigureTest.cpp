// Configuration from the property store: children before parents, each with
// its own levels pushed; draw contexts derived with reverse video; the window
// properties of widgets directly on the Desktop; class-level values that
// survive a silent instance level.
#include <string>
#include <vector>

#include "WidgetFixture.h"

namespace {

// The text form in which Components gives back a colour: red, green and blue in decimal, joined by
// commas. The tests compare colours as these strings.
const std::string black = "0,0,0";
const std::string white = "255,255,255";
const std::string red = "255,0,0";
const std::string blue = "0,0,255";

class ConfigureTest : public WidgetTest {};

TEST_F(ConfigureTest, ChildrenAreConfiguredBeforeTheirParentsEachSeeingItsOwnLevels) {
    // "Panel.label" is bound tightly at the level where the search starts, so it serves outer but
    // not inner, which has the same class one step further down. "*inner.label" is loose and is
    // still found there. For leaf both of the last two entries match; the one by instance name is
    // pushed after the class level and therefore searched first. last has no entry under its own
    // name and falls back to "*Leaf.label".
    Define("Panel.label", "panel class");
    Define("*inner.label", "inner");
    Define("Panel*leaf.label", "leaf under a panel");
    Define("*Leaf.label", "any leaf");
    auto* outer = new LoggingContainer("outer", "Panel");
    auto* inner = new LoggingContainer("inner", "Panel");
    auto* leaf = new LoggingContainer("leaf", "Leaf");
    auto* last = new LoggingContainer("last", "Leaf");
    inner->Insert(leaf);
    outer->Insert(inner);
    outer->Insert(last);
    // Building the tree is not part of the check: only what desk.Insert causes is compared.
    CallLog().clear();

    desk.Insert(outer);
    // Depth first, in list order: inner's only child, then inner, then last, then outer. The
    // placement comes last, when every natural size below outer has had its chance to be set.
    const std::vector<std::string> expected = {"leaf.ApplyProperties", "inner.ApplyProperties",
                                               "last.ApplyProperties", "outer.ApplyProperties",
                                               "desk.PlaceChild outer 0 0,0"};
    EXPECT_EQ(CallLog(), expected);
    EXPECT_EQ(outer->label, "panel class");
    EXPECT_EQ(inner->label, "inner") << "its own loose level, found from below the panel";
    EXPECT_EQ(leaf->label, "leaf under a panel") << "the instance level before the class level";
    EXPECT_EQ(last->label, "any leaf") << "the leaf level pushed for its cousin is gone";
    EXPECT_EQ(leaf->parent, inner) << "configuration attaches the children it lists";
    // The root entry is never popped, so a depth of 1 means that nothing else is left. A level
    // left behind would change the lookups of every widget configured afterwards.
    EXPECT_EQ(PropertyStore::Instance().Stack().Depth(), 1) << "every level pushed was popped";

    // These containers do not own their children, so each widget is deleted by itself once the
    // tree is out of desk.
    desk.Remove(outer);
    delete outer;
    delete inner;
    delete leaf;
    delete last;
}

// One row of the table below. In each pair of colours index 0 is the foreground and index 1 the
// background.
struct ColorCase {
    std::string what;
    std::vector<std::pair<std::string, std::string>> properties;
    // Foreground and background of the outer widget, its child and the
    // child's child.
    std::string outer[2], middle[2], inner[2];
};

TEST_F(ConfigureTest, ReverseVideoSwapsOnceAndANestedOffSwapsBackForItsSubtree) {
    // The rows with one colour and "on" need care: the exchange applies to the colours that were
    // asked for. In C5 red moves to the background, and since no background was given, the
    // foreground stays at the inherited black, so the result is black on red, not white on red.
    // With no colours given, as in C1, the inherited pair itself is exchanged.
    const ColorCase cases[] = {
        {"nothing set: the default context, shared",
         {},
         {black, white},
         {black, white},
         {black, white}},
        {"on for the outer subtree",
         {{"C1o.reverseVideo", "on"}},
         {white, black},
         {white, black},
         {white, black}},
        {"on twice swaps only once",
         {{"C2o.reverseVideo", "on"}, {"*C2m.reverseVideo", "on"}},
         {white, black},
         {white, black},
         {white, black}},
        {"a nested off swaps back below it",
         {{"C3o.reverseVideo", "on"}, {"*C3m.reverseVideo", "off"}},
         {white, black},
         {black, white},
         {black, white}},
        {"off without reverse video changes nothing",
         {{"*C4m.reverseVideo", "off"}},
         {black, white},
         {black, white},
         {black, white}},
        {"a foreground with on becomes the background",
         {{"C5o.foreground", "red"}, {"C5o.reverseVideo", "on"}},
         {black, red},
         {black, red},
         {black, red}},
        {"both colours with on are exchanged",
         {{"C6o.foreground", "red"}, {"C6o.background", "blue"}, {"C6o.reverseVideo", "on"}},
         {blue, red},
         {blue, red},
         {blue, red}},
        {"colours of the child alone",
         {{"*C7m.background", "blue"}},
         {black, white},
         {black, blue},
         {black, blue}},
        {"a class-level colour survives an instance level without one",
         {{"*C8class.foreground", "red"}, {"*C8m.label", "named"}},
         {black, white},
         {red, white},
         {red, white}},
        {"an instance-level colour beats the class level's",
         {{"*C9class.foreground", "red"}, {"*C9m.foreground", "blue"}},
         {black, white},
         {blue, white},
         {blue, white}},
        {"an unknown reverseVideo text requests nothing",
         {{"C10o.reverseVideo", "yes"}},
         {black, white},
         {black, white},
         {black, white}},
    };
    // The number ties a row to its definitions: row 3 creates C3o, C3m and C3i, and its paths must
    // say C3. Nothing in the loop withdraws the definitions of earlier rows, so the names must
    // differ from row to row. A row inserted in the middle shifts the numbers of those after it;
    // add new ones at the end.
    int n = -1;  // the first case, with no properties, is C0
    for (const ColorCase& c : cases) {
        ++n;
        const std::string prefix = "C" + std::to_string(n);
        for (const auto& [path, value] : c.properties) {
            Define(path.c_str(), value.c_str());
        }
        auto* outer = new LoggingContainer((prefix + "o").c_str());
        // Only the middle widget gets a class name made from the row number; C8 and C9 use it to
        // set a class level against an instance level.
        const std::string middleClass = prefix + "class";
        auto* middle = new LoggingContainer((prefix + "m").c_str(), middleClass.c_str());
        auto* inner = new LoggingContainer((prefix + "i").c_str(), "Leaf");
        middle->Insert(inner);
        outer->Insert(middle);
        desk.Insert(outer);
        const LoggingContainer* widgets[] = {outer, middle, inner};
        // Same order as widgets. Each entry points to the first string of a pair, so wanted[i][0]
        // is the foreground and wanted[i][1] the background.
        const std::string* wanted[] = {c.outer, c.middle, c.inner};
        for (int i = 0; i < 3; ++i) {
            ASSERT_NE(widgets[i]->drawContext, nullptr) << c.what;
            EXPECT_EQ(Components(widgets[i]->drawContext->GetForeground()), wanted[i][0])
                << c.what << ", widget " << i;
            EXPECT_EQ(Components(widgets[i]->drawContext->GetBackground()), wanted[i][1])
                << c.what << ", widget " << i;
        }
        // Compares the pointers, not the colours: without any definition the widget must share the
        // default context instead of holding an equal copy.
        if (c.properties.empty()) {
            EXPECT_EQ(inner->drawContext, defaultDrawContext) << c.what;
        }
        desk.Remove(outer);
        delete outer;
        delete middle;
        delete inner;
    }
}

TEST_F(ConfigureTest, AnExplicitDrawContextIsKept) {
    Define("Keeper.foreground", "red");
    auto* own = new DrawContext();
    auto* widget = new LoggingContainer("keeper", "Keeper");
    widget->drawContext = own;
    // The hold is counted by hand, because storing the pointer in the field does not count it.
    own->Reference();
    desk.Insert(widget);
    EXPECT_EQ(widget->drawContext, own);
    // Still black although the class asks for red: the context is neither replaced nor altered.
    EXPECT_EQ(Components(own->GetForeground()), black);
    desk.Remove(widget);
    delete widget;
}

TEST_F(ConfigureTest, WidgetsOnTheDesktopTakeTheirWindowProperties) {
    Define("Window.title", "class title");
    Define("Window.iconic", "on");
    Define("top.geometry", "=100x50+1+2");
    Define("top.iconGeometry", "=32x32");
    // This loose title would also be found from below, which makes the null title of that widget
    // meaningful: its depth keeps it out, not a failed lookup.
    Define("Window*title", "loose title");
    auto* top = new LoggingContainer("top", "Window");
    auto* below = new LoggingContainer("below", "Window");
    top->Insert(below);
    desk.Insert(top);
    EXPECT_STREQ(top->GetTitle(), "class title")
        << "tight before loose, and the class value survives";
    EXPECT_EQ(top->GetIconic(), 1);
    EXPECT_STREQ(top->GetGeometry(), "=100x50+1+2");
    EXPECT_STREQ(top->GetIconGeometry(), "=32x32");
    EXPECT_EQ(below->GetTitle(), nullptr) << "only widgets directly on the Desktop";
    EXPECT_EQ(below->topLevel, nullptr);

    Define("second.iconic", "maybe");
    auto* second = new LoggingContainer("second", "Other");
    // Set to 1 beforehand, so that a text wrongly read as "off" would show as 0.
    second->SetIconic(1);
    desk.Insert(second);
    EXPECT_EQ(second->GetIconic(), 1) << "a text other than on or off leaves the flag";
    desk.Remove(second);
    desk.Remove(top);
    delete second;
    delete top;
    delete below;
}

TEST_F(ConfigureTest, ASubtreeInsertedIntoADetachedContainerWaitsForIt) {
    auto* box = new LoggingContainer("box");
    auto* item = new LoggingContainer("item");
    box->Insert(item);
    // A detached box has no levels or context to hand down yet. Both fields are filled when
    // desk.Insert configures box and reaches item through its list of children.
    EXPECT_EQ(item->parent, nullptr);
    EXPECT_EQ(item->drawContext, nullptr);
    desk.Insert(box);
    EXPECT_EQ(item->parent, box);
    EXPECT_NE(item->drawContext, nullptr);
    desk.Remove(box);
    delete box;
    delete item;
}

}  // namespace
