// The choice of display backend at start-up (CORVEX_DISPLAY): headless or
// X11, made once by the entry before WinMain.
#include "display/Backends.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "display/HeadlessDisplay.h"
#include "display/x11/X11Display.h"
#include "kernel/Clock.h"
#include "kernel/Notes.h"
#include "user/Display.h"
#include "user/User.h"
#include "utf8.h"
#include "winkernel.h"

namespace platform {

namespace {

// Does not return, so the callers go on without an error path of their own; the note is given
// before the process exits.
[[noreturn]] void Refuse(const std::string& message) {
    PlatformNote(message);
    std::exit(exitScriptError);
}

// Reads the whole script, refusing one beyond the bounds as soon as it is
// seen to be (a device such as /dev/zero never ends).
std::string ReadScript(std::FILE* in, const std::string& shownName) {
    std::string source;
    char buffer[65536];
    std::size_t n;
    std::size_t lineStart = 0;
    int lines = 1;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
        // Tested before the append, so the text never grows past the bound, and a script of
        // exactly mostScriptBytes still passes.
        if (source.size() + n > mostScriptBytes) {
            Refuse("script " + shownName + ": larger than " + std::to_string(mostScriptBytes) +
                   " bytes");
        }
        source.append(buffer, n);
        // Only the bytes just appended are scanned, but lineStart is an index into the whole text,
        // so a line that runs across two chunks keeps its true start.
        for (std::size_t at = source.size() - n; at < source.size(); ++at) {
            if (source[at] == '\n') {
                lineStart = at + 1;
                ++lines;
            }
        }
        // Measures the line still open at the end of the chunk: with 70000 bytes read and
        // lineStart at 100, it is 69900 bytes long so far.
        if (source.size() - lineStart > mostScriptLineBytes) {
            Refuse("script " + shownName + ": line " + std::to_string(lines) + ": longer than " +
                   std::to_string(mostScriptLineBytes) + " bytes");
        }
    }
    return source;
}

std::unique_ptr<Display> StartHeadless() {
    UseVirtualClock(true);
    const char* shot = std::getenv("CORVEX_SCREENSHOT");
    std::string screenshot = (shot && *shot) ? shot : "corvex-screen.png";
    const char* scriptName = std::getenv("CORVEX_SCRIPT");
    if (scriptName == nullptr || *scriptName == '\0') {
        // Without a script the display is told so by the false, and the program's first wait
        // writes the screenshot and ends the run. An empty variable counts as unset, here and for
        // the screenshot.
        return std::make_unique<HeadlessDisplay>(std::vector<ScriptCommand>(), false, screenshot);
    }
    // The printable form is for messages only; the file is opened by the name as it was given.
    const std::string shownName = utf8::Printable(scriptName);
    bool fromStdin = std::strcmp(scriptName, "-") == 0;
    std::FILE* in = fromStdin ? stdin : std::fopen(scriptName, "rb");
    if (in == nullptr) {
        Refuse("cannot read the script '" + shownName + "'");
    }
    HeadlessScript script;
    bool parsed = false;
    {
        // The block frees the script's text before the display is built; only the parsed commands
        // and the error live on.
        const std::string source = ReadScript(in, shownName);
        // ReadScript stops alike at the end of the file and at a read error, so the stream's error
        // flag tells them apart. It must be asked before fclose, after which the stream may not be
        // used.
        bool failed = std::ferror(in) != 0;
        if (!fromStdin) {
            std::fclose(in);
        }
        if (failed) {
            Refuse("cannot read the script '" + shownName + "'");
        }
        parsed = script.Parse(source, user::ScreenWidth(), user::ScreenHeight());
    }
    if (!parsed) {
        Refuse("script " + shownName + ": " + utf8::Printable(script.Error()));
    }
    return std::make_unique<HeadlessDisplay>(script.TakeCommands(), true, screenshot);
}

// The display named by the program's -display option (the toolkit's
// standard option, which only the platform reads); empty without one.
std::string DisplayOption() {
    std::string name;
    // The bound i + 1 keeps a last argument of -display, with no name after it, from being read
    // past the end. The loop runs on after a match, so the last -display given wins.
    for (INT i = 1; i + 1 < CorvexArgumentCount(); ++i) {
        if (std::strcmp(CorvexArgument(i), "-display") == 0) {
            name = CorvexArgument(i + 1);
        }
    }
    return name;
}

// Where a headless run's picture goes, for the note of a fallback.
std::string HeadlessDestination() {
    const char* script = std::getenv("CORVEX_SCRIPT");
    if (script != nullptr && *script != '\0') {
        return std::string("driven by the script ") +
               (std::strcmp(script, "-") == 0 ? "on standard input" : script);
    }
    const char* shot = std::getenv("CORVEX_SCREENSHOT");
    return std::string("the screen goes to ") + ((shot && *shot) ? shot : "corvex-screen.png");
}

}  // namespace

// Works from its arguments alone and reads no environment, so each case can be tried by itself. An
// explicit setting outranks the option, and the option outranks DISPLAY.
DisplayChoice ChooseDisplay(const std::string& setting, bool hostDisplaySet,
                            const std::string& displayOption) {
    DisplayChoice choice;
    choice.named = !setting.empty() || !displayOption.empty();
    if (setting.empty()) {
        choice.server = displayOption;
        choice.x11 = !displayOption.empty() || hostDisplaySet;
    } else if (setting == "x11" || setting.rfind("x11:", 0) == 0) {
        choice.x11 = true;
        // The prefix "x11:" is 4 characters, so "x11::1" gives the server ":1", while "x11" and
        // "x11:" both leave it to the -display option.
        choice.server = setting.size() > 4 ? setting.substr(4) : displayOption;
    } else if (setting == "x11-desktop" || setting.rfind("x11-desktop:", 0) == 0) {
        choice.x11 = true;
        choice.desktop = true;
        choice.server = setting.size() > 12 ? setting.substr(12) : displayOption;
    } else if (setting != "headless") {
        // Only the refusal is recorded; StartDisplay looks at it before anything else in the
        // choice and ends the run.
        choice.refused = "CORVEX_DISPLAY '" + utf8::Printable(setting) +
                         "' is not headless, x11, x11:NAME, x11-desktop or x11-desktop:NAME";
    }
    return choice;
}

void StartDisplay() {
    const char* setting = std::getenv("CORVEX_DISPLAY");
    const char* host = std::getenv("DISPLAY");
    const DisplayChoice choice =
        ChooseDisplay(setting ? setting : "", host != nullptr && *host != '\0', DisplayOption());
    if (!choice.refused.empty()) {
        Refuse(choice.refused);
    }
    if (choice.x11) {
        const auto mode = choice.desktop ? X11Display::Mode::Desktop : X11Display::Mode::OwnWindows;
        std::string error;
        if (auto live = X11Display::Open(choice.server, &error, mode)) {
            // The headless start turns the virtual clock on; a live display runs in real time, so
            // it is turned off before the display is put in use.
            UseVirtualClock(false);
            SetCurrentDisplay(std::move(live));
            return;
        }
        if (choice.named) {
            Refuse(error);  // asked for by name: a headless run would mislead
        }
        std::fprintf(stderr, "corvex: %s; running headless, %s\n", error.c_str(),
                     HeadlessDestination().c_str());
    }
    // Reached when headless was chosen, and also when an X server that nobody named did not
    // answer.
    SetCurrentDisplay(StartHeadless());
}

}  // namespace platform
