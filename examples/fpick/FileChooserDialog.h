// FileChooserDialog: the list choice dialog that asks for a file name, with a
// directory list as its browser, a path in its editor, captions above and
// "Cancel" and accept buttons below; accepting a directory moves into it.
#ifndef FPICK_FILECHOOSERDIALOG_H
#define FPICK_FILECHOOSERDIALOG_H

#include <cstdint>

#include "ListChoiceDialog.h"

class ChoiceState;
class DirectoryList;
class MarginFrame;

// The choice values of its parts: 13 accepts (editor, list, accept button), 7
// is "Cancel", 9 and 27 come from the editor and the list.
class FileChooserDialog : public ListChoiceDialog {
  public:
    static constexpr std::int16_t cancelValue = 7;   // the "Cancel" button
    static constexpr std::int16_t acceptValue = 13;  // the accept button

    // The whole dialog on a choice state of its own: captions, editor
    // holding the directory shown, the list of directory (rows by columns) and
    // the two buttons. The texts are copied; null ones are empty.
    FileChooserDialog(const char* caption, const char* subcaption, const char* directory,
                      std::int16_t rowCount, std::int16_t columnCount, const char* acceptLabel,
                      std::int16_t placement);
    FileChooserDialog(const char* instanceName, const char* caption, const char* subcaption,
                      const char* directory, std::int16_t rowCount, std::int16_t columnCount,
                      const char* acceptLabel, std::int16_t placement);
    // Editor and list on the caller's state, without captions or layout, for
    // derived dialogs that build their own.
    FileChooserDialog(ChoiceState* state, const char* directory, std::int16_t rowCount,
                      std::int16_t columnCount, std::int16_t placement);
    // The list choice dialog alone.
    FileChooserDialog(ChoiceState* state, std::int16_t placement);
    // Releases the state it made.
    ~FileChooserDialog() override;

    // Runs the list choice loop again for as long as the accepted text names
    // a directory; true when a name that is no directory was accepted.
    std::int16_t RunUntilChosen() override;
    // The selected entry's path, or else the typed text normalized, into the
    // editor with its file-name part selected.
    void UpdateEditor() override;
    // The list to the nearest existing directory of the editor's text.
    void UpdateBrowser() override;

    // Replace the caption's or the subcaption's line (an empty text takes no
    // room) and lay the dialog out again. The text is copied.
    void SetCaption(const char* text);
    void SetSubcaption(const char* text);
    // Selects the editor's text after its longest existing directory (and the
    // backslash after it), so that typing replaces the file name.
    void SelectFileName();

    DirectoryList* GetDirectoryList() const;

    // The standard gap between the parts: half a centimetre of the screen.
    static std::int16_t StandardGap();

  private:
    void Construct(const char* caption, const char* subcaption, const char* directory,
                   std::int16_t rowCount, std::int16_t columnCount, const char* acceptLabel);
    void MakeParts(const char* directory, std::int16_t rowCount, std::int16_t columnCount);
    Widget* MakeInterior();
    void SetLine(MarginFrame* frame, char*& held, const char* text);

    MarginFrame* captionFrame = nullptr;     // in the dialog's tree
    MarginFrame* subcaptionFrame = nullptr;  // in the dialog's tree
    ChoiceState* ownedState = nullptr;       // the state this dialog made, or null
    char* sample = nullptr;                  // the editor's first text, owned
    char* captionText = nullptr;             // the caption line's text, owned
    char* subcaptionText = nullptr;          // owned
    char* acceptText = nullptr;              // the accept button's label, owned
};

#endif
