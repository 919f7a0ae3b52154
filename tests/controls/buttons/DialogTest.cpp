// Dialogs run from a button's press: accepting with 1, ending without with
// 2, going on while the choice stays 0, and shown and taken down on every
// run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Logged.h"
#include "ScriptFixture.h"
#include "controls/Dialog.h"
#include "controls/PushButton.h"
#include "core/Event.h"
#include "shell/Surface.h"
#include "winuser.h"

namespace {

using Log = std::vector<std::string>;

// A button whose press runs the dialog at once, at the pointer, and logs
// what it gave.
class Opener : public PushButton {
  public:
    Opener(Dialog* shown) : PushButton("open", "Open", nullptr, 1), dialog(shown) {}
    void HandleEvent(Event& event) override {
        if (event.kind != ButtonDown || event.target != this) {
            return;
        }
        const std::int16_t result = dialog->PostAndRun(event, 1);
        TestLog().push_back("dialog " + std::to_string(result));
    }
    Dialog* dialog;
};

// A dialog button that also records where its dialog's window was while it
// ran.
class Placed : public Logged<PushButton> {
  public:
    using Logged<PushButton>::Logged;
    void Trigger() override {
        const Widget* top = this;
        while (top->parent != nullptr && top->parent->parent != nullptr) {
            top = top->parent;
        }
        RECT rect{};
        GetWindowRect(top->surface->Handle(), &rect);
        windowCorner = {rect.left, rect.top};
        Logged<PushButton>::Trigger();
    }
    POINT windowCorner{};
};

class DialogTest : public ScriptTest {
  protected:
    void SetUp() override {
        ScriptTest::SetUp();
        choice = new ChoiceState();
        auto* content = new Board("content", 240, 50);
        ok = new Placed("ok", "OK", choice, 1);
        content->Put(ok, 10, 10);
        content->Put(new Logged<PushButton>("cancel", "Cancel", choice, 2), 80, 10);
        content->Put(new Logged<PushButton>("stay", "Stay", choice, 0), 170, 10);
        dialog = new Dialog("dialog", choice, content, TopLeft);
        auto* board = new Board("board", 120, 50);
        board->Put(new Opener(dialog), 10, 10);
        Show(board);
    }
    void TearDown() override {
        delete dialog;
        Release(choice);
        ScriptTest::TearDown();
    }

    // The dialog's entries of the log.
    static Log Results() {
        Log results;
        for (const std::string& line : TestLog()) {
            if (line.rfind("dialog ", 0) == 0) {
                results.push_back(line);
            }
        }
        return results;
    }

    ChoiceState* choice = nullptr;
    Placed* ok = nullptr;
    Dialog* dialog = nullptr;
};

TEST_F(DialogTest, OneAcceptsTwoEndsWithoutAndZeroGoesOn) {
    struct Case {
        const char* what;
        const char* script;
        Log results;
        std::int16_t choice;
    };
    const Case cases[] = {
        {"accepted", "click @open\nclick @ok\n", {"dialog 1"}, 1},
        {"cancelled", "click @open\nclick @cancel\n", {"dialog 0"}, 2},
        {"0 keeps it running",
         "click @open\nclick @stay\nclick @stay\nclick @ok\n",
         {"dialog 1"},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestLog().clear();
        Run(std::string(c.script) + "click @quit\n");
        EXPECT_EQ(Results(), c.results);
        EXPECT_EQ(dialog->CurrentChoice(), c.choice);
        EXPECT_EQ(dialog->surface, nullptr) << "taken down";
        EXPECT_EQ(dialog->parent, nullptr);
    }
}

TEST_F(DialogTest, EachRunStartsFromNoChoiceAndShowsTheWindowAgainAtThePointer) {
    choice->SetValue(static_cast<std::int32_t>(1));
    Run("move @open\nclick @open+5+5\nclick @cancel\nclick @open+20+8\nclick @ok\nclick @quit\n");
    EXPECT_EQ(Results(), (Log{"dialog 0", "dialog 1"}))
        << "a state already holding 1 is reset before the loop";
    // The second run's window has its top-left corner at the pointer.
    Widget* opener = Find("open");
    ASSERT_NE(opener, nullptr);
    RECT rect{};
    GetWindowRect(opener->surface->Handle(), &rect);
    EXPECT_EQ(ok->windowCorner.x, rect.left + 20);
    // The corner the Desktop aligns is the one just above the top row.
    EXPECT_NEAR(ok->windowCorner.y, rect.bottom - 1 - 8, 1);
}

TEST(DialogAlone, WithoutAStateOrADesktopThereIsNothingToRun) {
    Dialog empty(nullptr, nullptr, Center);
    EXPECT_EQ(empty.child, nullptr);
    EXPECT_EQ(empty.RunUntilChosen(), 0);
    EXPECT_EQ(empty.CurrentChoice(), 0);
    Event event;
    EXPECT_EQ(empty.PostAndRun(event, 1), 0) << "an event without a target";
    EXPECT_STREQ(empty.ClassName(), "Dialog");
}

}  // namespace
