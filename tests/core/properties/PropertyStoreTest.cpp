// Definitions with tight and loose bindings, the search stack and the lookups
// that widgets make while they are configured.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/NameTable.h"
#include "core/PropertyStore.h"

namespace {

const NameEntry* Name(const char* text) {
    return PropertyStore::Names().Intern(text);
}

// The value of name in one list of a level, or "(none)".
std::string ValueIn(const PropertyLevel* level, bool loose, const char* name) {
    if (level == nullptr) {
        return "(no level)";
    }
    const PropertyValue* value = level->FindValue(loose, Name(name));
    return value != nullptr ? value->value : "(none)";
}

std::string Found(const char* value) {
    return value != nullptr ? value : "(none)";
}

TEST(PropertyStore, PathsLandInTheirLists) {
    PropertyStore store;
    PropertyLevel* root = store.Root();
    store.Define(root, "plain", "1", 0);
    store.Define(root, ".dot", "2", 0);
    store.Define(root, "*star", "3", 0);
    store.Define(root, "app.caption", "4", 0);
    store.Define(root, "app*caption", "5", 0);
    store.Define(root, "app*Button.font", "6", 0);
    store.Define(root, "app.*loose", "7", 0);  // '.' then '*': loose under app
    store.Define(root, "app*.tight", "8", 0);  // the binding just before the name decides
    store.Define(root, "app..x", "9", 0);      // empty components are skipped

    PropertyLevel* app = root->FindChild(false, Name("app"));
    ASSERT_NE(app, nullptr);
    PropertyLevel* button = app->FindChild(true, Name("Button"));
    const struct {
        const PropertyLevel* level;
        bool loose;
        const char* name;
        const char* value;
    } cases[] = {
        {root, false, "plain", "1"},     {root, false, "dot", "2"},
        {root, true, "star", "3"},       {app, false, "caption", "4"},
        {app, true, "caption", "5"},     {button, false, "font", "6"},
        {app, true, "loose", "7"},       {app, false, "tight", "8"},
        {app, false, "x", "9"},          {root, true, "plain", "(none)"},
        {root, false, "star", "(none)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ValueIn(c.level, c.loose, c.name), c.value) << c.name;
    }
    // "app" reached through '*' from the root is another level than app.
    EXPECT_EQ(root->FindChild(true, Name("app")), nullptr);
    EXPECT_EQ(app->parent, root);
    EXPECT_EQ(button->parent, app);
}

TEST(PropertyStore, ValueLeadingSpaceDroppedTrailingKept) {
    PropertyStore store;
    store.Define(store.Root(), "v", " \t\n\r\f\v value  \t", 0);
    store.Define(store.Root(), "empty", "   ", 0);
    EXPECT_EQ(ValueIn(store.Root(), false, "v"), "value  \t");
    EXPECT_EQ(ValueIn(store.Root(), false, "empty"), "");
}

TEST(PropertyStore, ReplaceOnlyWhenAsked) {
    PropertyStore store;
    store.DefineDefault("keep", "first");
    store.DefineDefault("keep", "second");
    store.DefineOption("last", "first");
    store.DefineOption("last", "second");
    EXPECT_EQ(Found(store.FindProperty("keep")), "first");
    EXPECT_EQ(Found(store.FindProperty("last")), "second");
}

// An option given as "*caption" and a defaults entry "fpick*caption" name the
// same property once the program level is fpick.
TEST(PropertyStore, OptionsRelativeToProgramLevel) {
    PropertyStore store;
    PropertyLevel* fpick = store.ProgramLevel("fpick");
    EXPECT_EQ(store.ProgramLevel("fpick"), fpick);
    store.SetProgramLevel(fpick);
    store.DefineOption("*caption", "from option");
    store.DefineOption(".geometry", "=80x24");
    store.DefineOption("fpick*title", "absolute");
    store.DefineDefault("fpick*caption", "from defaults");
    EXPECT_EQ(ValueIn(fpick, true, "caption"), "from option");
    EXPECT_EQ(ValueIn(fpick, false, "geometry"), "=80x24");
    EXPECT_EQ(ValueIn(fpick, true, "title"), "absolute");
    EXPECT_EQ(ValueIn(store.Root(), true, "caption"), "(none)");

    store.SetProgramLevel(nullptr);  // without a resource name: the root
    store.DefineOption("*caption", "at root");
    EXPECT_EQ(ValueIn(store.Root(), true, "caption"), "at root");
}

// The store's own widget-configuration pattern: Desktop levels, then a class
// level and a paired instance level for each widget on the way down.
class SearchStackTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fpick = store.ProgramLevel("fpick");
        store.SetProgramLevel(fpick);
        store.PushLevel(fpick, 0);
    }

    // Pushes the class and instance levels as a widget's configuration does.
    int PushWidget(const char* className, const char* instanceName) {
        PropertyLevel* classLevel = store.FindChildLevel(Name(className));
        PropertyLevel* instanceLevel =
            instanceName != nullptr ? store.FindChildLevel(Name(instanceName)) : nullptr;
        int pushed = 0;
        if (classLevel != nullptr) {
            store.PushLevel(classLevel, 0);
            ++pushed;
        }
        if (instanceLevel != nullptr) {
            store.PushLevel(instanceLevel, classLevel != nullptr ? 1 : 0);
            ++pushed;
        }
        return pushed;
    }

    void PopWidget(int pushed) {
        while (pushed-- > 0) {
            store.PopLevel();
        }
    }

    PropertyStore store;
    PropertyLevel* fpick = nullptr;
};

TEST_F(SearchStackTest, TightBeatsLooseDirectlyUnderProgram) {
    store.DefineOption(".font", "tight");
    store.DefineOption("*font", "loose");
    EXPECT_EQ(Found(store.FindProperty("font")), "tight");
    // One level further down only the loose one reaches.
    store.DefineOption("*Dialog.title", "t");
    const int pushed = PushWidget("Dialog", nullptr);
    ASSERT_EQ(pushed, 1);
    EXPECT_EQ(Found(store.FindProperty("font")), "loose");
    PopWidget(pushed);
    EXPECT_EQ(Found(store.FindProperty("font")), "tight");
}

TEST_F(SearchStackTest, InstanceThenClassThenLooseAbove) {
    store.DefineOption("*Button.foreground", "class tight");
    store.DefineOption("*ok.foreground", "instance tight");
    store.DefineOption("*Button.background", "class only");
    store.DefineOption("*background", "everywhere");
    store.DefineOption("*Button*border", "below buttons");
    store.DefineOption("*cancel.width", "cancel only");

    const struct {
        const char* instance;
        const char* name;
        const char* value;
    } cases[] = {
        {"ok", "foreground", "instance tight"},
        {"ok", "background", "class only"},  // paired: the class level just below
        {"other", "foreground", "class tight"},
        {"other", "background", "class only"},
        {"ok", "border", "below buttons"},  // loose values reach the levels below
        {"ok", "width", "(none)"},
    };
    for (const auto& c : cases) {
        const int pushed = PushWidget("Button", c.instance);
        EXPECT_EQ(Found(store.FindProperty(c.name)), c.value) << c.instance << " " << c.name;
        PopWidget(pushed);
    }
    EXPECT_EQ(Found(store.FindProperty("background")), "everywhere");
}

TEST_F(SearchStackTest, FindChildLevelTightFirstThenLooseFromTop) {
    store.DefineOption(".Box.a", "1");  // tight child of fpick
    store.DefineOption("*Box.b", "2");  // loose child of fpick
    store.DefineOption("*Inner*Box.c", "3");
    PropertyLevel* tight = fpick->FindChild(false, Name("Box"));
    PropertyLevel* loose = fpick->FindChild(true, Name("Box"));
    EXPECT_EQ(store.FindChildLevel(Name("Box")), tight);
    EXPECT_EQ(store.FindChildLevel(Name("Nothing")), nullptr);
    EXPECT_EQ(store.FindChildLevel(nullptr), nullptr);

    const int inner = PushWidget("Inner", nullptr);
    ASSERT_EQ(inner, 1);
    PropertyLevel* innerBox = store.FindChildLevel(Name("Box"));
    EXPECT_NE(innerBox, nullptr);
    EXPECT_NE(innerBox, tight);  // the loose child of Inner is nearer the top
    store.PushLevel(innerBox, 0);
    EXPECT_EQ(Found(store.FindProperty("c")), "3");
    EXPECT_EQ(Found(store.FindProperty("b")), "(none)");
    store.PopLevel();
    PopWidget(inner);

    store.DefineOption("*Other.z", "4");
    const int other = PushWidget("Other", nullptr);
    EXPECT_EQ(store.FindChildLevel(Name("Box")), loose);  // tight child of fpick no longer on top
    PopWidget(other);
}

// Deep trees cross the 20-entry blocks of the stack in both directions.
TEST_F(SearchStackTest, DeepStackAcrossBlocks) {
    std::vector<PropertyLevel*> levels;
    for (int i = 0; i < 65; ++i) {
        const std::string path = "*L" + std::to_string(i) + ".own";
        store.DefineOption(path.c_str(), std::to_string(i).c_str());
        levels.push_back(fpick->FindChild(true, Name(("L" + std::to_string(i)).c_str())));
    }
    store.DefineOption("*L5*deep", "from 5");
    for (int i = 0; i < 65; ++i) {
        store.PushLevel(levels[static_cast<size_t>(i)], 0);
        ASSERT_EQ(Found(store.FindProperty("own")), std::to_string(i));
        ASSERT_EQ(Found(store.FindProperty("deep")), i >= 5 ? "from 5" : "(none)");
    }
    EXPECT_EQ(store.Stack().Depth(), 67);
    for (int i = 64; i >= 0; --i) {
        ASSERT_EQ(Found(store.FindProperty("own")), std::to_string(i));
        store.PopLevel();
    }
    store.PopLevel();  // fpick
    store.PopLevel();  // the root stays
    store.PopLevel();
    EXPECT_EQ(store.Stack().Depth(), 1);
    store.DefineOption("rootName", "r");
    EXPECT_EQ(Found(store.FindProperty("rootName")), "r");
}

// A paired entry at the first slot of a block finds its class level in the
// block below.
TEST_F(SearchStackTest, PairedEntryAcrossBlockBoundary) {
    store.DefineOption("*Cls.color", "class");
    store.DefineOption("*inst.other", "instance");
    PropertyLevel* cls = fpick->FindChild(true, Name("Cls"));
    PropertyLevel* inst = fpick->FindChild(true, Name("inst"));
    while (store.Stack().Depth() < SearchStack::blockEntries - 1) {
        store.PushLevel(fpick, 0);
    }
    store.PushLevel(cls, 0);   // last slot of the first block
    store.PushLevel(inst, 1);  // first slot of the second
    EXPECT_EQ(Found(store.FindProperty("color")), "class");
    EXPECT_EQ(Found(store.FindProperty("other")), "instance");
}

TEST(PropertyStore, LookupAtTightThenLooseAndClearsOnMiss) {
    PropertyStore store;
    store.Define(store.Root(), "*font", "loose", 0);
    store.Define(store.Root(), "background", "tight", 0);
    store.Define(store.Root(), "*background", "loose", 0);
    PropertyQuery query{Name("background"), nullptr};
    EXPECT_EQ(store.LookupAt(store.Root(), query), 1);
    EXPECT_EQ(Found(query.value), "tight");
    query.name = Name("font");
    EXPECT_EQ(store.LookupAt(store.Root(), query), 1);
    EXPECT_EQ(Found(query.value), "loose");
    query.name = Name("reverseVideo");
    EXPECT_EQ(store.LookupAt(store.Root(), query), 0);
    EXPECT_EQ(query.value, nullptr);
    query.value = "stale";
    EXPECT_EQ(store.Lookup(query), 0);
    EXPECT_EQ(query.value, nullptr);
}

TEST(PropertyStore, LongPathsAndValuesBeyondPoolBlock) {
    PropertyStore store;
    const std::string name(2000, 'n');
    const std::string value(5000, 'v');
    store.DefineOption(("*" + name).c_str(), value.c_str());
    store.DefineOption("after", "small");
    EXPECT_EQ(Found(store.FindProperty(name.c_str())), value);
    EXPECT_EQ(Found(store.FindProperty("after")), "small");
}

TEST(PropertyStore, NullArgumentsAreEmpty) {
    PropertyStore store;
    store.Define(store.Root(), "n", nullptr, 0);
    EXPECT_EQ(Found(store.FindProperty("n")), "");
    store.Define(nullptr, nullptr, "v", 0);  // the root, the empty name
    EXPECT_EQ(Found(store.FindProperty("")), "v");
    EXPECT_EQ(store.FindProperty(nullptr), nullptr);
}

}  // namespace
