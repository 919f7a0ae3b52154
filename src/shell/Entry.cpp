// WinMain, the Windows task entry shared by both programs.
#include "shell/Entry.h"

#include <cstring>

#include "winkernel.h"

INT WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, INT showCommand) {
    SetEntryValues(instance, previousInstance, commandLine, showCommand);
    EnlargeMessageQueue();
    std::vector<char*> table = BuildArgumentTable(instance, commandLine);
    char* moduleName = table[0];
    const auto argc = static_cast<std::int16_t>(table.size());
    // One null entry past the end, as C programs expect, though argc bounds
    // every use.
    char** argv = new char*[table.size() + 1];
    std::memcpy(argv, table.data(), table.size() * sizeof(char*));
    argv[table.size()] = nullptr;
    program::main(argc, argv);
    // Nothing reads the vector once main has returned.
    delete[] moduleName;
    delete[] argv;
    return 0;
}
