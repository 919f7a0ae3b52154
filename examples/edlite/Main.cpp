// The edlite program: one editor window per file named on the command line,
// or the welcome text when none is named.
#include <string>

#include "WindowManager.h"
#include "core/Desktop.h"
#include "core/Diagnostics.h"
#include "dos.h"
#include "shell/Entry.h"

namespace {

// The welcome text shipped in the data directory, which explains the keys.
std::string WelcomeFile() {
    std::string directory = _dos_datadir();
    if (!directory.empty() && directory.back() != '\\' && directory.back() != '/') {
        directory += '\\';
    }
    return directory + "welcome.txt";
}

}  // namespace

std::int16_t program::main(std::int16_t argc, char** argv) {
    auto* desktop = new Desktop("edlite", argc, argv);
    auto* manager = new WindowManager(desktop);
    if (argc <= 1) {
        if (!manager->Open(WelcomeFile().c_str())) {
            Diagnostic("too many windows: %s is not opened\n", WelcomeFile().c_str());
        }
    } else {
        for (std::int16_t i = 1; i < argc; ++i) {
            if (!manager->Open(argv[i])) {
                // The rest would meet the same end.
                const int rest = argc - 1 - i;
                if (rest == 0) {
                    Diagnostic("too many windows: %s is not opened\n", argv[i]);
                } else {
                    Diagnostic("too many windows: %s and the %d after it are not opened\n", argv[i],
                               rest);
                }
                break;
            }
        }
    }
    manager->Run();
    delete manager;
    delete desktop;
    return 0;
}
