// The start-up values and the argument table of the entry, apart from
// WinMain so that parts reading them link without a program main.
#include <cstring>
#include <memory>

#include "shell/Entry.h"
#include "winkernel.h"

namespace {

// Keeps the start-up values for the rest of the run and turns the command line into a table of
// words. SetEntryValues must run before the getters give anything but null or zero. The table's
// pointers have three kinds of owner: entry 0 belongs to the caller, host words to hostWordCopies,
// and split words lie inside the command line itself.
constexpr INT moduleNameBuffer = 128;

HINSTANCE entryInstance;
HINSTANCE entryPreviousInstance;
LPSTR entryCommandLine = nullptr;
INT entryShowCommand = 0;

// The copies of the host's words live for the run, as the command line does.
std::vector<std::unique_ptr<char[]>> hostWordCopies;

char* HeapCopy(const char* text) {
    const std::size_t length = std::strlen(text);
    char* copy = new char[length + 1];
    std::memcpy(copy, text, length + 1);
    return copy;
}

}  // namespace

HINSTANCE EntryInstance() {
    return entryInstance;
}

HINSTANCE EntryPreviousInstance() {
    return entryPreviousInstance;
}

LPSTR EntryCommandLine() {
    return entryCommandLine;
}

INT EntryShowCommand() {
    return entryShowCommand;
}

void SetEntryValues(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine,
                    INT showCommand) {
    entryInstance = instance;
    entryPreviousInstance = previousInstance;
    entryCommandLine = commandLine;
    entryShowCommand = showCommand;
}

INT EnlargeMessageQueue() {
    // At most 20 sizes are tried, 100, 95 and so on down to 5. On 16-bit Windows a new queue
    // discards the messages in the old one, so this belongs before any window is created.
    for (INT size = queueSizeWanted; size >= queueSizeLeast;
         size = static_cast<INT>(size - queueSizeStep)) {
        if (SetMessageQueue(size) != 0) {
            return size;
        }
    }
    return 0;
}

void SplitCommandLine(char* line, std::vector<char*>& words) {
    if (line == nullptr) {
        return;
    }
    char* p = line;
    for (;;) {
        while (*p == ' ') {
            ++p;
        }
        if (*p == '\0') {
            return;
        }
        // The word is recorded by address, not copied, so the line must outlive the table. For "a
        // b" the words are "a" and "b": the first blank becomes the terminator and the second is
        // skipped on the next round.
        words.push_back(p);
        while (*p != ' ' && *p != '\0') {
            ++p;
        }
        if (*p == '\0') {
            return;
        }
        *p++ = '\0';
    }
}

std::vector<char*> BuildArgumentTable(HINSTANCE instance, char* commandLine) {
    char moduleName[moduleNameBuffer];
    moduleName[0] = '\0';
    if (GetModuleFileName(instance, moduleName, moduleNameBuffer) <= 0) {
        moduleName[0] = '\0';
    }
    // The last byte is forced to zero so that HeapCopy's strlen stops inside the buffer even when
    // a long name filled it.
    moduleName[moduleNameBuffer - 1] = '\0';
    std::vector<char*> table;
    table.push_back(HeapCopy(moduleName));
    const INT hostWords = CorvexArgumentCount();
    if (hostWords > 0) {
        // Index 0 is skipped because the module name already holds that place: a count of 3 adds
        // words 1 and 2, making three entries.
        for (INT i = 1; i < hostWords && table.size() < argumentsMost; ++i) {
            const char* word = CorvexArgument(i);
            hostWordCopies.emplace_back(HeapCopy(word != nullptr ? word : ""));
            // The table keeps the address of the character array, which stays put when
            // hostWordCopies grows, since only the unique_ptr objects move.
            table.push_back(hostWordCopies.back().get());
        }
        return table;
    }
    SplitCommandLine(commandLine, table);
    if (table.size() > static_cast<std::size_t>(argumentsMost)) {
        table.resize(static_cast<std::size_t>(argumentsMost));
    }
    return table;
}
