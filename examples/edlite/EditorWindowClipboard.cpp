// Copy, cut and paste through the clipboard, and the mouse's selection
// offered as the primary selection.
#include <algorithm>
#include <cstring>
#include <string>

#include "EditorWindow.h"
#include "TextEditor.h"
#include "WindowManager.h"
#include "shell/Clipboard.h"
#include "text/EditBuffer.h"

namespace {

Clipboard::Encoding EncodingOf(EditorWindow::Encoding encoding) {
    return encoding == EditorWindow::Encoding::Utf8 ? Clipboard::Encoding::Utf8
                                                    : Clipboard::Encoding::Cp1252;
}

// The characters from start to end of the buffer.
std::string TextBetween(const EditBuffer& buffer, std::int64_t start, std::int64_t end) {
    std::string text(static_cast<std::size_t>(end - start), '\0');
    const std::int64_t got = buffer.CopyOut(start, text.data(), end - start);
    text.resize(static_cast<std::size_t>(got < 0 ? 0 : got));
    return text;
}

}  // namespace

bool EditorWindow::CopySelection() {
    const TextEditor::Position start = editor->SelectionStart();
    const TextEditor::Position end = editor->SelectionEnd();
    if (start == end) {
        Say("no selection");
        manager->Complain();
        return false;
    }
    const std::string text = TextBetween(*buffer, start, end);
    if (!Clipboard::Put(Clipboard::Which::Clipboard, text.data(), text.size(),
                        EncodingOf(encoding))) {
        Say("the clipboard took nothing");
        manager->Complain();
        return false;
    }
    // The clipboard's text ends at a NUL, as every Windows text does.
    Say(std::memchr(text.data(), '\0', text.size()) != nullptr
            ? "copied up to the first NUL byte, where the clipboard's text ends"
            : "copied");
    return true;
}

void EditorWindow::PasteFrom(bool primary) {
    std::string text;
    if (!Clipboard::Take(primary ? Clipboard::Which::Primary : Clipboard::Which::Clipboard,
                         EncodingOf(encoding), &text) ||
        text.empty()) {
        Say(primary ? "nothing selected to paste" : "nothing to paste");
        manager->Complain();
        return;
    }
    editor->DeleteSelection();
    editor->InsertCharacters(text.data(), static_cast<TextEditor::Position>(text.size()));
    if (encoding == Encoding::Utf8 || text.find('?') == std::string::npos) {
        return;
    }
    // The clipboard gave '?' for each character code page 1252 lacks: those
    // beyond the ones its UTF-8 form holds.
    std::string whole;
    Clipboard::Take(primary ? Clipboard::Which::Primary : Clipboard::Which::Clipboard,
                    Clipboard::Encoding::Utf8, &whole);
    const auto marks = [](const std::string& t) { return std::count(t.begin(), t.end(), '?'); };
    const auto lacking = marks(text) - marks(whole);
    if (lacking > 0) {
        Say(std::to_string(lacking) + (lacking == 1 ? " character" : " characters") +
            " not in code page 1252 pasted as ?");
    }
}

void EditorWindow::OfferPrimary() {
    const TextEditor::Position start = editor->SelectionStart();
    const TextEditor::Position end = editor->SelectionEnd();
    if (start == end) {
        return;  // a click: what was selected before stays on offer, as in X programs
    }
    const std::string text = TextBetween(*buffer, start, end);
    Clipboard::Put(Clipboard::Which::Primary, text.data(), text.size(), EncodingOf(encoding));
}
