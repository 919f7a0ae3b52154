// The widget gallery: every widget class of the toolkit in each of its
// states on one screen of the headless display, written to the build tree
// (gallery/gallery.png) and compared byte for byte with the reference picture
// beside this file, which the headless display's determinism allows. A
// change of look that is meant is taken in by running the test with
// CORVEX_UPDATE_GALLERY=1, which writes the new picture over the reference
// (tests/README.md); the test also checks that every part drew its text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "ScriptFixture.h"
#include "controls/CheckBox.h"
#include "controls/Dialog.h"
#include "controls/DownMover.h"
#include "controls/Enlarger.h"
#include "controls/HScroller.h"
#include "controls/LeftMover.h"
#include "controls/Message.h"
#include "controls/PushButton.h"
#include "controls/RadioButton.h"
#include "controls/Reducer.h"
#include "controls/RightMover.h"
#include "controls/UpMover.h"
#include "controls/VScroller.h"
#include "core/Event.h"
#include "core/SizeSpec.h"
#include "gdi/Framebuffer.h"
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
#include "text/StringBrowser.h"
#include "text/StringEditor.h"
#include "user/User.h"

namespace {

// Adds nothing to ScriptTest; the type only gives the test its suite name.
class GalleryTest : public ScriptTest {};

// The bytes of a file, empty when it cannot be read.
std::string Contents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    // The stream buffer iterators take the bytes unformatted, so blanks and line ends in the
    // picture are kept. A stream that failed to open is at its end at once, which gives the empty
    // string.
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A row of widgets with a little glue between them, under a label.
Widget* Row(const char* label, Widget* a, Widget* b = nullptr, Widget* c = nullptr,
            Widget* d = nullptr, Widget* e = nullptr) {
    auto* row = new HBox(new Message(label, Left, 2, 0, 0), new HGlue(8, 0));
    // The unused places of a short row are null and skipped, so one to five widgets can be given;
    // each one brings its own gap of 8 after it.
    for (Widget* w : {a, b, c, d, e}) {
        if (w != nullptr) {
            row->Insert(w);
            row->Insert(new HGlue(8, 0));
        }
    }
    // Glue with no width of its own but FillAmount to stretch takes up what is left of the row, so
    // the widgets stay together at the left.
    row->Insert(new HGlue(0, static_cast<std::int16_t>(FillAmount)));
    return row;
}

TEST_F(GalleryTest, EveryWidgetInEachOfItsStates) {
    // Shared by the push and radio buttons below. A button looks chosen when its own number equals
    // the state's value, so those made with 2 are the chosen ones and those with 1, 3 or 4 are
    // not.
    auto* one = new ChoiceState(static_cast<std::int32_t>(2));
    // A check box is given its on value and then its off value, here 1 and 0. Those on this state
    // show as on, those on the default state below as off.
    auto* checks = new ChoiceState(static_cast<std::int32_t>(1));
    auto* none = new ChoiceState();

    // Buttons: plain, chosen, pressed (hit), disabled, disabled and chosen.
    auto* pushPlain = new PushButton("pushPlain", "Plain", one, 1);
    auto* pushChosen = new PushButton("pushChosen", "Chosen", one, 2);
    auto* pushHit = new PushButton("pushHit", "Pressed", one, 3);
    auto* pushGrey = new PushButton("pushGrey", "Disabled", one, 4);
    // Takes 2 again, like pushChosen: several buttons may stand for the same value, and all of
    // them then look chosen together.
    auto* pushGreyChosen = new PushButton("pushGreyChosen", "Disabled chosen", one, 2);
    auto* radioPlain = new RadioButton("radioPlain", "Plain", one, 1);
    auto* radioChosen = new RadioButton("radioChosen", "Chosen", one, 2);
    auto* radioHit = new RadioButton("radioHit", "Pressed", one, 3);
    auto* radioHitChosen = new RadioButton("radioHitChosen", "Pressed chosen", one, 2);
    auto* radioGrey = new RadioButton("radioGrey", "Disabled", one, 4);
    auto* checkOff = new CheckBox("checkOff", "Off", none, 1, 0);
    auto* checkOn = new CheckBox("checkOn", "On", checks, 1, 0);
    auto* checkHit = new CheckBox("checkHit", "Pressed", none, 1, 0);
    auto* checkGrey = new CheckBox("checkGrey", "Disabled", none, 1, 0);
    auto* checkGreyOn = new CheckBox("checkGreyOn", "Disabled on", checks, 1, 0);
    // The casts give the braced list a single element type; the loop could not deduce one from
    // pointers to three different button classes.
    for (Button* b : {static_cast<Button*>(pushGrey), static_cast<Button*>(pushGreyChosen),
                      static_cast<Button*>(radioGrey), static_cast<Button*>(checkGrey),
                      static_cast<Button*>(checkGreyOn)}) {
        b->Disable();
    }

    // Messages: the alignments, padded, highlighted.
    auto* messageLeft = new Message("Left", Left, 2, static_cast<std::int16_t>(FillAmount), 0);
    auto* messageCentre =
        new Message("Centre", Center, 2, static_cast<std::int16_t>(FillAmount), 0);
    auto* messageRight = new Message("Right", Right, 2, static_cast<std::int16_t>(FillAmount), 0);
    auto* messageLit = new Message("Highlighted", Center, 4, 0, 0);

    // Frames and borders around messages; the highlight frame both ways.
    auto* litFrame = new HighlightFrame(new Message("Highlight on", Center, 3, 0, 0), 2);
    auto* darkFrame = new HighlightFrame(new Message("Highlight off", Center, 3, 0, 0), 2);
    auto* titled = new TitleFrame(new Message("Title", Center, 2, 0, 0),
                                  new Message("Titled body", Center, 6, 0, 0), 1);
    Widget* frames =
        Row("Frames", new Frame(new Message("Frame", Center, 3, 0, 0), 1),
            new BorderFrame(new Message("Border frame", Center, 3, 0, 0), 2),
            new DropShadowFrame(new Message("Drop shadow", Center, 3, 0, 0), 4, 4),
            new MarginFrame(new Frame(new Message("Margin", Center, 3, 0, 0), 1), 6), titled);
    Widget* highlights = Row("Highlight", litFrame, darkFrame);

    // Text widgets with their scrollers and adjusters.
    auto* editor = new StringEditor("editor", none, "An editable line of text", StringEditorDone);
    auto* browser = new StringBrowser("browser", none, 5, 24, 1, 4, nullptr);
    const char* lines[] = {"alpha", "beta", "gamma", "delta", "epsilon",
                           "zeta",  "eta",  "theta", "iota",  "kappa"};
    for (const char* line : lines) {
        browser->Append(line);
    }
    // The scrollers and adjusters are handed the browser itself, not the frame around it, since
    // its view is what they follow and move.
    auto* scrolled = new HBox(new Frame(browser, 1), new VBorder(1), new VScroller(browser, 12));
    auto* adjusters =
        new HBox(new LeftMover(browser, 2), new RightMover(browser, 2), new UpMover(browser, 2),
                 new DownMover(browser, 2), new Enlarger(browser), new Reducer(browser));
    Widget* texts = Row("Text", new Frame(editor, 1),
                        new VBox(scrolled, new HBorder(1), new HScroller(browser, 12), adjusters));

    auto* page =
        new VBox(Row("Push", pushPlain, pushChosen, pushHit, pushGrey, pushGreyChosen),
                 Row("Radio", radioPlain, radioChosen, radioHit, radioHitChosen, radioGrey),
                 Row("Check", checkOff, checkOn, checkHit, checkGrey, checkGreyOn),
                 new HBox(messageLeft, messageCentre, messageRight), Row("Message", messageLit),
                 frames, highlights);
    page->Insert(texts);
    // Stretching glue at the foot takes the spare height, so the rows above are not pulled apart.
    page->Insert(new VGlue(0, static_cast<std::int16_t>(FillAmount)));
    auto* board = new Board("gallery", 900, 640);
    // The margin frame fills the whole board; 8 on each side leaves the page 884 by 624.
    board->Put(new MarginFrame(page, 8), 0, 0, 900, 640);
    Show(board);

    // The states that only last while the pointer is held, and the
    // highlighted looks.
    pushHit->hit = 1;
    radioHit->hit = 1;
    radioHitChosen->hit = 1;
    checkHit->hit = 1;
    for (Button* b : {static_cast<Button*>(pushHit), static_cast<Button*>(radioHit),
                      static_cast<Button*>(radioHitChosen), static_cast<Button*>(checkHit)}) {
        b->DrawFace();
    }
    messageLit->SetHighlight(1);
    litFrame->ShowHighlighted(1);
    browser->Select(2);

    // A dialog as a dependent window beside the gallery.
    auto* dialogState = new ChoiceState();
    auto* dialog = new Dialog(
        "dialog", dialogState,
        new BorderFrame(new VBox(new Message("A dialog", Center, 6, 0, 0),
                                 new HBox(new HGlue(10, static_cast<std::int16_t>(FillAmount)),
                                          new PushButton("OK", dialogState, 1), new HGlue(10, 0),
                                          new PushButton("Cancel", dialogState, 2),
                                          new HGlue(10, static_cast<std::int16_t>(FillAmount)))),
                        2),
        TopLeft);
    desktop->InsertDependentAt(dialog, board, 300, 95, TopLeft);
    Event settle;
    // Empties the queue before the picture is taken, so that no window is caught half settled. The
    // events are fetched but not handed to any widget here, and the check before each fetch keeps
    // the loop from waiting for an event that will not come.
    while (desktop->HasPendingEvent() != 0) {
        desktop->NextEvent(settle);
    }

    const std::string screen = platform::user::ScreenText();
    // Each text is looked for anywhere in the screen's text, so a label used twice, such as Plain,
    // is met by either button.
    for (const char* text :
         {"Plain", "Chosen", "Pressed", "Pressed chosen", "Off", "On", "Centre", "Highlighted",
          "Border frame", "Drop shadow", "Margin", "Titled body", "Highlight on",
          "An editable line of text", "gamma", "A dialog", "Cancel"}) {
        // Disabled parts are left out: the half-tone paints over their text.
        EXPECT_NE(screen.find(text), std::string::npos) << text << " is not on the screen";
    }
    const std::string picture = std::string(CORVEX_BINARY_DIR) + "/gallery/gallery.png";
    (void)std::system(("mkdir -p '" + std::string(CORVEX_BINARY_DIR) + "/gallery'").c_str());
    // A picture left by an earlier run must not stand in for this one if writing fails.
    std::remove(picture.c_str());
    ASSERT_TRUE(platform::WriteFramebufferPng(*platform::user::ScreenPicture(), picture.c_str()));
    const std::string drawn = Contents(picture);
    // Contents gives an empty string for an unreadable file, so without this check an unreadable
    // picture and a missing reference would compare as equal.
    ASSERT_FALSE(drawn.empty());
    const std::string reference =
        std::string(CORVEX_SOURCE_DIR) + "/tests/controls/gallery/gallery.png";
    const char* update = std::getenv("CORVEX_UPDATE_GALLERY");
    // A variable set to nothing counts as not set; any other text, even 0, asks for the update.
    if (update != nullptr && update[0] != '\0') {
        // The stream is a temporary, closed at the end of this statement, so the comparison below
        // already reads the new bytes. After an update it therefore fails only if the reference
        // could not be written.
        std::ofstream(reference, std::ios::binary) << drawn;
    }
    // Comparing inside EXPECT_TRUE keeps the raw bytes of two pictures out of the failure message,
    // which EXPECT_EQ would print.
    EXPECT_TRUE(drawn == Contents(reference))
        << "the gallery " << picture << " differs from the reference " << reference
        << "; if the new look is meant, run this test with CORVEX_UPDATE_GALLERY=1";

    // The dialog leaves the desktop before it is deleted, and its state is released only after the
    // buttons that use it are gone.
    desktop->Remove(dialog);
    delete dialog;
    Release(dialogState);
    // Gives up the creator's reference only. Attachments hold references of their own, so a state
    // still watched by widgets on the board lives on until they detach.
    Release(one);
    Release(checks);
    Release(none);
}

}  // namespace
