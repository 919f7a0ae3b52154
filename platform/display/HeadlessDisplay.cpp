// Running the script: one command (or one step of it) each time the program
// waits, the virtual clock moved by waits and polls, and the outputs written
// whole or not at all.
#include "display/HeadlessDisplay.h"

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "gdi/Framebuffer.h"
#include "kernel/Clock.h"
#include "kernel/Notes.h"
#include "user/User.h"
#include "utf8.h"
#include "winuser.h"

namespace platform {

namespace {

constexpr int dragSteps = 8;  // a drag's pointer moves, so that it is seen to travel

// Compares times across the wrap of the 32-bit millisecond count. For a = 0xFFFFFFFB and b = 5 the
// difference is -10, so a is before b, where a plain a < b would say otherwise. It holds while the
// two are less than 2^31 ms apart, about 24 days.
bool Before(DWORD a, DWORD b) {
    return static_cast<std::int32_t>(a - b) < 0;
}

// The modifiers go down before the key and come up after it in reverse order, so that the program
// sees them held at both the key's press and its release.
void Stroke(const KeyStroke& k, bool down) {
    if (down) {
        if (k.control) {
            user::InjectKey(VK_CONTROL, true);
        }
        if (k.shift) {
            user::InjectKey(VK_SHIFT, true);
        }
        if (k.alt) {
            user::InjectKey(VK_MENU, true);
        }
        user::InjectKey(k.virtualKey, true, k.character);
    } else {
        user::InjectKey(k.virtualKey, false, k.character);
        if (k.alt) {
            user::InjectKey(VK_MENU, false);
        }
        if (k.shift) {
            user::InjectKey(VK_SHIFT, false);
        }
        if (k.control) {
            user::InjectKey(VK_CONTROL, false);
        }
    }
}

// Writes to a file beside the target and renames it, so that a failure leaves
// nothing half-written.
bool WriteWhole(const std::string& path, const std::string& text) {
    // The temporary file stands in the target's own folder, because a rename cannot cross file
    // systems.
    std::string temporary = path + ".corvex-tmp";
    std::FILE* f = std::fopen(temporary.c_str(), "wb");
    if (f == nullptr) {
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // The close may be what writes the last buffered bytes, so its result counts too. It stands
    // first in the test so that the file is closed even after a failed write.
    ok = (std::fclose(f) == 0) && ok;
    if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
    }
    if (!ok) {
        std::remove(temporary.c_str());
    }
    return ok;
}

bool CopyToStdout(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) {
        return false;
    }
    char buffer[65536];
    std::size_t n;
    bool ok = true;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
        // After a failed write the rest of the file is still read but no longer written, and the
        // result stays false.
        ok = ok && std::fwrite(buffer, 1, n, stdout) == n;
    }
    std::fclose(f);
    std::fflush(stdout);
    return ok;
}

}  // namespace

// Moving iterators are used so that the commands' strings are taken over and not copied.
HeadlessDisplay::HeadlessDisplay(std::vector<ScriptCommand> script, bool withScript,
                                 std::string screenshot)
    : commands(std::make_move_iterator(script.begin()), std::make_move_iterator(script.end())),
      hasScript(withScript),
      screenshotPath(std::move(screenshot)) {}

// Starts with no commands at all; the first wait that needs one asks the source. There is no
// screenshot path, as that is used only when there is no script.
HeadlessDisplay::HeadlessDisplay(CommandSource commandSource)
    : source(std::move(commandSource)), hasScript(true) {}

void HeadlessDisplay::Stop(int code, const std::string& message) {
    PlatformNote(message);
    std::exit(code);
}

// Each call does one piece of work and returns, so the program can handle its messages in between.
// The order is a running wait, then the steps left from a click or drag, then the rest of a typed
// text, and only then a new command.
void HeadlessDisplay::WaitForInput(bool blocking) {
    if (!hasScript) {
        if (!WriteFramebufferPng(*user::ScreenPicture(), screenshotPath.c_str())) {
            Stop(exitScriptError,
                 "cannot write the screen to '" + utf8::Printable(screenshotPath) + "'");
        }
        // Flushed first, so that the program's own output comes before the note when both streams
        // go to the same place.
        std::fflush(stdout);
        std::fprintf(stderr, "corvex: screen written to %s\n",
                     utf8::Printable(screenshotPath).c_str());
        std::exit(0);
    }
    DWORD now = NowMilliseconds();
    if (waiting) {
        if (Before(now, waitUntil)) {
            DWORD target = waitUntil;
            if (!blocking) {
                // A program that only polls moves the wait on by 1 ms a call, so it sees time pass
                // gradually and the wait still ends.
                target = now + 1;
            } else {
                DWORD due = 0;
                // At time 1000 with a wait until 1500 and a timer due at 1200, the clock moves by
                // 200 and the call returns; a later call goes on with the wait.
                if (user::NextTimerDue(&due) && Before(now, due) && Before(due, target)) {
                    target = due;  // let the timers fire in order within the wait
                }
            }
            AdvanceVirtualClock(target - now);
            if (!Before(NowMilliseconds(), waitUntil)) {
                waiting = false;
            }
            return;
        }
        waiting = false;
    }
    if (!blocking) {
        // A poll costs a millisecond of virtual time, so that a program that polls until some
        // moment gets there.
        AdvanceVirtualClock(1);
    }
    if (!steps.empty()) {
        // Copied out before the pop, which destroys the step in the queue.
        Step s = steps.front();
        steps.pop_front();
        s();
        return;
    }
    if (typing != nullptr) {
        TypeNext();
        return;
    }
    for (;;) {
        if (next >= commands.size() && source) {
            std::vector<ScriptCommand> more;
            // The source is asked only once the commands at hand have run out. If it declines, or
            // agrees but adds nothing, the test below ends the run.
            if (source(more)) {
                commands.insert(commands.end(), std::make_move_iterator(more.begin()),
                                std::make_move_iterator(more.end()));
            }
        }
        if (next >= commands.size()) {
            Stop(exitScriptEnded, "the script ended while the program was still running");
        }
        const ScriptCommand& c = commands[next++];
        line = c.line;
        Execute(c);
        // Commands that give the program nothing to read run on at once.
        using Kind = ScriptCommand::Kind;
        // A text and an expect after a key are thus run in the one call, with no turn for the
        // program between them, and describe the same screen. Any other kind returns, so that the
        // program can react first.
        if (c.kind != Kind::Screenshot && c.kind != Kind::Windows && c.kind != Kind::Text &&
            c.kind != Kind::Expect && c.kind != Kind::SetSelection &&
            c.kind != Kind::DumpSelection && c.kind != Kind::Bells) {
            return;
        }
    }
}

void HeadlessDisplay::TypeNext() {
    if (typedNext < typing->typed.size()) {
        KeyStroke k;
        // TypedAt also moves typedNext to the start of the following character, which may be more
        // than one byte on.
        KeyForCharacter(typing->TypedAt(typedNext, &typedNext), &k);
        Stroke(k, true);
        Stroke(k, false);
    }
    // Cleared in the same call as the last character, so the next wait goes straight to a new
    // command. An empty text ends here at once, with nothing typed.
    if (typedNext == typing->typed.size()) {
        typing = nullptr;
    }
}

void HeadlessDisplay::WriteOutput(const ScriptCommand& c, const std::string& text) {
    // The newline is added whether or not the text already ends in one.
    std::string dump = text + "\n";
    if (c.file == "-") {
        std::fwrite(dump.data(), 1, dump.size(), stdout);
        std::fflush(stdout);
        return;
    }
    if (!WriteWhole(c.file, dump)) {
        Stop(exitScriptError, "script line " + std::to_string(c.line) + ": cannot write '" +
                                  utf8::Printable(c.file) + "'");
    }
}

void HeadlessDisplay::OfferSelection(Selection which, const std::string& text) {
    // Slot 1 is the primary selection and slot 0 the clipboard; the script's commands use the same
    // numbering. The flag is kept apart from the text, so that an empty text can be held too.
    Held& held = selections[which == Selection::Primary ? 1 : 0];
    held.set = true;
    held.text = text;
}

bool HeadlessDisplay::HostHoldsSelection(Selection which) {
    return selections[which == Selection::Primary ? 1 : 0].set;
}

bool HeadlessDisplay::ReadSelection(Selection which, std::string* text) {
    const Held& held = selections[which == Selection::Primary ? 1 : 0];
    // With nothing held, the caller's text is left untouched.
    if (!held.set) {
        return false;
    }
    *text = held.text;
    return true;
}

void HeadlessDisplay::Execute(const ScriptCommand& c) {
    using Kind = ScriptCommand::Kind;
    switch (c.kind) {
        case Kind::Move:
            user::InjectPointer(c.x1, c.y1);
            break;
        case Kind::Press:
            user::InjectButton(c.button, true);
            break;
        case Kind::Release:
            user::InjectButton(c.button, false);
            break;
        case Kind::Wheel:
            if (c.moveFirst) {
                user::InjectPointer(c.x1, c.y1);
            }
            // The script counts in wheel notches: 2 becomes 240, as WHEEL_DELTA is 120.
            user::InjectWheel(c.x2 * WHEEL_DELTA, false);
            break;
        case Kind::Click: {
            user::InjectPointer(c.x1, c.y1);
            user::InjectButton(c.button, true);
            int b = c.button;
            // The release waits for the next call, so the program has a turn with the button down.
            // The button is copied because the step outlives this reference to the command.
            steps.push_back([b] { user::InjectButton(b, false); });
            break;
        }
        case Kind::Drag: {
            user::InjectPointer(c.x1, c.y1);
            user::InjectButton(c.button, true);
            for (int i = 1; i <= dragSteps; ++i) {
                // Multiplied before dividing, so the last step lands exactly on the end point.
                // From 0 to 10 the moves are 1, 2, 3, 5, 6, 7, 8 and 10; dividing first would stop
                // at 8. With the press and the release, a drag takes ten calls.
                int x = c.x1 + (c.x2 - c.x1) * i / dragSteps;
                int y = c.y1 + (c.y2 - c.y1) * i / dragSteps;
                steps.push_back([x, y] { user::InjectPointer(x, y); });
            }
            int b = c.button;
            steps.push_back([b] { user::InjectButton(b, false); });
            break;
        }
        case Kind::Key:
            Stroke(c.keys[0], true);
            Stroke(c.keys[0], false);
            break;
        case Kind::KeyDown:
            Stroke(c.keys[0], true);
            break;
        case Kind::KeyUp:
            Stroke(c.keys[0], false);
            break;
        case Kind::Type:
            // The pointer into the commands stays good because no more are fetched while typing is
            // set: WaitForInput returns before it gets that far.
            typing = &c;
            typedNext = 0;
            TypeNext();
            break;
        case Kind::Wait:
            if (c.milliseconds > 0) {
                waiting = true;
                // Only the end of the wait is noted here; the clock is moved by the calls that
                // follow. A wait of 0 sets nothing, but still gives the program a turn.
                waitUntil = NowMilliseconds() + static_cast<DWORD>(c.milliseconds);
            }
            break;
        case Kind::Screenshot: {
            std::unique_ptr<Framebuffer> screen = user::ScreenPicture();
            if (c.file == "-") {
                // The picture writer takes a path, so for standard output the picture goes through
                // a temporary file. mkstemp creates it under a name of its own, and the descriptor
                // is closed as only the name is needed.
                char name[] = "/tmp/corvex-shot-XXXXXX";
                int fd = mkstemp(name);
                if (fd >= 0) {
                    close(fd);
                }
                bool ok = fd >= 0 && WriteFramebufferPng(*screen, name) && CopyToStdout(name);
                // Removed before the result is looked at, since Stop ends the process and would
                // leave the file behind.
                std::remove(name);
                if (!ok) {
                    Stop(exitScriptError,
                         "script line " + std::to_string(c.line) + ": cannot write the screen");
                }
            } else if (!WriteFramebufferPng(*screen, c.file.c_str())) {
                Stop(exitScriptError, "script line " + std::to_string(c.line) + ": cannot write '" +
                                          utf8::Printable(c.file) + "'");
            }
            break;
        }
        case Kind::Windows:
            WriteOutput(c, user::WindowTreeJson());
            break;
        case Kind::Text:
            WriteOutput(c, user::ScreenText());
            break;
        case Kind::Close:
            user::RequestClose();
            break;
        case Kind::SetSelection: {
            const Selection which = c.primary ? Selection::Primary : Selection::Clipboard;
            Held& held = selections[c.primary ? 1 : 0];
            held.set = true;
            held.text = c.text;
            // Told only after the new text is in place, so that a read made in answer finds it.
            user::HostTookSelection(which);
            break;
        }
        case Kind::DumpSelection:
            WriteOutput(c, selections[c.primary ? 1 : 0].text);
            break;
        case Kind::Bells:
            // The command's x2 holds the number of bells expected, and the count must match
            // exactly: more bells fail as well as fewer.
            if (bells != c.x2) {
                Stop(exitExpectFailed, "script line " + std::to_string(c.line) + ": expected " +
                                           std::to_string(c.x2) + " bells, rang " +
                                           std::to_string(bells));
            }
            break;
        case Kind::Expect: {
            std::string screen = user::ScreenText();
            // The text may stand anywhere on the screen, and case counts. On failure the whole
            // screen text goes into the message.
            if (screen.find(c.text) == std::string::npos) {
                Stop(exitExpectFailed, "script line " + std::to_string(c.line) + ": expected '" +
                                           utf8::Printable(c.text) +
                                           "' on the screen, which shows:\n" + screen);
            }
            break;
        }
    }
}

}  // namespace platform
