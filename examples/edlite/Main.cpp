// The edlite program: one editor window per file named on the command line,
// or the welcome text when none is named.
#include <string>

#include "WindowManager.h"
#include "core/Desktop.h"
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
        manager->Open(WelcomeFile().c_str());
    } else {
        for (std::int16_t i = 1; i < argc; ++i) {
            manager->Open(argv[i]);
        }
    }
    manager->Run();
    delete manager;
    delete desktop;
    return 0;
}
