// A program with its own WinMain, so the test can see what the host entry
// hands over: it prints the start-up values, the command line and the host
// words, and returns the number its first word spells.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "winkernel.h"

INT WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, INT showCommand) {
    std::printf("instance %s\n", instance ? "set" : "null");
    std::printf("previous %s\n", previousInstance ? "set" : "null");
    std::printf("show %d\n", showCommand);
    char module[128];
    std::printf("module %s\n",
                GetModuleFileName(instance, module, sizeof module) > 0 ? module : "");
    std::printf("line [%s]\n", commandLine);
    for (INT i = 0; i < CorvexArgumentCount(); ++i) {
        std::printf("word [%s]\n", i == 0 ? "program" : CorvexArgument(i));
    }
    // The toolkit splits the line in place; it must be writable.
    if (std::strtok(commandLine, " ") == nullptr) {
        return 0;
    }
    return static_cast<INT>(std::atoi(CorvexArgument(1)));
}
