// A small program for the end-to-end tests: one text editor filling a
// floating window, showing a host file (or an empty text) in a buffer of a
// given capacity. Keys call the widget's operations, the mouse buttons its
// pointer helpers, as the editor program does; after every event it prints
// what changed:
//   caret C mark M            the selection
//   view X Y of W H           the ViewExtent (viewX viewY of totalWidth totalHeight)
//   notified N                observer notifications so far
//   cursor hand|down|up|none  the editor's cursor, when a notification finds it changed
// Words after the toolkit's options: "file PATH", "capacity N", "size W H".
//
// Keys: printable characters and bytes 128-255 insert; return a newline, tab
// a tab; ^A beginning of line, ^B back, ^D delete forward, ^E end of line,
// ^F forward, backspace delete backward, ^K back a word, ^N next line, ^O
// forward a word, ^P previous line, ^R page back, ^T to word start, ^U
// select all, ^V page forward, ^W delete the selection, ^Y to word end.
// Escape then: < beginning of text, > end of text, s collapse to start, e
// collapse to end, x extend the selection 3 characters forward, r resize to
// 300 x 120, q quit. Every key ends with ScrollToCaret(false).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "EditorHolder.h"
#include "TextEditor.h"
#include "controls/ViewExtent.h"
#include "core/Container.h"
#include "core/Desktop.h"
#include "core/Event.h"
#include "core/EventFilter.h"
#include "core/SizeSpec.h"
#include "shell/Entry.h"
#include "shell/EventReader.h"
#include "shell/NativeWindow.h"
#include "shell/Surface.h"
#include "text/EditBuffer.h"
#include "windows.h"

namespace {

bool quit = false;
int notifications = 0;

void Print(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

const char* CursorName(Cursor* cursor);

// Counts the ViewExtent's notifications and reports the editor's cursor when
// it changed, which shows the cursor while a drag loop scrolls.
class Watcher : public Widget {
  public:
    explicit Watcher(Widget* watched) : editor(watched) {}
    void Refresh() override {
        ++notifications;
        const std::string name = CursorName(editor->GetWindowCursor());
        if (name != cursor) {
            std::printf("cursor %s\n", name.c_str());
            std::fflush(stdout);
            cursor = name;
        }
    }
    Widget* editor;
    std::string cursor = "none";
};

// The top-level window: the editor fills it; it takes the keys and presses.
class Holder : public EditorHolder {
  public:
    Holder(TextEditor* held, std::int16_t w, std::int16_t h) : EditorHolder(held, w, h) {
        SetInstanceName("holder");
        auto* filter = new EventFilter();
        filter->Accept(Key);
        filter->Accept(ButtonDown);
        inputFilter = filter;
    }
    void HandleEvent(Event& event) override;

    bool escape = false;
};

const char* CursorName(Cursor* cursor) {
    if (cursor == TextEditor::handCursor) {
        return "hand";
    }
    if (cursor == TextEditor::scrollDownCursor) {
        return "down";
    }
    if (cursor == TextEditor::scrollUpCursor) {
        return "up";
    }
    return "none";
}

void Holder::HandleEvent(Event& event) {
    TextEditor& ed = *editor;
    if (event.kind == ButtonDown) {
        std::int16_t x = event.x;
        std::int16_t y = event.y;
        TranslateTo(this, x, y, editor);
        event.x = x;
        event.y = y;
        if (event.code == LeftButton) {
            ed.Select(ed.PositionAt(x, y));
            while (event.leftDown != 0) {
                ed.ScrollToPoint(event.x, event.y);
                ed.ExtendSelection(ed.PositionAt(event.x, event.y));
                PollPointer(editor, event);
            }
        } else if (event.code == MiddleButton) {
            ed.GrabScroll(event);
        } else {
            ed.RateScroll(event);
        }
        return;
    }
    if (event.kind != Key || event.length == 0) {
        return;
    }
    const auto c = static_cast<unsigned char>(event.text[0]);
    if (escape) {
        escape = false;
        switch (c) {
            case '<':
                ed.BeginningOfText();
                break;
            case '>':
                ed.EndOfText();
                break;
            case 's':
                ed.CollapseToStart();
                break;
            case 'e':
                ed.CollapseToEnd();
                break;
            case 'x':
                ed.ExtendSelection(static_cast<std::int16_t>(ed.Mark() + 3));
                break;
            case 'r':
                MoveWindow(surface->Handle(), 40, 40, 300, 120, TRUE);
                break;
            case 'q':
                quit = true;
                return;  // leaves the view as it is, for the last report
            default:
                break;
        }
        ed.ScrollToCaret(0);
        return;
    }
    switch (c) {
        case 1:
            ed.BeginningOfLine();
            break;
        case 2:
            ed.BackwardCharacter(1);
            break;
        case 4:
            ed.DeleteCharacters(1);
            break;
        case 5:
            ed.EndOfLine();
            break;
        case 6:
            ed.ForwardCharacter(1);
            break;
        case 8:
        case 127:
            ed.DeleteCharacters(-1);
            break;
        case 11:
            ed.BackwardWordStart(1);
            break;
        case 13: {
            const char newline = '\n';
            ed.DeleteSelection();
            ed.InsertCharacters(&newline, 1);
            break;
        }
        case 14:
            ed.ForwardLine(1);
            break;
        case 15:
            ed.ForwardWordStart(1);
            break;
        case 16:
            ed.BackwardLine(1);
            break;
        case 18:
            ed.BackwardPage(1);
            break;
        case 20:
            ed.ToWordStart();
            break;
        case 21:
            ed.SelectAll();
            break;
        case 22:
            ed.ForwardPage(1);
            break;
        case 23:
            ed.DeleteSelection();
            break;
        case 25:
            ed.ToWordEnd();
            break;
        case 27:
            escape = true;
            return;
        default:
            if (c == 9 || c >= 32) {
                const char ch = static_cast<char>(c);
                ed.DeleteSelection();
                ed.InsertCharacters(&ch, 1);
            }
            break;
    }
    ed.ScrollToCaret(0);
}

std::string State(const TextEditor& ed) {
    const ViewExtent& e = *ed.viewExtent;
    return "caret " + std::to_string(ed.Caret()) + " mark " + std::to_string(ed.Mark()) +
           "\nview " + std::to_string(e.viewX) + " " + std::to_string(e.viewY) + " of " +
           std::to_string(e.totalWidth) + " " + std::to_string(e.totalHeight);
}

}  // namespace

std::int16_t program::main(std::int16_t argc, char** argv) {
    Desktop desk("TextEditorProgram", argc, argv);
    const char* path = nullptr;
    long capacity = 10000;
    std::int16_t width = 400;
    std::int16_t height = 160;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "file") == 0 && i + 1 < argc) {
            path = argv[++i];
        } else if (std::strcmp(argv[i], "capacity") == 0 && i + 1 < argc) {
            capacity = std::strtol(argv[++i], nullptr, 10);
        } else if (std::strcmp(argv[i], "size") == 0 && i + 2 < argc) {
            width = static_cast<std::int16_t>(std::strtol(argv[++i], nullptr, 10));
            height = static_cast<std::int16_t>(std::strtol(argv[++i], nullptr, 10));
        }
    }
    capacity = capacity < 0 ? 0 : (capacity > 32766 ? 32766 : capacity);
    // One byte beyond the text, as every buffer of the program keeps.
    std::vector<char> storage(static_cast<std::size_t>(capacity) + 1, 0);
    long length = 0;
    if (path != nullptr) {
        if (std::FILE* f = std::fopen(path, "rb")) {
            length = static_cast<long>(
                std::fread(storage.data(), 1, static_cast<std::size_t>(capacity), f));
            std::fclose(f);
        }
    }
    EditBuffer buffer(storage.data(), static_cast<std::int16_t>(length),
                      static_cast<std::int16_t>(capacity));
    auto* editor = new TextEditor("editor", 24, 80, 8, 4);
    Watcher watcher(editor);
    editor->viewExtent->AddObserver(&watcher);
    auto* holder = new Holder(editor, width, height);
    desk.InsertFloating(holder);
    editor->SetBuffer(&buffer, 0);
    std::printf("ready line %d char %d\n", editor->LineHeight(), editor->CharWidth());
    std::fflush(stdout);

    std::string last;
    int lastNotified = -1;
    Event event;
    while (!quit) {
        holder->NextEvent(event);
        if (event.target != nullptr) {
            event.target->HandleEvent(event);
        }
        const std::string state = State(*editor);
        if (state != last) {
            Print(state);
            last = state;
        }
        if (notifications != lastNotified) {
            Print("notified " + std::to_string(notifications));
            lastNotified = notifications;
        }
    }
    editor->viewExtent->RemoveObserver(&watcher);
    desk.Remove(holder);
    delete holder;
    return 0;
}
