// Searching backward, query-replace and the case of matches.
#include <string>

#include "EditRecord.h"
#include "EditorWindow.h"
#include "TextEditor.h"
#include "UndoLog.h"
#include "WindowManager.h"
#include "text/EditBuffer.h"
#include "text/RegexPattern.h"
#include "text/regexpr.h"

namespace {

// Backward search and query-replace over the window's buffer, with one case setting for both. A
// backward search walks blocks of whole lines from the selection's start towards the top, then
// from the end of the text back to where it began. Query-replace is a small state machine held in
// `replacing`: StartReplace fills it, NextReplace finds and selects a match, and AnswerReplace
// acts on the key and asks for the next. This goes on until EndReplace, or a search that gives up,
// clears `active`.
constexpr EditBuffer::Position block = 65536;  // text looked at by one backward step
constexpr unsigned char controlG = 7;
constexpr unsigned char backspace = 8;
constexpr unsigned char carriageReturn = 13;
constexpr unsigned char escape = 27;
constexpr unsigned char rubout = 127;

// One flag for the whole process, so toggling the case in one window changes it for the others
// too.
bool ignoreCase = false;

// The last match in the text from lineStart (a line's start) to stop, or -1;
// end receives its end. Matches never span a line end.
EditBuffer::Position LastMatch(const EditBuffer& buffer, RegexPattern& pattern,
                               EditBuffer::Position lineStart, EditBuffer::Position stop,
                               EditBuffer::Position* end) {
    // A search from a line's start other than the text's passes over that
    // line for a `^` pattern: it starts at the newline before instead.
    EditBuffer::Position from = lineStart > 0 ? lineStart - 1 : 0;
    EditBuffer::Position last = -1;
    while (from <= stop) {
        const EditBuffer::Position found = buffer.SearchRange(pattern, from, stop - from + 1, stop);
        if (found < 0) {
            break;
        }
        // `end` is written only when something matches, so callers must look at the returned
        // position first.
        last = found;
        *end = pattern.MatchEnd(0);
        // One past the match's start, not its end, so that a later match overlapping this one
        // still counts as the last.
        from = found + 1;
    }
    return last;
}

// The replacement for the match start..end: \1..\9 the groups, \& the whole
// match, a backslash before any other character that character.
std::string Expand(const EditBuffer& buffer, const std::string& pattern, const std::string& text,
                   EditBuffer::Position start, EditBuffer::Position end, bool utf8) {
    const EditBuffer::Position lineStart = buffer.LineStart(start);
    // Holds the text from the line's start through the match's end, so group 0 is simply its tail.
    std::string line(static_cast<std::size_t>(end - lineStart), '\0');
    buffer.CopyOut(lineStart, &line[0], end - lineStart);
    MatchRegisters registers{};
    for (int i = 0; i < 10; ++i) {
        registers.start[i] = -1;
        registers.end[i] = -1;
    }
    // The match again on its own line, as the search saw it, for the groups.
    bool groups = false;
    // The pattern is compiled again only if the replacement has a backslash; plain text needs no
    // groups.
    if (text.find('\\') != std::string::npos && CompileShared(pattern.c_str(), utf8) == nullptr) {
        const std::int64_t length =
            MatchOne(SharedPattern(), line.data(), static_cast<std::int64_t>(line.size()),
                     start - lineStart, &registers);
        // Groups count only if this match is as long as the one found; otherwise \1 to \9 expand
        // to nothing.
        groups = length == end - start;
    }
    auto group = [&](int n) -> std::string {
        if (n == 0) {
            return line.substr(static_cast<std::size_t>(start - lineStart));
        }
        if (!groups || registers.start[n] < 0 || registers.end[n] < registers.start[n]) {
            return "";
        }
        return line.substr(static_cast<std::size_t>(registers.start[n]),
                           static_cast<std::size_t>(registers.end[n] - registers.start[n]));
    };
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash that ends the text has nothing to escape and stays. For the match "cat",
        // `[\&]` gives `[cat]` and `\\` gives one backslash.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        if (next == '&') {
            out += group(0);
        } else if (next >= '1' && next <= '9') {
            out += group(next - '0');
        } else {
            out += next;
        }
    }
    return out;
}

}  // namespace

bool EditorWindow::ToggleCase() {
    ignoreCase = !ignoreCase;
    SetSharedCaseFolding(ignoreCase);
    return ignoreCase;
}

bool EditorWindow::BadPattern(const std::string& text) {
    RegexPattern pattern(text.c_str());
    pattern.SetUtf8(editor->IsUtf8());
    if (const char* error = pattern.SyntaxError()) {
        Say(error);  // the compiler's own words
        manager->Complain();
        return true;
    }
    return false;
}

void EditorWindow::SearchBackwardFor(const std::string& text) {
    if (BadPattern(text)) {
        return;
    }
    RegexPattern pattern(text.c_str());
    pattern.SetUtf8(editor->IsUtf8());
    EditBuffer::Position end = 0;
    EditBuffer::Position found = -1;
    // Back a block at a time from the caret, then once round from the end.
    const EditBuffer::Position caret = editor->SelectionStart();
    for (int round = 0; round < 2 && found < 0 && !pattern.TooComplex(); ++round) {
        EditBuffer::Position stop = round == 0 ? caret : buffer->Length();
        const EditBuffer::Position floor = round == 0 ? 0 : caret;
        while (found < 0 && !pattern.TooComplex()) {
            // Rounded down to a line's start so that no line is split between steps. With the
            // caret at 100000 the first step aims at 34464; if that line starts at 34440, the next
            // step stops at 34439 and reaches 0. In the second round this also takes in the
            // caret's whole line, and so a match lying across the caret.
            const EditBuffer::Position from =
                buffer->LineStart(stop - block > floor ? stop - block : floor);
            found = LastMatch(*buffer, pattern, from, stop, &end);
            if (from <= floor || from == 0) {
                break;
            }
            stop = from - 1;  // the newline before: the line above ends there
        }
    }
    // A search that gave up may have passed over later matches, so what it found until then is
    // dropped.
    if (SaidNoMatch(pattern, pattern.TooComplex() ? -1 : found)) {
        return;
    }
    // The caret goes to the match's start, so the same search given again looks before this match.
    editor->SelectRange(editor->SnapBackward(found), editor->SnapForward(end));
}

void EditorWindow::StartReplace(const std::string& pattern, const std::string& text) {
    if (BadPattern(pattern)) {
        return;
    }
    // A fresh state, so that no count or position is left from an earlier replace.
    replacing = Replacing();
    replacing.active = true;
    replacing.pattern = pattern;
    replacing.text = text;
    replacing.from = editor->SelectionStart();
    record->Log().Seal();
    NextReplace();
}

void EditorWindow::NextReplace() {
    RegexPattern pattern(replacing.pattern.c_str());
    pattern.SetUtf8(editor->IsUtf8());
    for (;;) {
        // Stepping past an empty match at the very end leaves `from` at Length() + 1.
        if (replacing.from > buffer->Length()) {
            EndReplace();
            return;
        }
        EditBuffer::Position start = 0;
        const EditBuffer::Position end = buffer->SearchForward(pattern, replacing.from, &start);
        if (end < 0) {
            if (pattern.TooComplex()) {
                Say("search too complex");
                manager->Complain();
                // EndReplace is not used here, as its count would overwrite the message.
                replacing.active = false;
                record->Log().Seal();
                return;
            }
            EndReplace();
            return;
        }
        if (start == end && start == replacing.lastEnd) {
            // An empty match where the last one ended: one further on.
            replacing.from = start + 1;
            continue;
        }
        replacing.start = start;
        replacing.end = end;
        break;
    }
    editor->SelectRange(replacing.end, replacing.start);
    editor->ScrollToCaret(0);
    Say("replace? y or space, n, ! for all, q to stop");
}

void EditorWindow::ReplaceMatch() {
    // Expanded before the deletion, since it reads the match from the buffer.
    const std::string with = Expand(*buffer, replacing.pattern, replacing.text, replacing.start,
                                    replacing.end, editor->IsUtf8());
    editor->SelectRange(replacing.end, replacing.start);
    editor->DeleteSelection();
    editor->InsertCharacters(with.data(), static_cast<TextEditor::Position>(with.size()));
    ++replacing.count;
    // Past the inserted text, so a replacement that contains the pattern is not matched again: "a"
    // to "aa" at 5 resumes at 7.
    replacing.from = replacing.start + static_cast<EditBuffer::Position>(with.size());
    replacing.lastEnd = replacing.from;
}

void EditorWindow::AnswerReplace(unsigned char c) {
    switch (c) {
        case 'y':
        case ' ':
            ReplaceMatch();
            NextReplace();
            break;
        case 'n':
        case backspace:
        case rubout:
            replacing.from = replacing.end;
            replacing.lastEnd = replacing.end;
            NextReplace();
            break;
        case '!':
            // NextReplace ends the loop by clearing `active`, when no match is left or the search
            // gives up.
            while (replacing.active) {
                ReplaceMatch();
                NextReplace();
            }
            break;
        case 'q':
        case controlG:
        case carriageReturn:
        case escape:
            EndReplace();
            break;
        default:
            // Ending first drops the selection, so the typed character does not replace the match
            // still on offer.
            EndReplace();
            TypeCharacter(c);
            break;
    }
    // Replacements edit the buffer without passing through Execute, so the title's mark and the
    // position are refreshed here.
    ShowName(false);
    ShowPosition();
}

void EditorWindow::EndReplace() {
    replacing.active = false;
    record->Log().Seal();
    editor->Select(editor->Caret());
    editor->ScrollToCaret(0);
    Say("replaced " + std::to_string(replacing.count));
}
