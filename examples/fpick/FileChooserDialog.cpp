// The file chooser dialog: its parts and layout, keeping editor and list in
// step, and the loop that goes on into directories.
#include "FileChooserDialog.h"

#include <cstring>
#include <string>

#include "DirectoryList.h"
#include "DisplayName.h"
#include "PathHelpers.h"
#include "controls/ChoiceState.h"
#include "controls/DownMover.h"
#include "controls/Message.h"
#include "controls/PushButton.h"
#include "controls/UpMover.h"
#include "controls/VScroller.h"
#include "core/Alignment.h"
#include "core/SizeSpec.h"
#include "core/TextCopy.h"
#include "dos.h"
#include "graphics/DrawContext.h"
#include "graphics/Round.h"
#include "layout/Frame.h"
#include "layout/HBorder.h"
#include "layout/HBox.h"
#include "layout/HGlue.h"
#include "layout/MarginFrame.h"
#include "layout/VBorder.h"
#include "layout/VBox.h"
#include "layout/VGlue.h"
#include "shell/ScreenSetup.h"
#include "text/StringEditor.h"

namespace {

constexpr std::int16_t selectOne = 1;   // uniqueSelection of the list
constexpr std::int16_t partMargin = 2;  // blank pixels round editor and list
constexpr std::int16_t rule = 1;        // thickness of frames and borders
constexpr std::int16_t moverDelay = 1;  // tenths of a second before repeating

// A caption line: the text centred and rigid, or nothing at all.
Widget* CaptionLine(const char* text) {
    if (text == nullptr || text[0] == '\0') {
        return new VGlue(std::int16_t{0}, std::int16_t{0});
    }
    return new Message(text, Center, 0, 0, 0);
}

// The text must not be null, and its length must fit 16 bits, at most 32767.
std::int16_t TextLength(const char* text) {
    return static_cast<std::int16_t>(std::strlen(text));
}

// Whether the host's names are UTF-8, as its locale tells: the first of
// LC_ALL, LC_CTYPE and LANG that is set names a code set of UTF-8 ("C.UTF-8",
// "de_DE.utf8", in any case; "@modifier" after it).
bool HostNamesAreUtf8() {
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = _dos_getenv(variable);
        if (value == nullptr || value[0] == '\0') {
            continue;
        }
        const char* dot = std::strchr(value, '.');
        if (dot == nullptr) {
            return false;
        }
        std::string set;
        for (const char* c = dot + 1; *c != '\0' && *c != '@'; ++c) {
            if (*c != '-') {
                set += static_cast<char>(*c >= 'A' && *c <= 'Z' ? *c - 'A' + 'a' : *c);
            }
        }
        return set == "utf8";
    }
    return false;
}

// DOS status codes (dos.h) the chooser explains.
enum Status : unsigned {
    NoSuchFile = 2,
    NoSuchFolder = 3,
    AccessDenied = 5,
    NameTooLong = 206,
};

}  // namespace

const char* StatusReason(unsigned status) {
    switch (status) {
        case 0:
            return nullptr;
        case NoSuchFile:
            return "no such file";
        case NoSuchFolder:
            return "no such folder";
        case AccessDenied:
            return "permission denied";
        case NameTooLong:
            return "path too long";
        default:
            return "cannot be used";
    }
}

FileChooserDialog::FileChooserDialog(const char* caption, const char* subcaption,
                                     const char* directory, std::int16_t rowCount,
                                     std::int16_t columnCount, const char* acceptLabel,
                                     std::int16_t newPlacement, const ListingOptions& options)
    : ListChoiceDialog(new ChoiceState(), newPlacement) {
    Construct(caption, subcaption, directory, rowCount, columnCount, acceptLabel, options);
}

FileChooserDialog::FileChooserDialog(const char* instanceName, const char* caption,
                                     const char* subcaption, const char* directory,
                                     std::int16_t rowCount, std::int16_t columnCount,
                                     const char* acceptLabel, std::int16_t newPlacement,
                                     const ListingOptions& options)
    : ListChoiceDialog(new ChoiceState(), newPlacement) {
    SetInstanceName(instanceName);
    Construct(caption, subcaption, directory, rowCount, columnCount, acceptLabel, options);
}

FileChooserDialog::FileChooserDialog(ChoiceState* newState, const char* directory,
                                     std::int16_t rowCount, std::int16_t columnCount,
                                     std::int16_t newPlacement)
    : ListChoiceDialog(newState, newPlacement) {
    MakeParts(directory, rowCount, columnCount, ListingOptions());
}

// Editor and browser stay null until a derived dialog calls Attach; the methods using them test
// for that.
FileChooserDialog::FileChooserDialog(ChoiceState* newState, std::int16_t newPlacement)
    : ListChoiceDialog(newState, newPlacement) {}

FileChooserDialog::~FileChooserDialog() {
    // The texts must outlive the widgets showing them, and the state the
    // parts observing it, so the child goes first, before the base would
    // delete it.
    Widget* interior = child;
    // Taking the child out of the dialog first keeps the base destructor from deleting it a second
    // time.
    if (interior != nullptr) {
        Remove(interior);
        delete interior;
    }
    Release(ownedState);
    delete[] sample;
    delete[] captionText;
    delete[] subcaptionText;
    delete[] acceptText;
}

void FileChooserDialog::Construct(const char* caption, const char* subcaption,
                                  const char* directory, std::int16_t rowCount,
                                  std::int16_t columnCount, const char* acceptLabel,
                                  const ListingOptions& options) {
    ownedState = state;
    MakeParts(directory, rowCount, columnCount, options);
    acceptText = CopyOf(acceptLabel);
    captionFrame = new MarginFrame(nullptr, 0);
    subcaptionFrame = new MarginFrame(nullptr, 0);
    SetLine(captionFrame, captionText, caption);
    SetLine(subcaptionFrame, subcaptionText, subcaption);
    Insert(MakeInterior());
    DirectoryList* list = GetDirectoryList();
    if (!IsDirectoryPath(list->CurrentDirectory())) {
        ShowNotice(directory != nullptr ? directory : "", StatusReason(NoSuchFolder));
    } else if (list->ReadError() != 0) {
        ShowNotice(list->CurrentDirectory(), StatusReason(list->ReadError()));
    }
}

void FileChooserDialog::MakeParts(const char* directory, std::int16_t rowCount,
                                  std::int16_t columnCount, const ListingOptions& options) {
    auto* list = new DirectoryList(state, directory, rowCount, columnCount, selectOne,
                                   DrawContext::Inverse, StringEditorDone, options);
    // Typing a name's first letters in the list chooses it; the list's
    // letter commands move to Alt and Control (see docs/fpick.md).
    list->SetTypeAhead(true);
    // The sample gives the field its natural width: a deep directory's whole
    // path would make the dialog wider than the screen, so the field is held
    // to about the list's width and scrolls to show the rest.
    const std::string shown = ShownForm(list->CurrentDirectory());
    const std::size_t length = shown.size();
    const auto widthMost = static_cast<std::size_t>(columnCount > 0 ? columnCount : 1);
    // On a host whose names are UTF-8 the field is UTF-8 too, so that a name
    // typed or pasted there is the host's; the sample then starts at a
    // character.
    const bool utf8 = HostNamesAreUtf8();
    std::size_t from = length > widthMost ? length - widthMost : 0;
    while (utf8 && from > 0 && from < length &&
           (static_cast<unsigned char>(shown[from]) & 0xC0) == 0x80) {
        ++from;
    }
    sample = CopyOf(shown.c_str() + from);
    auto* pathEditor = new StringEditor(state, sample, StringEditorDone);
    pathEditor->SetUtf8(utf8);
    if (length > widthMost) {
        pathEditor->SetText(shown.c_str());
    }
    Attach(pathEditor, list);
    // A single click on a file puts its path in the field, ready to accept.
    list->picked = [this](const char* path) {
        noticeText.clear();
        editor->SetText(ShownForm(path).c_str());
        SelectFileName();
    };
}

std::int16_t FileChooserDialog::StandardGap() {
    // At 40 pixels to the centimetre the gap is 20 pixels.
    return Round(0.5 * PixelsPerCentimetre());
}

Widget* FileChooserDialog::MakeInterior() {
    const std::int16_t g = StandardGap();
    auto* captions = new VBox(new HBox(captionFrame, new HGlue(0, FillAmount)),
                              new HBox(subcaptionFrame, new HGlue(0, FillAmount)));
    auto* editorPart = new Frame(new MarginFrame(editor, partMargin), rule);
    auto* movers =
        new VBox(new UpMover(browser, moverDelay), new HBorder(rule), new VScroller(browser, 0),
                 new HBorder(rule), new DownMover(browser, moverDelay));
    auto* browserBox = new HBox(new MarginFrame(browser, partMargin), new VBorder(rule), movers);
    auto* buttons = new HBox(new VGlue(g, 0), new HGlue(0, FillAmount),
                             new PushButton("Cancel", state, cancelValue), new HGlue(g, 0),
                             new PushButton(acceptText, state, acceptValue));
    auto* column = new VBox(captions, new VGlue(g, 0), editorPart, new VGlue(g, 0),
                            new Frame(browserBox, rule), new VGlue(g, 0), buttons);
    return new MarginFrame(column, g, static_cast<std::int16_t>(g / 2), 0);
}

// Works for either caption, since held is a reference to the member owning the text. The copy is
// made before the old text is freed, so text may even be the string held now.
void FileChooserDialog::SetLine(MarginFrame* frame, char*& held, const char* text) {
    if (frame == nullptr) {
        return;
    }
    char* copy = CopyOf(text);
    Widget* line = CaptionLine(copy);
    // The frame deletes the line it held, so the old text can go after.
    frame->Insert(line);
    delete[] held;
    held = copy;
    frame->Change(line);
}

void FileChooserDialog::SetCaption(const char* text) {
    SetLine(captionFrame, captionText, text);
}

void FileChooserDialog::SetSubcaption(const char* text) {
    SetLine(subcaptionFrame, subcaptionText, text);
}

DirectoryList* FileChooserDialog::GetDirectoryList() const {
    // Null when there is no browser or it is another kind of string browser; callers must test the
    // result.
    return dynamic_cast<DirectoryList*>(browser);
}

void FileChooserDialog::SelectFileName() {
    if (editor == nullptr) {
        return;
    }
    const char* text = editor->Text();
    const std::int16_t length = TextLength(text);
    if (!Notice().empty()) {
        editor->Select(0, length);  // the whole notice, so typing replaces it
        return;
    }
    // The directory is looked up by the real path, and its end found again
    // in the escaped form the field shows.
    const std::string real = RealForm(text);
    const char* directory = NearestDirectory(real.c_str());
    std::size_t end = directory != nullptr ? std::strlen(directory) : real.size();
    // The separator after the directory belongs to it, not to the name.
    if (end < real.size() && (real[end] == '\\' || real[end] == '/')) {
        ++end;
    }
    editor->Select(static_cast<std::int16_t>(ShownOffset(text, end)), length);
}

void FileChooserDialog::ShowNotice(const std::string& path, const char* reason) {
    if (editor == nullptr) {
        return;
    }
    std::string text = ShownForm(path) + ": " + (reason != nullptr ? reason : "");
    editor->SetText(text.c_str());
    // What the field holds is kept as it took it, so that the comparison
    // that tells the notice apart stays true.
    noticeText = editor->Text();
    noticePath = path;
    editor->Select(0, TextLength(editor->Text()));
}

std::string FileChooserDialog::Notice() const {
    if (editor == nullptr || noticeText.empty() || noticeText != editor->Text()) {
        return std::string();
    }
    return noticeText;
}

std::string FileChooserDialog::FieldPath() const {
    if (editor == nullptr) {
        return std::string();
    }
    return Notice().empty() ? RealForm(editor->Text()) : noticePath;
}

void FileChooserDialog::SetPath(const std::string& path) {
    if (editor != nullptr) {
        noticeText.clear();
        editor->SetText(ShownForm(path).c_str());
    }
}

const char* FileChooserDialog::ChosenText() {
    chosenPath = FieldPath();
    return chosenPath.c_str();
}

void FileChooserDialog::UpdateEditor() {
    DirectoryList* list = GetDirectoryList();
    if (editor == nullptr || list == nullptr) {
        ListChoiceDialog::UpdateEditor();
        return;
    }
    const std::int64_t chosen = list->Selection(0);
    std::string path;
    if (chosen >= 0) {
        path = list->PathOf(chosen);
    } else {
        // A name typed without a root belongs to the directory shown, not
        // to the one the program was started in.
        path = list->NormalizePath(list->Resolve(FieldPath().c_str()).c_str());
    }
    noticeText.clear();
    editor->SetText(ShownForm(path).c_str());
    if (chosen >= 0) {
        list->UnselectAll();
    }
    SelectFileName();
}

void FileChooserDialog::UpdateBrowser() {
    DirectoryList* list = GetDirectoryList();
    if (editor == nullptr || list == nullptr) {
        ListChoiceDialog::UpdateBrowser();
        return;
    }
    if (!Notice().empty()) {
        return;  // the field says why already; the list stays
    }
    const std::string path = list->Resolve(FieldPath().c_str());
    if (_dos_status(path.c_str()) == NameTooLong) {
        ShowNotice(path, StatusReason(NameTooLong));
        return;
    }
    if (!list->SetDirectory(path.c_str())) {
        ShowNotice(path, StatusReason(NoSuchFolder));
        return;
    }
    if (list->ReadError() != 0) {
        ShowNotice(list->CurrentDirectory(), StatusReason(list->ReadError()));
        return;
    }
    // A folder asked for by its trailing separator that is not there (gone
    // since it was listed, say): the list stands at the nearest one, and the
    // field says why.
    const char last = path.empty() ? '\0' : path.back();
    if ((last == '\\' || last == '/') && !IsDirectoryPath(NormalizePath(path.c_str()))) {
        ShowNotice(path, StatusReason(NoSuchFolder));
    }
}

void FileChooserDialog::SwitchFocus() {
    const bool toBrowser = focus == editor;
    ListChoiceDialog::SwitchFocus();
    if (toBrowser) {
        // The part after the directory stays selected, ready to be typed
        // over when the focus comes back.
        SelectFileName();
    }
}

bool FileChooserDialog::TakeChoice() {
    if (!Notice().empty()) {
        return false;  // the directory could not be shown
    }
    const std::string chosen = ChosenText();
    if (IsDirectoryPath(NormalizePath(chosen.c_str()))) {
        return false;  // the list has moved into it
    }
    if (!lineBreakReason.empty() && chosen.find('\n') != std::string::npos) {
        ShowNotice(chosen, lineBreakReason.c_str());
        return false;
    }
    const unsigned status = _dos_status(chosen.c_str());
    if (status == 0 || (status == NoSuchFile && newNamesAllowed)) {
        return true;
    }
    ShowNotice(chosen, StatusReason(status));
    return false;
}

std::int16_t FileChooserDialog::RunUntilChosen() {
    for (;;) {
        if (ListChoiceDialog::RunUntilChosen() == 0) {
            return 0;
        }
        if (TakeChoice()) {
            return 1;
        }
    }
}
