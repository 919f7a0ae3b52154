// Loading a file into the window and executing command texts.
#include "CommandLine.h"
#include "CommandTable.h"
#include "EditorWindow.h"
#include "LoadedFile.h"
#include "TextEditor.h"
#include "WindowManager.h"
#include "text/EditBuffer.h"
#include "text/RegexPattern.h"
#include "text/StringEditor.h"

void EditorWindow::LoadFile(const char* name) {
    buffer.reset();
    storage.reset();
    path = name != nullptr ? name : "";
    LoadedFile loaded = LoadedFile::Read(path.c_str());
    storage = std::move(loaded.storage);
    storageSize = loaded.storageSize;
    // The storage keeps one byte beyond the text, so the text can always be
    // ended with a zero.
    buffer = std::make_unique<EditBuffer>(storage.get(), loaded.length,
                                          static_cast<std::int16_t>(storageSize - 1));
    if (!loaded.opened) {
        prompt->SetText("new file");
    } else if (loaded.truncated) {
        prompt->SetText("file truncated");
    } else {
        prompt->SetText("");
    }
    editor->SetBuffer(buffer.get(), 0);
    SetTitle(path.c_str());
    // The icon shows the name without its folders; DOS names separate them
    // with backslashes as well as slashes.
    const std::size_t slash = path.find_last_of("/\\");
    SetIconName(slash == std::string::npos ? path.c_str() : path.c_str() + slash + 1);
}

void EditorWindow::Execute(const char* commandText) {
    CommandLine& line = CommandLine::Shared();
    line.Read(commandText);
    // Emptied before the command runs rather than after, so that what a file
    // command says of the file it loaded stays to be read. A prompt that is
    // empty already (after most keys) is left as it is: setting it again
    // would only draw its empty line once more.
    if (prompt->Text()[0] != '\0') {
        prompt->SetText("");
    }
    const std::int16_t n = line.Number();
    TextEditor& ed = *editor;
    switch (CommandTable::Find(line.Command())) {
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
                ed.DeleteCharacters(n);
            }
            break;
        case EditorCommand::InsertCharacter: {
            ed.DeleteSelection();
            const char c = static_cast<char>(pendingChar);
            ed.InsertCharacters(&c, 1);
            break;
        }
        case EditorCommand::Quit:
            manager->SetQuit();
            break;
        case EditorCommand::Close:
            manager->Close(this);
            break;
        case EditorCommand::Visit: {
            // The manager may open a window, which reads the shared buffers
            // no more; the name is copied all the same.
            const std::string name = line.Argument();
            manager->Open(name.c_str());
            break;
        }
        case EditorCommand::File: {
            const std::string name = line.Argument();
            LoadFile(name.c_str());
            break;
        }
        case EditorCommand::Search:
            SearchFor(line.Argument());
            break;
        case EditorCommand::Goto:
            ed.Select(buffer->PositionOfLine(n));
            break;
        case EditorCommand::Complain:
            manager->Complain();
            break;
    }
    ed.ScrollToCaret(0);
}

void EditorWindow::SearchFor(const std::string& text) {
    RegexPattern pattern(text.c_str());
    std::int16_t found = buffer->SearchForward(pattern, editor->Caret());
    if (found < 0) {
        found = buffer->SearchForward(pattern, 0);  // once round from the top
    }
    if (found < 0) {
        manager->Complain();
        return;
    }
    editor->SelectRange(pattern.MatchEnd(0), pattern.MatchStart(0));
}
