// ListChoiceDialog: the dialog in which a string is typed into a string
// editor or chosen from a string browser, the two sharing the dialog's
// choice state and taking turns at the focus.
#ifndef FPICK_LISTCHOICEDIALOG_H
#define FPICK_LISTCHOICEDIALOG_H

#include <cstdint>

#include "controls/Dialog.h"

class ChoiceState;
class StringBrowser;
class StringEditor;

// The editor and the browser report a finishing key through the state with
// its character: StringEditorDone's 13 accepts, 9 moves the focus to the
// other part, anything else ends the dialog without accepting. While the
// loop runs, pointer input outside the dialog is dropped, which makes it
// modal; keys are always delivered.
class ListChoiceDialog : public Dialog {
  public:
    // Creates a StringBrowser (rows, columns, one selection at a time, shown
    // inverted) and a StringEditor with sample as its first text (kept, not
    // copied), both with the state and StringEditorDone. No layout: the
    // caller inserts a child that holds the two parts.
    ListChoiceDialog(ChoiceState* state, std::int16_t rowCount, std::int16_t columnCount,
                     const char* sample, std::int16_t placement);
    ListChoiceDialog(const char* instanceName, ChoiceState* state, std::int16_t rowCount,
                     std::int16_t columnCount, const char* sample, std::int16_t placement);
    // The dialog alone, for a derived dialog that makes its own parts and
    // attaches them with Attach.
    ListChoiceDialog(ChoiceState* state, std::int16_t placement);

    // Slot 6: an event that reached the dialog itself (a key, through its
    // filter) goes unchanged to the part that has the focus.
    void HandleEvent(Event& event) override;
    // Slot 22: the list choice loop; true when the choice was accepted, and
    // then the editor holds the text chosen.
    std::int16_t RunUntilChosen() override;

    // Slot 24: the editor's text.
    virtual const char* ChosenText();
    // Slot 25: the focus goes to the other part; the state becomes 0.
    virtual void SwitchFocus();
    // Slot 26: whether widget is the editor or the browser.
    virtual bool CanTakeFocus(const Widget* widget);
    // Slot 27: the focused part's own input loop, on the editor's present
    // text and selection.
    virtual void RunFocus();
    // Slot 28: the browser's selected string, if any, into the editor, all
    // of it selected.
    virtual void UpdateEditor();
    // Slot 29: the browser's selection cleared.
    virtual void UpdateBrowser();

    // The editor's SetText; Select from start to end; the caret at position,
    // or at the end of the text when it is negative; all of it selected.
    void SetText(const char* text);
    void SelectRange(std::int16_t start, std::int16_t end);
    void SelectEnd(std::int16_t position);
    void SelectAll();

    StringEditor* GetEditor() const { return editor; }
    StringBrowser* GetBrowser() const { return browser; }
    Widget* GetFocus() const { return focus; }

  protected:
    // Takes the two parts and gives the dialog its key-only filter.
    void Attach(StringEditor* newEditor, StringBrowser* newBrowser);

    StringEditor* editor = nullptr;    // owned by the widget tree it is placed in
    StringBrowser* browser = nullptr;  // owned likewise
    Widget* focus = nullptr;           // the editor or the browser

  private:
    void Construct(std::int16_t rowCount, std::int16_t columnCount, const char* sample);
    // Hands event to its target: keys always, pointer input only inside the
    // dialog.
    void Deliver(Event& event);
};

#endif
