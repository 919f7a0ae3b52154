// Loading a file into the window and executing command texts.
#include <algorithm>
#include <cstdio>

#include "CommandLine.h"
#include "CommandTable.h"
#include "EditRecord.h"
#include "EditorWindow.h"
#include "FileSaver.h"
#include "LineEnds.h"
#include "LoadedFile.h"
#include "TextEditor.h"
#include "WindowManager.h"
#include "text/EditBuffer.h"
#include "text/RegexPattern.h"
#include "text/StringEditor.h"
#include "utf8.h"

void EditorWindow::LoadFile(const char* name) {
    buffer.reset();
    path = name != nullptr ? name : "";
    // Stamped before reading, so that a change made while reading shows as
    // a change on disk at the next save rather than being missed.
    _dos_stamp(path.c_str(), &diskStamp);
    LoadedFile loaded = LoadedFile::Read(path.c_str());
    buffer = std::move(loaded.buffer);
    Encoding reading = openingEncoding;
    if (reading == Encoding::Detected) {
        const bool found = buffer != nullptr && buffer->Length() > 0 &&
                           utf8::LooksLikeUtf8(buffer->TextAt(0), buffer->Length());
        reading = found ? Encoding::Utf8 : Encoding::Cp1252;
    }
    encoding = reading;
    editor->SetUtf8(encoding == Encoding::Utf8);
    // The prompt reads as the text does, so that what is typed there is
    // searched for as the text's own bytes; it says what follows in it.
    prompt->SetUtf8(encoding == Encoding::Utf8);
    if (!loaded.opened && loaded.failure.empty()) {
        prompt->SetText("new file");
    } else if (!loaded.opened) {
        std::string said = loaded.failure;
        // A folder's name may end in a separator.
        const std::string named = path.substr(0, path.find_last_not_of("/\\") + 1);
        const std::string shortName = ShortName(named);
        said.replace(said.find("%s"), 2, InPromptEncoding(shortName.empty() ? path : shortName));
        prompt->SetText(said.c_str());
    } else if (loaded.truncated) {
        prompt->SetText("file truncated");
    } else if (loaded.endless) {
        prompt->SetText("file truncated: no end after 256 MB more than its size");
    } else {
        prompt->SetText("");
    }
    // A folder is refused by the write itself, and says so.
    partial = loaded.truncated || loaded.endless ? Partial::Truncated
              : !loaded.opened && diskStamp.exists != 0 && !_dos_isdir(path.c_str())
                  ? Partial::Unreadable
                  : Partial::Whole;
    record->Reset(loaded.ends);
    editor->SetBuffer(buffer.get(), 0);
    ShowName(true);
    ShowPosition();
}

EditorWindow::Encoding EditorWindow::openingEncoding = EditorWindow::Encoding::Detected;

EditorWindow::Encoding EditorWindow::EncodingNamed(const std::string& name) {
    std::string lower;
    for (const char c : name) {
        lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    if (lower == "utf-8" || lower == "utf8") {
        return Encoding::Utf8;
    }
    if (lower == "cp1252" || lower == "1252") {
        return Encoding::Cp1252;
    }
    return Encoding::Detected;
}

void EditorWindow::SetEncoding(Encoding e) {
    if (e == Encoding::Detected || e == encoding) {
        return;
    }
    encoding = e;
    editor->SetUtf8(e == Encoding::Utf8);
    prompt->SetUtf8(e == Encoding::Utf8);
    editor->SetBuffer(buffer.get(), editor->SnapBackward(editor->Caret()));
    ShowName(true);
    columnMark.position = -1;  // the column counts characters now, or bytes
    ShowPosition();
}

bool EditorWindow::Modified() const {
    return record->Modified();
}

void EditorWindow::ShowName(bool always) {
    const bool modified = record->Modified();
    if (!always && modified == markShown) {
        return;
    }
    markShown = modified;
    const std::string mark = modified ? "*" : "";
    // Code page 1252 is the default reading; another is told after the name.
    SetTitle((mark + path + (encoding == Encoding::Utf8 ? " (UTF-8)" : "")).c_str());
    // The icon shows the name without its folders, as the prompt's messages do.
    SetIconName((mark + ShortName(path)).c_str());
}

std::string EditorWindow::ShortName(const std::string& name) {
    // DOS names separate folders with backslashes as well as slashes.
    const std::size_t slash = name.find_last_of("/\\");
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

std::string EditorWindow::PromptName(const std::string& name) const {
    return InPromptEncoding(ShortName(name));
}

std::string EditorWindow::InPromptEncoding(const std::string& name) const {
    if (encoding == Encoding::Utf8) {
        const bool isUtf8 = utf8::IsValid(name.data(), static_cast<std::int64_t>(name.size()));
        return isUtf8 ? name : utf8::Cp1252ToUtf8(name);
    }
    if (!utf8::LooksLikeUtf8(name)) {
        return name;
    }
    // A character code page 1252 lacks shows as a question mark, as the
    // clipboard's text does.
    std::string said;
    const auto n = static_cast<std::int64_t>(name.size());
    for (std::int64_t i = 0; i < n;) {
        int size = 1;
        const int byte = utf8::ToCp1252(utf8::Decode(name.data() + i, n - i, &size));
        said += static_cast<char>(byte >= 0 ? byte : '?');
        i += size;
    }
    return said;
}

std::string EditorWindow::CodePointName(char32_t c) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
    return name;
}

void EditorWindow::Say(const std::string& text) {
    prompt->SetText(text.c_str());
}

void EditorWindow::Execute(const char* commandText) {
    CommandLine& line = CommandLine::Shared();
    // The text is the prompt's, in the window's encoding, as the words kept
    // from a command before become.
    line.SetUtf8(encoding == Encoding::Utf8);
    line.Read(commandText);
    // Emptied before the command runs rather than after, so that what a file
    // command says of the file it loaded stays to be read. A prompt that is
    // empty already (after most keys) is left as it is: setting it again
    // would only draw its empty line once more.
    if (prompt->Text()[0] != '\0') {
        prompt->SetText("");
    }
    const std::int64_t n = line.Number();
    TextEditor& ed = *editor;
    const EditorCommand command = CommandTable::Find(line.Command());
    // A refused command goes on when it is given again next, and only then;
    // for write and file, with the same name.
    const std::string target = command == EditorCommand::Write  ? line.Rest()
                               : command == EditorCommand::File ? line.Argument()
                                                                : std::string();
    const bool again = manager->TakeAgain(command, this, target);
    if (command == EditorCommand::InsertCharacter || command == EditorCommand::DeleteCharacter) {
        record->Log().BeginCommand();  // typing and deleting runs may join one step
    } else {
        record->Log().Seal();
    }
    switch (command) {
        case EditorCommand::BackwardPage:
            ed.BackwardPage(n);
            break;
        case EditorCommand::ForwardPage:
            ed.ForwardPage(n);
            break;
        case EditorCommand::BackwardCharacter:
            ed.BackwardCharacter(n);
            break;
        case EditorCommand::ForwardCharacter:
            ed.ForwardCharacter(n);
            break;
        case EditorCommand::BackwardLine:
            ed.BackwardLine(n);
            break;
        case EditorCommand::ForwardLine:
            ed.ForwardLine(n);
            break;
        case EditorCommand::PreviousLine:
        case EditorCommand::NextLine: {
            const bool run = lastCommand == EditorCommand::PreviousLine ||
                             lastCommand == EditorCommand::NextLine;
            MoveLines(command == EditorCommand::NextLine ? n : -n, !run);
            break;
        }
        case EditorCommand::BeginningOfText:
            ed.BeginningOfText();
            break;
        case EditorCommand::EndOfText:
            ed.EndOfText();
            break;
        case EditorCommand::BeginningOfLine:
            ed.BeginningOfLine();
            break;
        case EditorCommand::EndOfLine:
            ed.EndOfLine();
            break;
        case EditorCommand::DeleteCharacter:
            if (ed.Caret() != ed.Mark()) {
                ed.DeleteSelection();
            } else {
                ed.DeleteCharacters(ed.CharactersFrom(ed.Caret(), n) - ed.Caret());
            }
            break;
        case EditorCommand::InsertCharacter: {
            if (!charTyped) {
                break;  // typed as a command before any key: no character to insert
            }
            if (pendingUnicode != 0) {
                if (encoding != Encoding::Utf8) {
                    // A cp1252 text has no byte for it; it is not mangled into one.
                    Say("cannot type " + CodePointName(pendingUnicode) + " in a cp1252 text");
                    manager->Complain();
                    break;
                }
                ed.DeleteSelection();
                std::string bytes;
                utf8::Append(bytes, pendingUnicode);
                ed.InsertCharacters(bytes.data(), static_cast<TextEditor::Position>(bytes.size()));
                break;
            }
            ed.DeleteSelection();
            const auto typed = static_cast<unsigned char>(pendingChar);
            if (encoding == Encoding::Utf8 && typed >= 0x80) {
                // Keys type characters of code page 1252; the text holds them in UTF-8.
                std::string bytes;
                utf8::Append(bytes, utf8::FromCp1252(typed));
                ed.InsertCharacters(bytes.data(), static_cast<TextEditor::Position>(bytes.size()));
            } else {
                const char c = static_cast<char>(typed);
                ed.InsertCharacters(&c, 1);
            }
            break;
        }
        case EditorCommand::Quit:
            Quit(again);
            break;
        case EditorCommand::Close:
            CloseWindow(again);
            break;
        case EditorCommand::Visit: {
            // The manager may open a window, which reads the shared buffers
            // no more; the name is copied all the same.
            const std::string name = line.Argument();
            if (!manager->Open(name.c_str())) {
                prompt->SetText("too many windows");
            }
            break;
        }
        case EditorCommand::File: {
            const std::string name = line.Argument();
            Reload(name, command, again);
            break;
        }
        case EditorCommand::Search:
            SearchFor(line.Argument());
            break;
        case EditorCommand::SearchBackward:
            SearchBackwardFor(line.Argument());
            break;
        case EditorCommand::Replace: {
            // The replacement is the rest after the pattern, blanks and all.
            const std::string& rest = line.Rest();
            const std::size_t at = rest.find(line.Argument());
            std::string text =
                at == std::string::npos ? std::string() : rest.substr(at + line.Argument().size());
            if (!text.empty() && (text[0] == ' ' || text[0] == '\t')) {
                text.erase(0, 1);
            }
            StartReplace(line.Argument(), text);
            break;
        }
        case EditorCommand::Case:
            Say(ToggleCase() ? "searches ignore case" : "searches match case");
            break;
        case EditorCommand::Goto: {
            // A line past the last is the last; a negative one the first.
            const std::int64_t last = buffer->LineCount() - 1;
            ed.Select(buffer->PositionOfLine(n < last ? n : last));
            break;
        }
        case EditorCommand::Save:
            Save(again);
            break;
        case EditorCommand::Write: {
            const std::string name = line.Rest();
            WriteTo(name, again);
            break;
        }
        case EditorCommand::Undo:
            if (!record->Undo()) {
                Say("nothing to undo");
                manager->Complain();
            }
            break;
        case EditorCommand::Redo:
            if (!record->Redo()) {
                Say("nothing to redo");
                manager->Complain();
            }
            break;
        case EditorCommand::Revert: {
            const std::string name = path;
            Reload(name, command, again);
            break;
        }
        case EditorCommand::Encoding: {
            const Encoding named = EncodingNamed(line.Argument());
            if (named == Encoding::Detected) {
                prompt->SetText(
                    ("unknown encoding: " + line.Argument() + " (utf-8 or cp1252)").c_str());
            } else {
                SetEncoding(named);
            }
            break;
        }
        case EditorCommand::Copy:
            CopySelection();
            break;
        case EditorCommand::Cut:
            if (CopySelection()) {
                ed.DeleteSelection();
                record->Log().Seal();  // a deletion after it is a step of its own
            }
            break;
        case EditorCommand::Paste:
        case EditorCommand::PastePrimary:
            PasteFrom(command == EditorCommand::PastePrimary);
            record->Log().Seal();  // typing after it is a step of its own
            break;
        case EditorCommand::Complain:
            // C-g and the other refused keys say nothing; a mistyped name does.
            if (!line.Command().empty() && line.Command() != "complain") {
                Say("unknown command " + line.Command());
            }
            manager->Complain();
            break;
    }
    lastCommand = command;
    ed.ScrollToCaret(0);
    ShowName(false);
    ShowPosition();
}

bool EditorWindow::MayDiscard(EditorCommand command, bool again, const char* verb,
                              const std::string& target) {
    if (again || !record->Modified()) {
        return true;
    }
    Say("unsaved changes in " + PromptName(path) + "; " + verb + " again to discard them");
    manager->AskAgain(command, this, target);
    return false;
}

void EditorWindow::CloseWindow(bool again) {
    if (MayDiscard(EditorCommand::Close, again, "close", "")) {
        manager->Close(this);
    }
}

void EditorWindow::Quit(bool again) {
    const std::vector<const EditorWindow*> unsaved = manager->Unsaved();
    if (again || unsaved.empty()) {
        manager->SetQuit();
        return;
    }
    if (unsaved.size() == 1) {
        Say("unsaved changes in " + PromptName(unsaved.front()->Path()) +
            "; quit again to discard them");
    } else {
        Say("unsaved changes in " + std::to_string(unsaved.size()) +
            " windows; quit again to discard them");
    }
    manager->AskAgain(EditorCommand::Quit, nullptr, "");
}

void EditorWindow::Reload(const std::string& name, EditorCommand command, bool again) {
    if (!MayDiscard(command, again, CommandTable::Name(command),
                    command == EditorCommand::File ? name : "")) {
        return;
    }
    const TextEditor::Position caret = editor->Caret();
    const bool same = name == path;
    LoadFile(name.c_str());
    if (same) {
        editor->Select(caret);  // revert keeps the place, clamped to the text read
    }
}

void EditorWindow::Save(bool again) {
    if (partial != Partial::Whole) {
        Say(NotWhole(path));
        return;
    }
    _dos_stamp_t now{};
    _dos_stamp(path.c_str(), &now);
    if (!record->Modified() && diskStamp.exists != 0 && SameStamp(now, diskStamp)) {
        Say("no changes to save in " + PromptName(path));
        return;
    }
    if (!SameStamp(now, diskStamp) && !again) {
        Say(PromptName(path) +
            (now.exists != 0 ? " changed on disk since it was read"
                             : " was removed from disk since it was read") +
            "; save again to write it");
        manager->AskAgain(EditorCommand::Save, this, "");
        return;
    }
    WriteFile(path);
}

std::string EditorWindow::NotWhole(const std::string& name) const {
    if (partial == Partial::Truncated) {
        return PromptName(name) + " was truncated on reading; writing it would lose the rest";
    }
    return PromptName(name) + " could not be read; writing it would replace what it holds";
}

void EditorWindow::WriteTo(const std::string& name, bool again) {
    if (name.empty()) {
        Say("write needs a file name");
        manager->Complain();
        return;
    }
    _dos_stamp_t there{};
    _dos_stamp(name.c_str(), &there);
    const bool itsOwnFile = name == path || (there.exists != 0 && diskStamp.exists != 0 &&
                                             there.inode == diskStamp.inode);
    if (itsOwnFile && partial != Partial::Whole) {
        Say(NotWhole(name));
        return;
    }
    if (itsOwnFile && !SameStamp(there, diskStamp) && !again) {
        Say(PromptName(name) + " changed on disk since it was read; write again to replace it");
        manager->AskAgain(EditorCommand::Write, this, name);
        return;
    }
    if (!itsOwnFile && there.exists != 0 && !_dos_isdir(name.c_str()) && !again) {
        Say(PromptName(name) + " exists; write again to replace it");
        manager->AskAgain(EditorCommand::Write, this, name);
        return;
    }
    WriteFile(name);
}

void EditorWindow::WriteFile(const std::string& name) {
    const char* first = nullptr;
    const char* second = nullptr;
    EditBuffer::Position firstLength = 0;
    EditBuffer::Position secondLength = 0;
    buffer->Pieces(first, firstLength, second, secondLength);
    const TextPiece text[] = {{first, static_cast<std::size_t>(firstLength)},
                              {second, static_cast<std::size_t>(secondLength)}};
    _dos_stamp_t written{};
    const unsigned error = FileSaver::Write(name.c_str(), text, 2, record->Ends(), &written);
    if (error != 0) {
        Say(FileSaver::Failure(error, name, PromptName(name)));
        manager->Complain();
        return;
    }
    diskStamp = written;
    partial = Partial::Whole;
    record->Log().MarkSaved();
    const bool renamed = name != path;
    path = name;
    Say("wrote " + PromptName(name));
    ShowName(renamed);
}

bool EditorWindow::SaidNoMatch(const RegexPattern& pattern, std::int64_t found) {
    if (found >= 0) {
        return false;
    }
    // A search that gave up says so rather than that nothing was found.
    Say(pattern.TooComplex() ? "search too complex" : "not found");
    manager->Complain();
    return true;
}

void EditorWindow::SearchFor(const std::string& typed) {
    RegexPattern pattern(typed.c_str());
    pattern.SetUtf8(editor->IsUtf8());
    if (const char* error = pattern.SyntaxError()) {
        Say(error);  // the compiler's own words
        manager->Complain();
        return;
    }
    EditBuffer::Position start = 0;
    EditBuffer::Position found = buffer->SearchForward(pattern, editor->Caret(), &start);
    if (found < 0 && !pattern.TooComplex()) {
        found = buffer->SearchForward(pattern, 0, &start);  // once round from the top
    }
    if (SaidNoMatch(pattern, found)) {
        return;
    }
    // A match that cuts a character of a UTF-8 text selects all of it.
    editor->SelectRange(editor->SnapForward(found), editor->SnapBackward(start));
}
