// The list choice dialog: its parts, the focus between them and the loop
// that runs them until a choice is made.
#include "ListChoiceDialog.h"

#include <cstring>

#include "controls/ChoiceState.h"
#include "core/Event.h"
#include "core/EventFilter.h"
#include "graphics/DrawContext.h"
#include "shell/EventReader.h"
#include "text/StringBrowser.h"
#include "text/StringEditor.h"

namespace {

constexpr std::int16_t selectOne = 1;    // uniqueSelection of the browser
constexpr std::int16_t keepRunning = 0;  // the state before any choice
constexpr std::int16_t caretAtEnd = -1;  // SelectEnd's end of the text
constexpr std::uint8_t controlA = 1;     // the editor's start of the line
constexpr std::uint8_t controlB = 2;     // the editor's one character back

std::int16_t TextLength(const StringEditor* editor) {
    return static_cast<std::int16_t>(std::strlen(editor->Text()));
}

}  // namespace

ListChoiceDialog::ListChoiceDialog(ChoiceState* newState, std::int16_t rowCount,
                                   std::int16_t columnCount, const char* sample,
                                   std::int16_t newPlacement)
    : Dialog(newState, nullptr, newPlacement) {
    // The base was given no child, so the parts made here belong to no widget tree until the
    // caller inserts one holding them.
    Construct(rowCount, columnCount, sample);
}

ListChoiceDialog::ListChoiceDialog(const char* instanceName, ChoiceState* newState,
                                   std::int16_t rowCount, std::int16_t columnCount,
                                   const char* sample, std::int16_t newPlacement)
    : Dialog(instanceName, newState, nullptr, newPlacement) {
    Construct(rowCount, columnCount, sample);
}

ListChoiceDialog::ListChoiceDialog(ChoiceState* newState, std::int16_t newPlacement)
    : Dialog(newState, nullptr, newPlacement) {}

void ListChoiceDialog::Construct(std::int16_t rowCount, std::int16_t columnCount,
                                 const char* sample) {
    auto* newBrowser = new StringBrowser(state, rowCount, columnCount, selectOne,
                                         DrawContext::Inverse, StringEditorDone);
    auto* newEditor = new StringEditor(state, sample, StringEditorDone);
    Attach(newEditor, newBrowser);
}

void ListChoiceDialog::Attach(StringEditor* newEditor, StringBrowser* newBrowser) {
    editor = newEditor;
    browser = newBrowser;
    focus = editor;
    auto* keys = new EventFilter();
    keys->Accept(Key);
    // Control-A and control-B share their codes with the buttons, which
    // Accept(Key) leaves out; the editor moves its caret with them.
    keys->AcceptCode(Key, controlA);
    keys->AcceptCode(Key, controlB);
    keys->Accept(EditKey);     // arrows, Home, End, Page Up and Down, Delete
    keys->Accept(UnicodeKey);  // a character beyond code page 1252, which the field refuses
    // A close from the window manager gives up, as Cancel does.
    keys->Accept(CloseRequest);
    Release(inputFilter);
    inputFilter = keys;  // the creator's reference becomes the widget's
}

void ListChoiceDialog::HandleEvent(Event& event) {
    if (event.kind == CloseRequest) {
        if (state != nullptr) {
            state->SetValue(static_cast<std::int32_t>(DoneCancel));
        }
        return;
    }
    if (focus != nullptr) {
        focus->HandleEvent(event);
    }
}

const char* ListChoiceDialog::ChosenText() {
    return editor != nullptr ? editor->Text() : "";
}

// Leaving the editor drops its selection and puts the caret at the end; leaving the browser clears
// its selection. Callers that want the selected string must therefore run UpdateEditor first.
void ListChoiceDialog::SwitchFocus() {
    if (focus == editor) {
        focus = browser;
        SelectEnd(caretAtEnd);
    } else {
        focus = editor;
        if (browser != nullptr) {
            browser->UnselectAll();
        }
    }
    if (state != nullptr) {
        // Clears the 9 that asked for the switch; otherwise RunUntilChosen would read it again and
        // switch back.
        state->SetValue(keepRunning);
    }
}

bool ListChoiceDialog::CanTakeFocus(const Widget* widget) {
    // The null test comes first because a null widget would equal an editor or browser not yet
    // attached.
    return widget != nullptr && (widget == editor || widget == browser);
}

void ListChoiceDialog::RunFocus() {
    if (focus == editor && editor != nullptr) {
        // As Edit starts the loop, but on the text and selection as they are.
        Event start;
        start.kind = Enter;
        start.target = nullptr;
        editor->HandleEvent(start);
    } else if (focus == browser && browser != nullptr) {
        browser->Browse();
    }
}

void ListChoiceDialog::UpdateEditor() {
    if (browser == nullptr || editor == nullptr) {
        return;
    }
    const std::int64_t chosen = browser->Selection(0);
    if (chosen >= 0) {
        editor->SetText(browser->StringAt(chosen));
        editor->Select(0, TextLength(editor));
    }
}

void ListChoiceDialog::UpdateBrowser() {
    if (browser != nullptr) {
        browser->UnselectAll();
    }
}

void ListChoiceDialog::SetText(const char* text) {
    if (editor != nullptr) {
        editor->SetText(text);
    }
}

void ListChoiceDialog::SelectRange(std::int16_t start, std::int16_t end) {
    if (editor != nullptr) {
        editor->Select(start, end);
    }
}

void ListChoiceDialog::SelectEnd(std::int16_t position) {
    if (editor != nullptr) {
        // With "abc" in the editor, a negative position puts the caret at 3.
        editor->Select(position < 0 ? TextLength(editor) : position);
    }
}

void ListChoiceDialog::SelectAll() {
    if (editor != nullptr) {
        editor->Select(0, TextLength(editor));
    }
}

void ListChoiceDialog::Deliver(Event& event) {
    Widget* target = event.target;
    if (target == nullptr) {
        return;
    }
    // Keys (and a close request) reach the dialog's parts wherever the
    // pointer is: only pointer input elsewhere is what the dialog keeps out.
    if (event.kind != Key && event.kind != EditKey && event.kind != UnicodeKey &&
        event.kind != CloseRequest) {
        std::int16_t x = event.x;
        std::int16_t y = event.y;
        TranslateTo(target, x, y, this);
        if (x < 0 || x > xmax || y < 0 || y > ymax) {
            return;
        }
    }
    target->HandleEvent(event);
}

// Each round reads the shared state. A 9 carries the selection over and hands the focus to the
// other part, whose own loop runs until it returns; 0 means no choice yet, so one event is read
// and delivered. Any other value ends the loop. For example, 9 in the editor starts the browser,
// and 13 there returns 1.
std::int16_t ListChoiceDialog::RunUntilChosen() {
    if (state == nullptr || editor == nullptr || browser == nullptr) {
        return 0;
    }
    focus = editor;
    // A value left from an earlier run, such as 13, would end the loop at once.
    state->SetValue(keepRunning);
    RunFocus();
    std::int16_t v = 0;
    state->GetValue(v);
    while (v == keepRunning || v == DoneNextField) {
        if (v == DoneNextField) {
            UpdateEditor();
            UpdateBrowser();
            SwitchFocus();
            RunFocus();
        } else {
            Event event;
            NextEvent(event);
            // The focus moves before delivery, so the newly focused part gets the event that chose
            // it.
            if (event.target != focus && CanTakeFocus(event.target)) {
                SwitchFocus();
            }
            Deliver(event);
        }
        // Read again because the delivered event may have set the state, as a button sharing it
        // does.
        state->GetValue(v);
    }
    if (v == DoneAccept) {
        // Brings a string selected in the browser into the editor, where ChosenText finds it. Both
        // calls are virtual, so a derived dialog decides what is carried over. Without acceptance
        // neither part is touched.
        UpdateEditor();
        UpdateBrowser();
    }
    return v == DoneAccept ? 1 : 0;
}
