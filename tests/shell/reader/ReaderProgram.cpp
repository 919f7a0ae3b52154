// A small program for the event reader's scripted tests: a frame window that
// takes keys, holding a string browser of 20 items ("item 0" to "item 19")
// at the top and a plain child below it. The frame prints each key it is
// handed, with the widgets that hold the focus and the activation:
//   frame key C focus NAME active NAME
// and "list done C" when a browse loop ends. The frame's key q ends the
// program.
#include <cstdio>
#include <string>

#include "controls/ChoiceState.h"
#include "core/Container.h"
#include "core/Desktop.h"
#include "core/Event.h"
#include "core/EventFilter.h"
#include "core/SizeSpec.h"
#include "shell/Entry.h"
#include "shell/EventReader.h"
#include "shell/NativeWindow.h"
#include "support/StackedPair.h"
#include "text/StringBrowser.h"
#include "text/StringEditor.h"
#include "windows.h"

namespace {

constexpr std::int16_t width = 200;
constexpr std::int16_t listHeight = 100;
constexpr std::int16_t noteHeight = 20;

bool quit = false;

std::string NameOf(HWND window) {
    const Widget* w = WidgetForWindow(window);
    return w != nullptr && w->InstanceName() != nullptr ? w->InstanceName() : "none";
}

class Frame : public testsupport::StackedPair {
  public:
    Frame(Widget* list, Widget* note) : StackedPair(list, note, width, listHeight, noteHeight) {
        SetInstanceName("frame");
        auto* filter = new EventFilter();
        filter->Accept(Key);
        inputFilter = filter;  // the creator's reference becomes the widget's
    }
    void HandleEvent(Event& event) override {
        if (event.kind != Key || event.length == 0) {
            return;
        }
        std::printf("frame key %c focus %s active %s\n", event.text[0], NameOf(GetFocus()).c_str(),
                    NameOf(GetActiveWindow()).c_str());
        std::fflush(stdout);
        quit = quit || event.text[0] == 'q';
    }
};

}  // namespace

std::int16_t program::main(std::int16_t argc, char** argv) {
    Desktop desk("ReaderProgram", argc, argv);
    auto* state = new ChoiceState();
    auto* list = new StringBrowser("list", state, 6, 20, 1, 4, StringEditorDone);
    for (int i = 0; i < 20; ++i) {
        list->Append(("item " + std::to_string(i)).c_str());
    }
    auto* note = new Widget("note");
    auto* frame = new Frame(list, note);
    desk.InsertFloating(frame);
    std::printf("ready\n");
    std::fflush(stdout);
    Event event;
    while (!quit) {
        frame->NextEvent(event);
        if (event.target == nullptr) {
            break;
        }
        event.target->HandleEvent(event);
        std::int16_t value = 0;
        state->GetValue(value);
        if (value != 0) {
            std::printf("list done %d\n", value);
            std::fflush(stdout);
            state->SetValue(static_cast<std::int16_t>(0));
        }
    }
    desk.Remove(frame);
    delete frame;
    Release(state);
    return 0;
}
