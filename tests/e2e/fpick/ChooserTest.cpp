// The file chooser dialog in-process on a Desktop, for what a script cannot
// reach: captions replaced while the dialog is on the screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "FileChooserDialog.h"
#include "FixtureTree.h"
#include "controls/Message.h"
#include "core/Desktop.h"
#include "shell/Surface.h"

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

}  // namespace
