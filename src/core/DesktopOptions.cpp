// The standard options table, option parsing with its fatal messages, and the
// rules that find the program's resource name and defaults file.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/Desktop.h"
#include "core/OptionEntry.h"
#include "core/PropertyStore.h"
#include "dos.h"

// Turns command-line options into PropertyStore definitions and finds the resource name and the
// path of the defaults file. ParseOptions compares the arguments with a table such as this one,
// defines properties from the matches and removes what it used from argv; incomplete options end
// the program through FailCommandLine. Desktop::FindResourceName reads -name from argv as well, so
// it has to run before ParseOptions takes that option out. A row with a null name ends a table.
const OptionEntry standardOptions[] = {
    {"-background", "*background", ValueNext, nullptr},
    {"-bg", "*background", ValueNext, nullptr},
    {"-display", "display", ValueNext, nullptr},
    {"-fg", "*foreground", ValueNext, nullptr},
    {"-fn", "*font", ValueNext, nullptr},
    {"-font", "*font", ValueNext, nullptr},
    {"-foreground", "*foreground", ValueNext, nullptr},
    {"-geometry", ".geometry", ValueNext, nullptr},
    {"-iconic", ".iconic", FixedValue, "on"},
    {"-name", ".name", ValueNext, nullptr},
    {"-reverse", "*reverseVideo", FixedValue, "on"},
    {"-rv", "*reverseVideo", FixedValue, "on"},
    {"-title", ".title", ValueNext, nullptr},
    {"-xrm", nullptr, PropertyNext, nullptr},
    {nullptr, nullptr, 0, nullptr},
};

namespace {

int commandLineFailureCode = 1;

}  // namespace

void SetCommandLineFailureCode(int code) {
    commandLineFailureCode = code;
}

// Does not return, and ParseOptions relies on that: after a missing ':' it would go on with a null
// pointer. The message is written in pieces and not used as a printf format, so a % inside the
// argument is printed as typed; only the first %s is replaced.
void FailCommandLine(const char* message, const char* argument) {
    // Buffered normal output goes out first, so that it precedes the error text when both reach
    // the same terminal.
    std::fflush(stdout);
    const char* mark = std::strstr(message, "%s");
    if (mark != nullptr) {
        std::fwrite(message, 1, static_cast<std::size_t>(mark - message), stderr);
        std::fputs(argument != nullptr ? argument : "", stderr);
        std::fputs(mark + 2, stderr);
    } else {
        std::fputs(message, stderr);
    }
    std::fputc('\n', stderr);
    std::fflush(stderr);
    std::exit(commandLineFailureCode);
}

// One pass defines the properties and collects the unclaimed arguments in kept; argv is rewritten
// only afterwards. With the standard table, "prog -bg red file.txt" defines *background as red,
// leaves "prog file.txt" and takes argc from 4 to 2.
void ParseOptions(const OptionEntry* table, std::int16_t& argc, char** argv, bool standard) {
    if (table == nullptr || argv == nullptr || argc < 2) {
        return;
    }
    PropertyStore& store = PropertyStore::Instance();
    std::vector<char*> kept;
    bool dropped = false;
    for (std::int32_t i = 1; i < argc; ++i) {
        char* argument = argv[i];
        bool taken = false;
        // The search goes on after a match, so several rows can act on one argument, and a row
        // that takes a value moves i forward each time.
        for (const OptionEntry* row = table; row->name != nullptr; ++row) {
            if (std::strcmp(argument, row->name) == 0) {
                taken = true;
                switch (row->style) {
                    case PropertyNext: {
                        if (i + 1 >= argc) {
                            FailCommandLine("missing property after '%s'", argument);
                        }
                        char* definition = argv[++i];
                        char* colon = std::strchr(definition, ':');
                        if (colon == nullptr) {
                            FailCommandLine("missing ':' in '%s'", definition);
                        }
                        // The path is cut off in a copy, so that argv keeps what was typed.
                        const std::string path(definition, colon);
                        store.DefineOption(path.c_str(), colon + 1);
                        break;
                    }
                    case ValueNext:
                        if (i + 1 >= argc) {
                            FailCommandLine("missing value after '%s'", argument);
                        }
                        store.DefineOption(row->path, argv[++i]);
                        break;
                    case FixedValue:
                        store.DefineOption(row->path, row->value);
                        break;
                    case ArgumentIsValue:
                        store.DefineOption(row->path, argument);
                        break;
                    case ValueAttached:
                        FailCommandLine("missing value in '%s'", argument);
                    default:
                        break;  // recognised, and nothing is defined
                }
            } else if (row->style == ValueAttached &&
                       std::strncmp(argument, row->name, std::strlen(row->name)) == 0) {
                taken = true;
                // With a ValueAttached row named -w, the argument -w80 defines the value 80. A
                // bare -w equals the name, so it goes to the switch above and ends in the
                // missing-value message.
                store.DefineOption(row->path, argument + std::strlen(row->name));
            }
        }
        if (!taken && standard && argument[0] == '=') {
            taken = true;
            store.DefineOption(".geometry", argument);
        }
        if (taken) {
            dropped = true;
        } else {
            kept.push_back(argument);
        }
    }
    if (!dropped) {
        return;
    }
    for (std::size_t k = 0; k < kept.size(); ++k) {
        argv[k + 1] = kept[k];
    }
    argc = static_cast<std::int16_t>(kept.size() + 1);
    // At least one argument was dropped on this path, so the new argc is below the old one and the
    // closing null lands inside the array.
    argv[argc] = nullptr;
}

const char* Desktop::FindResourceName(std::int16_t argc, char** argv) {
    const char* name = nullptr;
    // Stopping one short of the end guarantees that argv[i + 1] exists. The last -name with a
    // value wins.
    for (std::int32_t i = 1; argv != nullptr && i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-name") == 0) {
            name = argv[i + 1];
        }
    }
    if (name != nullptr) {
        return name;
    }
    name = _dos_getenv("RESOURCE_NAME");
    if (name != nullptr) {
        return name;
    }
    if (argc <= 0 || argv == nullptr || argv[0] == nullptr) {
        return nullptr;
    }
    char* slash = std::strrchr(argv[0], '\\');
    if (slash == nullptr) {
        return argv[0];
    }
    char* base = slash + 1;
    // The test keeps base + 1 inside the string when the path ends in a backslash. Searching from
    // the second character spares a leading dot. The cut is made in argv[0] itself:
    // C:\APPS\demo.v2.exe is shortened to C:\APPS\demo, and the result, demo, points into it.
    if (base[0] != '\0') {
        char* dot = std::strchr(base + 1, '.');
        if (dot != nullptr) {
            *dot = '\0';
        }
    }
    return base;
}

const char* Desktop::DefaultsFileName() {
    const char* environment = _dos_getenv("QKENVIRONMENT");
    if (environment != nullptr) {
        return environment;
    }
    const char* home = _dos_getenv("HOME");
    if (home == nullptr) {
        return nullptr;
    }
    // Kept for the run, as the environment's own texts are.
    static std::string fileName;
    // With HOME set to C:\ME this gives C:\ME\defaults.qk. A later call assigns the string again,
    // so a pointer from an earlier call must not be relied on after it.
    fileName = std::string(home) + "\\defaults.qk";
    return fileName.c_str();
}
