// The editor window's widget tree, its life, and its keys and mouse buttons.
#include "EditorWindow.h"

#include <cstdlib>

#include "CommandLine.h"
#include "CommandTable.h"
#include "EditRecord.h"
#include "KeyTables.h"
#include "PositionField.h"
#include "TextEditor.h"
#include "WindowManager.h"
#include "controls/ChoiceState.h"
#include "controls/DownMover.h"
#include "controls/UpMover.h"
#include "controls/VScroller.h"
#include "core/Event.h"
#include "core/EventFilter.h"
#include "graphics/DrawContext.h"
#include "layout/HBorder.h"
#include "layout/HBox.h"
#include "layout/HGlue.h"
#include "layout/VBorder.h"
#include "layout/VBox.h"
#include "layout/VGlue.h"
#include "shell/EventReader.h"
#include "text/EditBuffer.h"
#include "text/StringEditor.h"

const char EditorWindow::promptSample[] = "                    ";

namespace {

constexpr std::int16_t editorRows = 24;
constexpr std::int16_t editorColumns = 80;
constexpr std::int16_t editorTabChars = EditorWindow::tabCharacters;
constexpr std::int16_t moverDelay = 1;
constexpr unsigned char escapeCharacter = 27;
constexpr std::uint32_t multiClickMilliseconds = 500;  // as the platform's double-click time
constexpr int multiClickDistance = 4;                  // pixels the pointer may move between them

// The window reads keys, presses and close requests; releases and motion
// are polled by the drag loops.
EventFilter* WindowFilter() {
    auto* filter = new EventFilter();
    filter->Accept(Key);
    filter->Accept(ButtonDown);
    filter->Accept(CloseRequest);
    filter->Accept(EditKey);
    filter->Accept(Wheel);
    filter->Accept(UnicodeKey);
    return filter;
}

// Glue that neither stretches nor shrinks.
Widget* Across(std::int16_t width) {
    return new HGlue(width, std::int16_t{0}, std::int16_t{0});
}

Widget* Down(std::int16_t height) {
    return new VGlue(height, std::int16_t{0}, std::int16_t{0});
}

}  // namespace

EditorWindow::EditorWindow(WindowManager* windowManager, const char* name)
    : SingleContainer(WindowFilter(), nullptr),
      manager(windowManager),
      pendingChar(0),
      lastCommand(EditorCommand::Complain),
      editor(nullptr),
      prompt(nullptr),
      position(nullptr),
      promptState(nullptr) {
    inputFilter->Unreference();  // the widget's own reference stays
    SetClassName("EditorWindow");
    promptState = new ChoiceState(std::int16_t{0});
    promptState->AddObserver(this);
    prompt = new StringEditor(promptState, promptSample, StringEditorDone);
    editor = new TextEditor(editorRows, editorColumns, editorTabChars, DrawContext::Inverse);
    auto* movers =
        new VBox(new UpMover(editor, moverDelay), new HBorder(1), new VScroller(editor, 0),
                 new HBorder(1), new DownMover(editor, moverDelay));
    auto* text =
        new HBox(Across(5), new VBox(Down(3), editor, Down(3)), Across(5), new VBorder(1), movers);
    position = new PositionField();
    auto* promptLine = new HBox(Across(5), prompt, Across(5), position, Across(5));
    Insert(new VBox(text, new HBorder(1), Down(2), promptLine, Down(2)));
    escapePending = 0;
    ctrlXPending = 0;
    record = std::make_unique<EditRecord>(editor);
    LoadFile(name);
}

EditorWindow::~EditorWindow() {
    if (manager != nullptr) {
        manager->Close(this);
    }
    // The editor is told of no buffer: it never reads it again once the tree
    // that holds it is gone, which the container's destructor does next.
    record.reset();
    buffer.reset();
    promptState->RemoveObserver(this);
    Release(promptState);
}

void EditorWindow::HandleEvent(Event& event) {
    if (event.kind == CloseRequest) {
        prompt->SetText("");
        CloseWindow(manager->TakeAgain(EditorCommand::Close, this, ""));
        return;
    }
    if (replacing.active && event.kind != Key) {
        EndReplace();  // anything but a key ends the questions
    }
    if (event.kind == EditKey) {
        PressEditKey(event.code, event.shift != 0, event.control != 0);
        return;
    }
    if (event.kind == Wheel) {
        // 3 lines (or columns) a notch, a page with shift; the caret stays.
        if (event.code == 0) {
            const std::int64_t step =
                event.shift != 0 ? editor->ymax + 1 : 3 * editor->LineHeight();
            editor->ScrollBy(0, event.delta * step / WheelNotch);
        } else {
            const std::int64_t step = event.shift != 0 ? editor->xmax + 1 : 3 * editor->CharWidth();
            editor->ScrollBy(event.delta * step / WheelNotch, 0);
        }
        return;
    }
    if (event.kind == Key) {
        if (event.meta != 0) {
            // Alt (Meta) with a key is escape followed by that key.
            escapePending = 0;
            ctrlXPending = 0;
            TypeCharacter(escapeCharacter);
        }
        // A Latin-1 character can come as a code without a text.
        if (event.length > 0 && event.text != nullptr && event.text[0] != '\0') {
            TypeCharacter(static_cast<unsigned char>(event.text[0]));
        } else if (event.code >= 128) {
            TypeCharacter(event.code);
        }
        return;
    }
    if (event.kind == UnicodeKey) {
        TypeUnicode(event.character);
        return;
    }
    if (event.kind != ButtonDown) {
        return;
    }
    record->Log().Seal();  // typing after a click is a new step
    switch (event.code) {
        case LeftButton:
            DragSelection(event);
            ShowPosition();
            break;
        case MiddleButton:
            ToEditor(event);
            editor->GrabScroll(event);
            break;
        case RightButton:
            ToEditor(event);
            editor->RateScroll(event);
            break;
        default:
            break;
    }
}

void EditorWindow::ToEditor(Event& event) {
    TranslateTo(this, event.x, event.y, editor);
    event.target = editor;  // so that the editor's polls read its own coordinates
}

void EditorWindow::DragSelection(Event& event) {
    std::int16_t x = event.x;
    std::int16_t y = event.y;
    TranslateTo(this, x, y, editor);
    const TextEditor::Position at = editor->PositionAt(x, y);
    // Presses in quick succession at one place count up: a word, then a line.
    const bool again = static_cast<std::int32_t>(event.time - lastClickTime) <=
                           static_cast<std::int32_t>(multiClickMilliseconds) &&
                       std::abs(event.screenX - lastClickX) <= multiClickDistance &&
                       std::abs(event.screenY - lastClickY) <= multiClickDistance;
    clickCount = again && event.shift == 0 ? clickCount % 3 + 1 : 1;
    lastClickTime = event.time;
    lastClickX = event.screenX;
    lastClickY = event.screenY;
    if (clickCount > 1) {
        TextEditor::Position start = buffer->LineStart(at);
        TextEditor::Position end = buffer->NextLineStart(at);
        if (clickCount == 2) {
            start = buffer->WordStart(at);
            end = buffer->WordEnd(at);
            if (start > at || end < at || start == end) {
                start = at;
                end = at;
            }
        }
        editor->SelectRange(end, start);
        while (event.leftDown != 0) {
            PollPointer(this, event);
        }
        OfferPrimary();
        return;
    }
    if (event.shift != 0) {
        // The selection grows or shrinks from its end away from the press.
        const TextEditor::Position start = editor->SelectionStart();
        const TextEditor::Position end = editor->SelectionEnd();
        editor->Select(at < start ? end : (start == end ? editor->Caret() : start));
    } else {
        editor->Select(at);
    }
    // The position of the poll that finds the button up is the release
    // position, and it becomes the mark.
    for (;;) {
        editor->ScrollToPoint(x, y);
        editor->ExtendSelection(editor->PositionAt(x, y));
        if (event.leftDown == 0) {
            break;
        }
        PollPointer(this, event);
        x = event.x;
        y = event.y;
        TranslateTo(this, x, y, editor);
    }
    OfferPrimary();
}

void EditorWindow::Refresh() {
    std::int16_t value = 0;
    promptState->GetValue(value);
    if (value == 0) {
        return;
    }
    if (value == DoneAccept) {
        Execute(prompt->Text());
    }
    promptState->SetValue(std::int16_t{0});
}

void EditorWindow::TypeCharacter(unsigned char c) {
    if (replacing.active) {
        AnswerReplace(c);
        return;
    }
    KeyBinding binding;
    if (escapePending != 0) {
        escapePending = 0;
        binding = KeyTables::AfterEscape(c);
    } else if (ctrlXPending != 0) {
        ctrlXPending = 0;
        binding = KeyTables::AfterControlX(c);
    } else {
        binding = KeyTables::Plain(c);
    }
    switch (binding.action) {
        case KeyAction::Execute:
            Execute(binding.text);
            break;
        case KeyAction::Insert:
            pendingChar = binding.character;
            pendingUnicode = 0;
            charTyped = true;
            Execute(binding.text);
            break;
        case KeyAction::Prompt:
            prompt->Edit(binding.text, binding.start, binding.end);
            break;
        case KeyAction::PromptWithName: {
            const std::string text = binding.text + path;
            prompt->Edit(text.c_str(), binding.start,
                         static_cast<std::int16_t>(binding.start + path.size()));
            break;
        }
        case KeyAction::EscapePrefix:
            escapePending = 1;
            break;
        case KeyAction::ControlXPrefix:
            ctrlXPending = 1;
            break;
    }
}

void EditorWindow::TypeUnicode(char32_t c) {
    if (escapePending != 0 || ctrlXPending != 0) {
        // No prefix binds a character beyond code page 1252.
        escapePending = 0;
        ctrlXPending = 0;
        manager->Complain();
        return;
    }
    pendingUnicode = c;
    charTyped = true;
    Execute("insert-character");
}
