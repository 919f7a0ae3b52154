// The host's main: it starts the platform and hands the program's words to
// WinMain, as the Windows task start-up would.
#include <string>
#include <vector>

#include "display/Backends.h"
#include "dos/Dos.h"
#include "kernel/Kernel.h"
#include "winkernel.h"
#include "winuser.h"

namespace {

// The Windows command line: the words after the program's name joined by
// single blanks. WinMain splits it in place and keeps pointers into it, so it
// lives as long as the process.
char* CommandLine(int argc, char** argv) {
    static std::vector<char> text;
    text.clear();
    for (int i = 1; i < argc; ++i) {
        if (i > 1) {
            text.push_back(' ');
        }
        for (const char* c = argv[i]; c != nullptr && *c != '\0'; ++c) {
            text.push_back(*c);
        }
    }
    text.push_back('\0');
    return text.data();
}

}  // namespace

int main(int argc, char** argv) {
    StartKernel(argc, argv);
    StartDos();
    platform::StartDisplay();  // headless or X11, by CORVEX_DISPLAY
    INT result = WinMain(ProgramInstance(), HINSTANCE(), CommandLine(argc, argv), SW_SHOWNORMAL);
    return result;
}
