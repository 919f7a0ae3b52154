// The file chooser dialog in-process on a Desktop, for what a script cannot
// reach: captions replaced while the dialog is on the screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "DirectoryList.h"
#include "FileChooserDialog.h"
#include "FixtureTree.h"
#include "controls/Message.h"
#include "core/Desktop.h"
#include "shell/Surface.h"
#include "text/StringEditor.h"

namespace {

Desktop* desktop = nullptr;

// Every Message below widget whose text is text.
void FindMessages(Widget* widget, const char* text, std::vector<Message*>& found) {
    if (auto* message = dynamic_cast<Message*>(widget);
        message != nullptr && message->text != nullptr && std::strcmp(message->text, text) == 0) {
        found.push_back(message);
    }
    Widget* buffer[8];
    Widget** list = nullptr;
    std::int16_t count = 0;
    widget->ListChildren(buffer, 8, list, count);
    for (std::int16_t i = 0; i < count; ++i) {
        FindMessages(list[i], text, found);
    }
    if (list != buffer) {
        delete[] list;
    }
}

// Whether exactly one Message shows text, on the screen and with room.
::testing::AssertionResult Shows(Widget* dialog, const char* text) {
    std::vector<Message*> found;
    FindMessages(dialog, text, found);
    if (found.size() != 1) {
        return ::testing::AssertionFailure() << found.size() << " lines hold '" << text << "'";
    }
    const Message* line = found[0];
    if (line->surface == nullptr || line->surface->State() != Surface::Mapped) {
        return ::testing::AssertionFailure() << "'" << text << "' is not on the screen";
    }
    if (line->xmax <= 0 || line->ymax <= 0) {
        return ::testing::AssertionFailure() << "'" << text << "' has no room";
    }
    return ::testing::AssertionSuccess();
}

class ChooserTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("CORVEX_DRIVES", tree.Drives().c_str(), 1);
        if (desktop == nullptr) {
            desktop = new Desktop("ChooserTest");
        }
    }
    void TearDown() override { unsetenv("CORVEX_DRIVES"); }

    fpicktest::FixtureTree tree;
};

TEST_F(ChooserTest, CaptionsReplacedOnTheScreenAreShown) {
    const struct {
        const char* caption;
        const char* subcaption;
    } cases[] = {
        {"A caption much longer than the one before it", "Then a subcaption"},
        {"Shorter", ""},
        {"Caption", "Sub"},  // as wide as what was there
    };
    auto* chooser = new FileChooserDialog("First", "", "D:\\WORK", 10, 24, " Open ", 4);
    desktop->InsertMain(chooser);
    ASSERT_TRUE(Shows(chooser, "First"));
    for (const auto& c : cases) {
        chooser->SetCaption(c.caption);
        chooser->SetSubcaption(c.subcaption);
        // The window's new size arrives as a message, laid out when read.
        static_cast<void>(chooser->HasPendingEvent());
        EXPECT_TRUE(Shows(chooser, c.caption));
        std::vector<Message*> old;
        FindMessages(chooser, "First", old);
        EXPECT_TRUE(old.empty()) << "the first caption is still held";
        if (c.subcaption[0] != '\0') {
            EXPECT_TRUE(Shows(chooser, c.subcaption));
        }
    }
    desktop->Remove(chooser);
    delete chooser;
}

// What Tab does to a typed path: the editor gets it normalized, taken from
// the folder shown when it has no root, with the part after its folder
// selected, and that selection stays while the list has the focus; the list
// moves to the folder. A path that leads nowhere says so in the field.
TEST_F(ChooserTest, TabResolvesTheTypedPathAndKeepsItsNameSelected) {
    const struct {
        const char* typed;
        const char* field;
        int selectedFrom;  // to the end of the field
        const char* shown;
    } cases[] = {
        {"D:\\WORK\\SUB\\F", "D:\\WORK\\SUB\\F", 12, "D:\\WORK\\SUB\\"},
        {"SUB", "D:\\WORK\\SUB\\", 12, "D:\\WORK\\SUB\\"},
        {"SUB\\F.TXT", "D:\\WORK\\SUB\\F.TXT", 12, "D:\\WORK\\SUB\\"},
        {"..\\WORK\\A.TXT", "D:\\WORK\\A.TXT", 8, "D:\\WORK\\"},
        {"NEW.TXT", "D:\\WORK\\NEW.TXT", 8, "D:\\WORK\\"},
        {"D:/WORK/SUB/F", "D:\\WORK\\SUB\\F", 12, "D:\\WORK\\SUB\\"},
        {"Q:\\X", "Q:\\X: no such folder", 0, "D:\\WORK\\"},
    };
    for (const auto& c : cases) {
        auto* chooser = new FileChooserDialog("Pick", "", "D:\\WORK", 10, 24, " Open ", 4);
        desktop->InsertMain(chooser);
        StringEditor* editor = chooser->GetEditor();
        chooser->SetText(c.typed);
        // The list choice loop's steps for a Tab in the editor.
        chooser->UpdateEditor();
        chooser->UpdateBrowser();
        chooser->SwitchFocus();
        EXPECT_EQ(chooser->GetFocus(), chooser->GetBrowser()) << c.typed;
        EXPECT_STREQ(editor->Text(), c.field) << c.typed;
        EXPECT_EQ(editor->SelectionStart(), c.selectedFrom) << c.typed;
        EXPECT_EQ(editor->SelectionEnd(), static_cast<int>(std::strlen(c.field))) << c.typed;
        EXPECT_STREQ(chooser->GetDirectoryList()->CurrentDirectory(), c.shown) << c.typed;
        // Back in the editor, the field still counts as the path typed.
        chooser->SwitchFocus();
        chooser->UpdateEditor();
        EXPECT_EQ(std::string(editor->Text()).find(": no such"), std::string::npos) << c.typed;
        desktop->Remove(chooser);
        delete chooser;
    }
}

// The folder shown goes away: choosing any of its entries leaves a list that
// works (at the nearest folder still there) and a field that says why.
TEST_F(ChooserTest, AFolderGoneWhileShownSaysSoAndLeavesAListThatWorks) {
    const struct {
        std::int64_t entry;
        const char* field;  // afterwards
        bool taken;
    } cases[] = {
        {2, "D:\\WORK\\GONE\\INSIDE.TXT: no such folder", false},
        {0, "D:\\WORK\\GONE\\: no such folder", false},
        {1, "D:\\WORK\\", false},  // "..": where the list now is
    };
    for (const auto& c : cases) {
        tree.Make("WORK/GONE/INSIDE.TXT");
        auto* chooser = new FileChooserDialog("Pick", "", "D:\\WORK\\GONE", 10, 24, " Open ", 4);
        desktop->InsertMain(chooser);
        DirectoryList* list = chooser->GetDirectoryList();
        ASSERT_EQ(list->Count(), 3);
        std::filesystem::remove_all(tree.root + "/WORK/GONE");
        // The list choice loop's steps for an entry accepted in the list.
        list->Select(c.entry);
        chooser->UpdateEditor();
        chooser->UpdateBrowser();
        EXPECT_EQ(chooser->TakeChoice(), c.taken) << c.entry;
        EXPECT_STREQ(chooser->GetEditor()->Text(), c.field) << c.entry;
        EXPECT_STREQ(list->CurrentDirectory(), "D:\\WORK\\") << c.entry;
        EXPECT_EQ(list->Count(), 7) << c.entry;
        desktop->Remove(chooser);
        delete chooser;
    }
}

// A folder that may not be read shows its way out and says why.
TEST_F(ChooserTest, AnUnreadableFolderSaysSoAndKeepsItsWayOut) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "every directory can be read by root";
    }
    tree.Make("WORK/LOCKED/INSIDE.TXT");
    std::filesystem::permissions(tree.root + "/WORK/LOCKED", std::filesystem::perms::none);
    for (const char* start : {"D:\\WORK\\LOCKED", "D:\\WORK"}) {
        auto* chooser = new FileChooserDialog("Pick", "", start, 10, 24, " Open ", 4);
        desktop->InsertMain(chooser);
        chooser->SetText("D:\\WORK\\LOCKED\\");
        chooser->UpdateEditor();
        chooser->UpdateBrowser();
        EXPECT_STREQ(chooser->GetEditor()->Text(), "D:\\WORK\\LOCKED\\: permission denied")
            << start;
        EXPECT_EQ(chooser->GetDirectoryList()->Count(), 2) << start;  // .\ and ..\ .
        desktop->Remove(chooser);
        delete chooser;
    }
    std::filesystem::permissions(tree.root + "/WORK/LOCKED", std::filesystem::perms::owner_all);
}

}  // namespace
