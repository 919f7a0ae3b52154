// The program entry: WinMain keeps the four start-up values, enlarges the
// message queue, builds the argument vector and calls the program's main.
// Both programs share it; each defines only program::main.
#ifndef CORVEX_SHELL_ENTRY_H
#define CORVEX_SHELL_ENTRY_H

#include <cstdint>
#include <vector>

#include "wintypes.h"

namespace program {
// The program's own main, called once by WinMain; its result is ignored.
// argv holds argc pointers (followed by a null one): argv[0] is the module's
// file name in DOS form, the rest the command-line words unchanged.
std::int16_t main(std::int16_t argc, char** argv);
}  // namespace program

// The start-up values WinMain was given, for the parts that need them (class
// registration, display set-up). Null handles and a null command line until
// WinMain runs.
HINSTANCE EntryInstance();
HINSTANCE EntryPreviousInstance();
LPSTR EntryCommandLine();
INT EntryShowCommand();  // stored only
void SetEntryValues(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine,
                    INT showCommand);

// The message-queue size to ask for first, the step down after a refusal, and
// the last size tried.
constexpr INT queueSizeWanted = 100;
constexpr INT queueSizeStep = 5;
constexpr INT queueSizeLeast = 5;

// Asks for a queue of 100 messages, then 5 fewer after each refusal, down to
// 5. Returns the size obtained, or 0 when even 5 was refused (the task then
// keeps the queue it has).
INT EnlargeMessageQueue();

// Splits line in place into words separated by blanks and appends them to
// words: a zero is written over the blank that ends each word, runs of blanks
// give no empty word, and tabs and quotes are ordinary characters. A null
// line adds nothing.
void SplitCommandLine(char* line, std::vector<char*>& words);

// The most entries the argument table takes: argc is a 16-bit count.
constexpr std::int32_t argumentsMost = 32767;

// The argument table: entry 0 a heap copy of the module's file name (at most
// 127 characters; delete[] it when done), then the words. When the platform
// has the host's words they are taken unchanged (copied, living until the
// process ends), so an argument with blanks stays one; otherwise commandLine is split
// in place. Words beyond argumentsMost entries are dropped.
std::vector<char*> BuildArgumentTable(HINSTANCE instance, char* commandLine);

#endif
