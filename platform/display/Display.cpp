// The choice of display backend at start-up (CORVEX_DISPLAY) and the one
// backend in use.
#include "display/Display.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "display/HeadlessDisplay.h"
#include "display/x11/X11Display.h"
#include "entry/Startup.h"
#include "kernel/Clock.h"
#include "kernel/Notes.h"
#include "user/User.h"

namespace platform {

namespace {

// The one owner of the display in use. Being a local static, it is made on the first call, so it
// exists however early another file's start-up code asks for it.
std::unique_ptr<Display>& Current() {
    static std::unique_ptr<Display> display;
    return display;
}

[[noreturn]] void Refuse(const std::string& message) {
    PlatformNote(message);
    std::exit(exitScriptError);
}

// Reads the whole script, refusing one beyond the bounds as soon as it is
// seen to be (a device such as /dev/zero never ends).
std::string ReadScript(std::FILE* in, const std::string& shownName) {
    // The text is gathered in chunks of up to 64 KB, with both bounds tested on each chunk, so an
    // endless input is given up after a bounded amount of memory.
    std::string source;
    char buffer[65536];
    std::size_t n;
    std::size_t lineStart = 0;
    int lines = 1;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
        if (source.size() + n > mostScriptBytes) {
            Refuse("script " + shownName + ": larger than " + std::to_string(mostScriptBytes) +
                   " bytes");
        }
        source.append(buffer, n);
        for (std::size_t at = source.size() - n; at < source.size(); ++at) {
            if (source[at] == '\n') {
                // The next line begins just after the newline. A newline at index 9 puts lineStart
                // at 10, and the open line's length is counted from there.
                lineStart = at + 1;
                ++lines;
            }
        }
        if (source.size() - lineStart > mostScriptLineBytes) {
            Refuse("script " + shownName + ": line " + std::to_string(lines) + ": longer than " +
                   std::to_string(mostScriptLineBytes) + " bytes");
        }
    }
    return source;
}

std::unique_ptr<Display> StartHeadless() {
    // Set before the script is read, so the headless run has virtual time from its start.
    UseVirtualClock(true);
    const char* shot = std::getenv("CORVEX_SCREENSHOT");
    std::string screenshot = (shot && *shot) ? shot : "corvex-screen.png";
    const char* scriptName = std::getenv("CORVEX_SCRIPT");
    if (scriptName == nullptr || *scriptName == '\0') {
        return std::make_unique<HeadlessDisplay>(std::vector<ScriptCommand>(), false, screenshot);
    }
    const std::string shownName = PrintableText(scriptName);
    // A script name of "-" reads standard input, which is not opened here and so is not closed
    // below either.
    bool fromStdin = std::strcmp(scriptName, "-") == 0;
    std::FILE* in = fromStdin ? stdin : std::fopen(scriptName, "rb");
    if (in == nullptr) {
        Refuse("cannot read the script '" + shownName + "'");
    }
    HeadlessScript script;
    bool parsed = false;
    {
        const std::string source = ReadScript(in, shownName);
        bool failed = std::ferror(in) != 0;
        if (!fromStdin) {
            std::fclose(in);
        }
        if (failed) {
            Refuse("cannot read the script '" + shownName + "'");
        }
        // The screen's size goes to the parser with the text, so the user side must already know
        // it when the display is started.
        parsed = script.Parse(source, user::ScreenWidth(), user::ScreenHeight());
    }
    if (!parsed) {
        Refuse("script " + shownName + ": " + PrintableText(script.Error()));
    }
    // The commands are taken out of the parser, which ends with this function; the display owns
    // them from here on.
    return std::make_unique<HeadlessDisplay>(script.TakeCommands(), true, screenshot);
}

}  // namespace

// Null until SetCurrentDisplay has been called. The pointer is borrowed, and ends with the display
// when another one is set.
Display* CurrentDisplay() {
    return Current().get();
}

// Takes ownership; a display set earlier is destroyed by the assignment.
void SetCurrentDisplay(std::unique_ptr<Display> display) {
    Current() = std::move(display);
}

}  // namespace platform

void StartDisplay() {
    const char* choice = std::getenv("CORVEX_DISPLAY");
    std::string name = choice ? choice : "";
    bool x11 = false;
    if (name.empty()) {
        const char* host = std::getenv("DISPLAY");
        x11 = host != nullptr && *host != '\0';
    } else if (name == "x11" || name.rfind("x11:", 0) == 0) {
        x11 = true;
    } else if (name != "headless") {
        platform::Refuse("CORVEX_DISPLAY '" + name + "' is not headless, x11 or x11:NAME");
    }
    if (x11) {
        std::string error;
        // The server's name starts after the 4 characters of "x11:". With plain "x11", or with no
        // setting at all, it stays empty.
        std::string server = name.size() > 4 ? name.substr(4) : "";
        if (auto live = platform::X11Display::Open(server, &error)) {
            UseVirtualClock(false);
            platform::SetCurrentDisplay(std::move(live));
            return;
        }
        // A non-empty name at this point can only be an x11 setting, so the fallback below is left
        // to runs that came here through DISPLAY.
        if (!name.empty()) {
            platform::Refuse(error);  // asked for by name: a headless run would mislead
        }
        std::fprintf(stderr, "corvex: %s; running headless\n", error.c_str());
    }
    platform::SetCurrentDisplay(platform::StartHeadless());
}
