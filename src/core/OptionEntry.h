// OptionEntry: one row of a table of command-line options, saying which
// property an option defines and where its value comes from; and the
// toolkit's standard table that every Desktop reads.
#ifndef CORVEX_CORE_OPTIONENTRY_H
#define CORVEX_CORE_OPTIONENTRY_H

#include <cstdint>

// How the value of an option is found.
enum OptionStyle : std::int16_t {
    PropertyNext = 0,     // the next argument is "path:value"; the row's path plays no part
    ValueNext = 1,        // the next argument is the value
    FixedValue = 2,       // the row's own value is used
    ArgumentIsValue = 3,  // the argument itself is the value
    ValueAttached = 4,    // the value follows the option name inside the same argument
};

// A table ends with a row whose name is null.
struct OptionEntry {
    const char* name;    // the option as typed, "-fg"
    const char* path;    // the property path it defines
    std::int16_t style;  // OptionStyle
    const char* value;   // the fixed value of a FixedValue row
};

// "-background", "-bg", "-display", "-fg", "-fn", "-font", "-foreground",
// "-geometry", "-iconic", "-name", "-reverse", "-rv", "-title" and "-xrm".
extern const OptionEntry standardOptions[];

// Takes the options of table out of argv[1] to argv[argc - 1], defining each
// with PropertyStore::DefineOption. Every row is compared with every
// argument, so several rows may apply to one. Arguments no row takes stay in
// their order from argv[1] on; when any were taken argc is lowered and
// argv[argc] set to null (argv has room for argc + 1 pointers). With
// standard set, an argument no row takes that begins with '=' is taken as
// ".geometry", '=' included, so that the geometry reader accepts it. A
// missing value or colon ends the process with exit code 1 after one line
// on the standard error stream. A null table takes nothing.
void ParseOptions(const OptionEntry* table, std::int16_t& argc, char** argv, bool standard);

// Ends the process as a command-line error does: standard output flushed,
// message with argument in place of its %s and a line end on the standard
// error stream, exit code 1.
[[noreturn]] void FailCommandLine(const char* message, const char* argument);
// The exit code FailCommandLine ends the process with: 1 unless a program
// that gives 1 another meaning (a chooser's "cancelled") sets another.
void SetCommandLineFailureCode(int code);

#endif
