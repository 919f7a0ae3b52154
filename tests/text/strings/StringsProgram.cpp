// A small program for the end-to-end tests: a string editor above a string
// browser in one floating window (placed by -geometry), driven by a headless
// script. After every event it handles it prints what changed:
//   editor done C | editor text 'T' selection A..B | editor origin X
//   browser done C | browser selected I J ... | browser view Y
// and it ends when the editor reports escape.
//
// Words after the toolkit's options: "unique" (one selection at most),
// "count N" (N strings "item 0", "item 1", ...), "sample TEXT".
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "controls/ChoiceState.h"
#include "core/Container.h"
#include "core/Desktop.h"
#include "core/Event.h"
#include "core/SizeSpec.h"
#include "shell/Entry.h"
#include "shell/NativeWindow.h"
#include "support/StackedPair.h"
#include "text/StringBrowser.h"
#include "text/StringEditor.h"
#include "text/TextLayout.h"

namespace {

constexpr std::int16_t width = 200;
constexpr std::int16_t editorHeight = 20;
constexpr std::int16_t browserHeight = 100;  // a view of 6.25 lines of 16 pixels

// The editor on top, the browser below it.
class Pair : public testsupport::StackedPair {
  public:
    Pair(Widget* editor, Widget* browser)
        : StackedPair(editor, browser, width, editorHeight, browserHeight) {
        SetInstanceName("pair");
    }
};

void Print(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// Prints line when it differs from what was last printed in its slot.
void Say(std::string& last, const std::string& line) {
    if (line != last) {
        Print(line);
        last = line;
    }
}

}  // namespace

// Tells where the field's column 0 now is, for the scrolling drags.
class ShownEditor : public StringEditor {
  public:
    using StringEditor::StringEditor;
    std::int16_t Origin() { return Layout().CharLeft(0, 0); }
};

std::int16_t program::main(std::int16_t argc, char** argv) {
    Desktop desk("StringsProgram", argc, argv);
    std::int16_t unique = 0;
    long count = 0;
    const char* sample = "abc";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "unique") == 0) {
            unique = 1;
        } else if (std::strcmp(argv[i], "count") == 0 && i + 1 < argc) {
            count = std::strtol(argv[++i], nullptr, 10);
        } else if (std::strcmp(argv[i], "sample") == 0 && i + 1 < argc) {
            sample = argv[++i];
        }
    }
    auto* editorState = new ChoiceState();
    auto* browserState = new ChoiceState();
    auto* editor = new ShownEditor("editor", editorState, sample, StringEditorDone);
    auto* browser = new StringBrowser("browser", browserState, 6, 20, unique, 4, StringEditorDone);
    for (long i = 0; i < count; ++i) {
        browser->Append(("item " + std::to_string(i)).c_str());
    }
    auto* pair = new Pair(editor, browser);
    desk.InsertFloating(pair);
    std::printf("ready line %d\n", browser->LineHeight());
    std::fflush(stdout);

    std::string editorText, editorOrigin, browserSelected, browserView;
    Event event;
    for (;;) {
        pair->NextEvent(event);
        if (event.target != nullptr) {
            event.target->HandleEvent(event);
        }
        std::int16_t value = 0;
        editorState->GetValue(value);
        if (value != 0) {
            Print("editor done " + std::to_string(value));
            if (value == DoneEscape) {
                break;
            }
            editorState->SetValue(static_cast<std::int16_t>(0));
        }
        Say(editorText, "editor text '" + std::string(editor->Text()) + "' selection " +
                            std::to_string(editor->SelectionStart()) + ".." +
                            std::to_string(editor->SelectionEnd()));
        Say(editorOrigin, "editor origin " + std::to_string(editor->Origin()));
        browserState->GetValue(value);
        if (value != 0) {
            Print("browser done " + std::to_string(value));
            browserState->SetValue(static_cast<std::int16_t>(0));
        }
        std::string selected = "browser selected";
        for (std::int16_t i = 0; i < browser->SelectionCount(); ++i) {
            selected += " " + std::to_string(browser->Selection(i));
        }
        Say(browserSelected, selected);
        Say(browserView, "browser view " + std::to_string(browser->ViewBottom()));
    }
    desk.Remove(pair);
    delete pair;
    Release(editorState);
    Release(browserState);
    return 0;
}
