// The edlite program: one editor window per file named on the command line,
// or the welcome text when none is named.
#include <cstring>
#include <string>

#include "EditorWindow.h"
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
    bool named = false;
    for (std::int16_t i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-encoding") == 0 && i + 1 < argc) {
            const EditorWindow::Encoding encoding = EditorWindow::EncodingNamed(argv[i + 1]);
            if (encoding == EditorWindow::Encoding::Detected) {
                Diagnostic("unknown encoding %s: utf-8 or cp1252\n", argv[i + 1]);
            }
            EditorWindow::SetOpeningEncoding(encoding);
            ++i;
            continue;
        }
        named = true;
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
    if (!named && !manager->Open(WelcomeFile().c_str())) {
        Diagnostic("too many windows: %s is not opened\n", WelcomeFile().c_str());
    }
    manager->Run();
    delete manager;
    delete desktop;
    return 0;
}
