// hello: the smallest whole Corvex program, built against an installed
// toolkit. One main window with a greeting and two buttons: "About" puts up a
// dialog, "Quit" ends the program. The greeting comes from the property
// store, so the defaults file and the command line can change it.
#include <cstdint>

#include "controls/ChoiceState.h"
#include "controls/Dialog.h"
#include "controls/Message.h"
#include "controls/PushButton.h"
#include "core/Alignment.h"
#include "core/Desktop.h"
#include "core/Event.h"
#include "core/OptionEntry.h"
#include "core/RefCounted.h"
#include "core/SizeSpec.h"
#include "layout/HBox.h"
#include "layout/HGlue.h"
#include "layout/MarginFrame.h"
#include "layout/VBox.h"
#include "layout/VGlue.h"
#include "shell/Entry.h"

namespace {

// The values the main window's buttons give its ChoiceState.
enum HelloChoice : std::int16_t {
    Waiting = 0,  // no button pressed since the last look
    QuitChosen = 1,
    AboutChosen = 2,
};

// Entered before the defaults file and the command line, which override them.
const DefaultEntry helloDefaults[] = {
    {"hello*greeting", "Hello from Corvex!"},
    {"hello*about", "A Corvex program: boxes, glue, buttons and a dialog."},
    {nullptr, nullptr},
};

// "-greeting TEXT" sets the greeting; the toolkit's own options (-fg, -bg,
// -fn, -geometry, -title, -xrm ...) are read by the Desktop as well.
const OptionEntry helloOptions[] = {
    {"-greeting", "hello*greeting", ValueNext, nullptr},
    {nullptr, nullptr, 0, nullptr},
};

// Glue and messages take their allowances in 16 bits; the fill amount fits.
constexpr std::int16_t fill = static_cast<std::int16_t>(FillAmount);

// A row of buttons, centred: stretchable glue on both sides and a fixed gap
// between them.
HBox* ButtonRow(Widget* first, Widget* second) {
    return new HBox(new HGlue(std::int16_t{0}, fill), first,
                    second == nullptr ? nullptr : new HGlue(10, 0), second,
                    new HGlue(std::int16_t{0}, fill));
}

// The about dialog: its text and an OK button that accepts, which ends the
// dialog's loop.
Dialog* MakeAboutDialog(const char* text, ChoiceState* state) {
    auto* content =
        new VBox(new Message("aboutText", text, Center, 2, 0, 0), new VGlue(12, 0),
                 ButtonRow(new PushButton("ok", " OK ", state, std::int16_t{Accepted}), nullptr));
    return new Dialog("about", state, new MarginFrame(content, 12), Center);
}

}  // namespace

std::int16_t program::main(std::int16_t argc, char** argv) {
    Desktop desktop("Hello", helloDefaults, helloOptions, argc, argv);
    const char* greeting = desktop.FindProperty("greeting");
    const char* about = desktop.FindProperty("about");

    auto* choice = new ChoiceState();
    auto* aboutState = new ChoiceState();
    auto* content =
        new VBox(new Message("greeting", greeting, Center, 4, fill, 0), new VGlue(16, fill),
                 ButtonRow(new PushButton("about", " About ", choice, AboutChosen),
                           new PushButton("quit", " Quit ", choice, QuitChosen)));
    auto* window = new MarginFrame(content, 12);
    window->SetTitle("Hello");
    desktop.InsertMain(window);
    Dialog* aboutDialog = MakeAboutDialog(about, aboutState);

    // The program's one event loop: each event goes to the widget it is for;
    // the buttons report through the shared state, looked at after each one.
    Event event;
    for (;;) {
        window->NextEvent(event);
        if (event.target == nullptr) {
            break;
        }
        event.target->HandleEvent(event);
        std::int16_t chosen = Waiting;
        choice->GetValue(chosen);
        if (chosen == QuitChosen) {
            break;
        }
        if (chosen == AboutChosen) {
            choice->SetValue(std::int16_t{Waiting});
            aboutDialog->PostAndRun(event, 0);
        }
    }

    desktop.Remove(window);
    delete aboutDialog;
    delete window;
    Release(aboutState);
    Release(choice);
    return 0;
}
