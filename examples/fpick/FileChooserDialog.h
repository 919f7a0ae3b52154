// FileChooserDialog: the list choice dialog that asks for a file name, with a
// directory list as its browser, a path in its editor, captions above and
// "Cancel" and accept buttons below; accepting a directory moves into it.
#ifndef FPICK_FILECHOOSERDIALOG_H
#define FPICK_FILECHOOSERDIALOG_H

#include <cstdint>
#include <string>

#include "DirectoryContents.h"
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
    // the two buttons. The texts are copied; null ones are empty. The list
    // shows what options let through.
    FileChooserDialog(const char* caption, const char* subcaption, const char* directory,
                      std::int16_t rowCount, std::int16_t columnCount, const char* acceptLabel,
                      std::int16_t placement, const ListingOptions& options = ListingOptions());
    FileChooserDialog(const char* instanceName, const char* caption, const char* subcaption,
                      const char* directory, std::int16_t rowCount, std::int16_t columnCount,
                      const char* acceptLabel, std::int16_t placement,
                      const ListingOptions& options = ListingOptions());
    // Editor and list on the caller's state, without captions or layout, for
    // derived dialogs that build their own.
    FileChooserDialog(ChoiceState* state, const char* directory, std::int16_t rowCount,
                      std::int16_t columnCount, std::int16_t placement);
    // The list choice dialog alone.
    FileChooserDialog(ChoiceState* state, std::int16_t placement);
    // Releases the state it made.
    ~FileChooserDialog() override;

    // Runs the list choice loop again for as long as the accepted text names
    // a directory, or a file that does not exist (unless new names are
    // allowed) or that the host refuses, the field then saying why; true
    // when a file was accepted, its path in the editor.
    std::int16_t RunUntilChosen() override;
    // The selected entry's path, or else the typed text (a relative one
    // taken from the directory shown) normalized, into the editor with its
    // file-name part selected.
    void UpdateEditor() override;
    // The list to the nearest existing directory of the editor's text; a
    // path the host refuses moves nothing, and a directory that cannot be
    // read says so in the field.
    void UpdateBrowser() override;
    // As the list choice dialog's; the file-name part the editor had
    // selected stays selected when the list takes the focus.
    void SwitchFocus() override;

    // Whether a name that does not exist yet (in a directory that does) may
    // be accepted, as a chooser for saving wants. Off at first.
    void SetNewNamesAllowed(bool allowed) { newNamesAllowed = allowed; }
    // A name holding a line break is not accepted, the field saying "path:
    // reason" (for a program whose output is one name a line); an empty
    // reason, as at first, accepts such names.
    void RefuseLineBreaks(const std::string& reason) { lineBreakReason = reason; }
    // path (its real bytes) into the field, shown in its escaped form
    // (ShownForm, DisplayName.h); the editor's text is always that form.
    void SetPath(const std::string& path);
    // The real path the field stands for (RealForm of its text, or the path
    // a notice names); valid until the next call.
    const char* ChosenText() override;
    // Shows "path: reason" in the field, all of it selected so that typing
    // replaces it; until it is changed, the field counts as holding path.
    void ShowNotice(const std::string& path, const char* reason);
    // The notice the field shows, or empty when it shows none.
    std::string Notice() const;
    // After an accepted round of the list choice loop: true when the editor
    // holds a file to hand over; false when it was a directory (now shown)
    // or a name that cannot be taken, the field then saying why.
    bool TakeChoice();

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
                   std::int16_t rowCount, std::int16_t columnCount, const char* acceptLabel,
                   const ListingOptions& options);
    void MakeParts(const char* directory, std::int16_t rowCount, std::int16_t columnCount,
                   const ListingOptions& options);
    // The editor's text, or the path a notice stands for.
    std::string FieldPath() const;
    Widget* MakeInterior();
    void SetLine(MarginFrame* frame, char*& held, const char* text);

    MarginFrame* captionFrame = nullptr;     // in the dialog's tree
    MarginFrame* subcaptionFrame = nullptr;  // in the dialog's tree
    ChoiceState* ownedState = nullptr;       // the state this dialog made, or null
    char* sample = nullptr;                  // the editor's first text, owned
    char* captionText = nullptr;             // the caption line's text, owned
    char* subcaptionText = nullptr;          // owned
    char* acceptText = nullptr;              // the accept button's label, owned
    bool newNamesAllowed = false;            // a name that does not exist may be accepted
    std::string noticeText;                  // what the field shows for a notice
    std::string noticePath;                  // the path the notice stands for
    std::string lineBreakReason;             // why a name with a line break is refused
    std::string chosenPath;                  // what ChosenText last gave
};

// What a platform status code (dos.h's _dos_status) says to a user, or null
// for 0.
const char* StatusReason(unsigned status);

#endif
