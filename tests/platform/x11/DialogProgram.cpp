// A toolkit program for the own-windows tests: a main window "Owner" and,
// once it shows, a dialog posted for it as the toolkit's dialogs are (a
// dependent window whose owner is the main window). The dialog's OK ends it.
#include <cstdint>

#include "controls/ChoiceState.h"
#include "controls/Dialog.h"
#include "controls/Message.h"
#include "controls/PushButton.h"
#include "core/Alignment.h"
#include "core/Desktop.h"
#include "core/Event.h"
#include "core/RefCounted.h"
#include "layout/MarginFrame.h"
#include "layout/VBox.h"
#include "shell/Entry.h"

std::int16_t program::main(std::int16_t argc, char** argv) {
    Desktop desktop("Dialog", argc, argv);
    auto* window = new MarginFrame(new Message("The owner", Center, 4, 0, 0), 40);
    window->SetTitle("Owner");
    desktop.InsertMain(window);
    auto* state = new ChoiceState();
    auto* content = new VBox(new Message("A question", Center, 2, 0, 0),
                             new PushButton(" OK ", state, std::int16_t{Accepted}));
    auto* dialog = new Dialog(state, new MarginFrame(content, 12), Center);
    dialog->SetTitle("Question");
    Event event;
    event.target = window;
    dialog->PostAndRun(event, 0);
    desktop.Remove(window);
    delete dialog;
    delete window;
    Release(state);
    return 0;
}
