// The command names, in one table that both directions read.
#include "CommandTable.h"

namespace {

// One row pairs a command's word with its enumerator, so both lookups below read the same rows and
// cannot disagree.
struct CommandName {
    const char* name;
    EditorCommand command;
};

// Each enumerator, Complain included, has exactly one row and no word occurs twice, so the order
// of rows doesn't affect either lookup. A new command needs a row here as well as its enumerator.
const CommandName commandNames[] = {
    {"backward-page", EditorCommand::BackwardPage},
    {"forward-page", EditorCommand::ForwardPage},
    {"backward-character", EditorCommand::BackwardCharacter},
    {"forward-character", EditorCommand::ForwardCharacter},
    {"backward-line", EditorCommand::BackwardLine},
    {"forward-line", EditorCommand::ForwardLine},
    {"previous-line", EditorCommand::PreviousLine},
    {"next-line", EditorCommand::NextLine},
    {"beginning-of-text", EditorCommand::BeginningOfText},
    {"end-of-text", EditorCommand::EndOfText},
    {"beginning-of-line", EditorCommand::BeginningOfLine},
    {"end-of-line", EditorCommand::EndOfLine},
    {"delete-character", EditorCommand::DeleteCharacter},
    {"insert-character", EditorCommand::InsertCharacter},
    {"quit", EditorCommand::Quit},
    {"close", EditorCommand::Close},
    {"visit", EditorCommand::Visit},
    {"file", EditorCommand::File},
    {"search", EditorCommand::Search},
    {"search-backward", EditorCommand::SearchBackward},
    {"replace", EditorCommand::Replace},
    {"case", EditorCommand::Case},
    {"goto", EditorCommand::Goto},
    {"save", EditorCommand::Save},
    {"write", EditorCommand::Write},
    {"undo", EditorCommand::Undo},
    {"redo", EditorCommand::Redo},
    {"revert", EditorCommand::Revert},
    {"encoding", EditorCommand::Encoding},
    {"copy", EditorCommand::Copy},
    {"cut", EditorCommand::Cut},
    {"paste", EditorCommand::Paste},
    {"paste-primary", EditorCommand::PastePrimary},
    {"complain", EditorCommand::Complain},
};

}  // namespace

// Compares whole words, case included: "search" doesn't stop at "search-backward", and "Search"
// falls through to Complain.
EditorCommand CommandTable::Find(const std::string& word) {
    for (const CommandName& entry : commandNames) {
        if (word == entry.name) {
            return entry.command;
        }
    }
    // The caller can't tell an unknown word from a typed "complain", as both give the same
    // command.
    return EditorCommand::Complain;
}

// The result points to a string literal, so it stays valid for the whole run and is not to be
// freed.
const char* CommandTable::Name(EditorCommand command) {
    for (const CommandName& entry : commandNames) {
        if (entry.command == command) {
            return entry.name;
        }
    }
    // Reached only by a value without a row, which would then pass as "complain" with no other
    // sign.
    return "complain";
}
