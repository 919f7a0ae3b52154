// The random script writer. Actions are drawn with fixed weights so that a
// seed always gives the same script; pointer positions stay on the screen, as
// the script reader refuses any other.
#include "RandomScript.h"

#include <algorithm>

namespace randominput {

namespace {

// Builds a script as text, one command to a line, in the shared string out. Write draws a number
// below 100 for each action, calls the method whose band it falls in, and lets Finish close the
// script. Random choices go through Below and its one generator, so a draw added or removed
// anywhere changes what follows it for the same seed. HeldButton and HeldKey list what is still
// pressed, and Finish empties both lists before the quit keys.
const char* const namedKeys[] = {
    "Return", "Tab",  "Escape", "BackSpace", "Delete", "Insert", "Home",  "End",
    "Prior",  "Next", "Left",   "Right",     "Up",     "Down",   "space", "Pause",
};

const char* const modifiers[] = {"ctrl+", "shift+", "alt+", "ctrl+shift+", "ctrl+alt+"};

// Printable characters with a key of their own; '#' and blanks included.
const std::string printable =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
    "`~!@#$%^&*()-_=+[]{}\\|;:'\",.<>/?";

const char* const buttons[] = {"left", "middle", "right"};

// More top-level windows than a run of random actions opens (each visit of a
// new name opens one).
constexpr int mostWindows = 64;

const char* const movingKeys[] = {"Left", "Right", "Up", "Down", "Home", "End", "Prior", "Next"};

template <typename T, std::size_t N>
int CountOf(const T (&)[N]) {
    return int(N);
}

}  // namespace

std::string CheckName(const ScriptProfile& profile, int index) {
    return profile.checkFolder + "check-" + std::to_string(index) + ".txt";
}

RandomScript::RandomScript(const ScriptProfile& profileIn, std::uint32_t seed)
    : profile(profileIn), random(seed) {}

// A range of one or less gives 0 without touching the generator, which also keeps the
// distribution's upper bound from falling below its lower one.
int RandomScript::Below(int n) {
    return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(random);
}

bool RandomScript::Chance(int percent) {
    return Below(100) < percent;
}

std::string RandomScript::Point() {
    // Half the points near an edge of the screen, where clipping and
    // off-window positions are decided.
    int x = Below(profile.screenWidth);
    int y = Below(profile.screenHeight);
    // Each axis is moved to a border on its own, so a point can land at one edge or in a corner.
    // On a screen 640 wide the far side gives 636 to 639.
    if (Chance(15)) {
        x = Chance(50) ? Below(4) : profile.screenWidth - 1 - Below(4);
    }
    if (Chance(15)) {
        y = Chance(50) ? Below(4) : profile.screenHeight - 1 - Below(4);
    }
    return std::to_string(x) + " " + std::to_string(y);
}

// Clamping left and top first leaves room for at least one pixel, so the range is not empty. On a
// screen 640 wide, a rectangle from 630 to 700 gives x from 630 to 639, and one wholly off the
// right side gives 639.
std::string RandomScript::PointIn(const Rectangle& r) {
    const int left = std::clamp(r.left, 0, profile.screenWidth - 1);
    const int top = std::clamp(r.top, 0, profile.screenHeight - 1);
    const int right = std::clamp(r.right, left + 1, profile.screenWidth);
    const int bottom = std::clamp(r.bottom, top + 1, profile.screenHeight);
    return std::to_string(left + Below(right - left)) + " " +
           std::to_string(top + Below(bottom - top));
}

std::string RandomScript::Button() {
    // The left button has 70 chances in 100; the other two share the rest evenly.
    return Chance(70) ? "left" : buttons[1 + Below(2)];
}

std::string RandomScript::AnyKey() {
    // Draws again until the key is not one that would end the program early.
    for (;;) {
        std::string key;
        switch (Below(10)) {
            case 0:
            case 1:
            case 2:
                key = std::string(1, printable[Below(int(printable.size()))]);
                if (key == "#") {
                    key = "shift+3";  // a '#' word would start a comment
                }
                break;
            case 3:
            case 4:
                key = namedKeys[Below(int(sizeof namedKeys / sizeof namedKeys[0]))];
                break;
            case 5:
                key = "F" + std::to_string(1 + Below(12));
                break;
            case 6:
                // Latin-1 letters above 159 reach programs as their ANSI codes.
                key = std::string(1, char(160 + Below(96)));
                break;
            default: {
                const std::string modifier =
                    modifiers[Below(int(sizeof modifiers / sizeof modifiers[0]))];
                const std::string base =
                    Chance(60) ? std::string(1, char('a' + Below(26)))
                               : namedKeys[Below(int(sizeof namedKeys / sizeof namedKeys[0]))];
                key = modifier + base;
                break;
            }
        }
        // The whole name is compared, modifier included: with ctrl+g listed, ctrl+shift+g still
        // passes.
        if (std::find(profile.endingKeys.begin(), profile.endingKeys.end(), key) ==
            profile.endingKeys.end()) {
            return key;
        }
    }
}

std::string RandomScript::TypedText() {
    if (!profile.words.empty() && Chance(60)) {
        std::string text;
        for (char c : profile.words[Below(int(profile.words.size()))]) {
            text += c == '\\' ? std::string("\\\\") : std::string(1, c);
        }
        if (Chance(30)) {
            // The added number runs from -10 to 39, so words that take a count also meet zero and
            // negative ones.
            text += " " + std::to_string(Below(50) - 10);
        }
        return text;
    }
    std::string text;
    const int length = Chance(10) ? 100 + Below(300) : 1 + Below(12);
    for (int i = 0; i < length; ++i) {
        // Of 40 draws, four give the special cases, four a blank and the other 32 a printable
        // character.
        const int pick = Below(40);
        if (pick == 0) {
            text += "\\n";
        } else if (pick == 1) {
            text += "\\t";
        } else if (pick == 2) {
            text += "\\\\";
        } else if (pick == 3) {
            // Latin-1 letters, written in UTF-8 as the script reader takes them.
            const int c = 160 + Below(96);
            // The two-byte form holds the top two bits in the first byte and the low six in the
            // second: 233 becomes 0xC3 0xA9.
            text += char(0xC0 | (c >> 6));
            text += char(0x80 | (c & 0x3F));
        } else if (pick < 8) {
            text += ' ';
        } else {
            const char c = printable[Below(int(printable.size()))];
            text += c == '\\' ? "\\\\" : std::string(1, c);
        }
    }
    return text;
}

void RandomScript::Key(const std::string& name) {
    out += "key " + name + "\n";
}

// Splits at single blanks, so "ctrl+x ctrl+f" becomes two key commands in that order.
void RandomScript::Keys(const std::string& names) {
    std::size_t at = 0;
    while (at < names.size()) {
        std::size_t blank = names.find(' ', at);
        if (blank == std::string::npos) {
            blank = names.size();
        }
        Key(names.substr(at, blank - at));
        at = blank + 1;
    }
}

void RandomScript::Prompt() {
    if (profile.promptKeys.empty()) {
        out += "type " + TypedText() + "\n";
        return;
    }
    Keys(profile.promptKeys[Below(int(profile.promptKeys.size()))]);
    if (Chance(20)) {
        // Edit what the prompt offered before typing over it.
        for (int i = Below(4); i >= 0; --i) {
            Key(Chance(50) ? "BackSpace" : AnyKey());
        }
    }
    out += "type " + TypedText() + "\n";
    // Return stands three times to get half the draws. The test below relies on Tab being at index
    // 4, so the order matters.
    static const char* const endings[] = {"Return", "Return", "Return", "Escape", "Tab", "ctrl+g"};
    const int pick = Below(int(sizeof endings / sizeof endings[0]));
    if (pick == 4 && Chance(50)) {
        Click();  // ending a prompt by clicking elsewhere
    } else {
        Key(endings[pick]);
    }
}

void RandomScript::Click() {
    out += "click " + Point() + " " + Button() + "\n";
}

void RandomScript::DoubleClick() {
    const std::string at = !profile.windows.empty() && Chance(60)
                               ? PointIn(profile.windows[Below(int(profile.windows.size()))].client)
                               : Point();
    // Two clicks in a row, or three (a word, a line in a text).
    const std::string click = "click " + at + " " + Button() + "\n";
    out += click + click + (Chance(40) ? click : "");
}

void RandomScript::ShiftClick() {
    // Held Shift extends a selection to where the click lands; a click
    // first now and then gives it a start in the same window.
    if (Chance(50)) {
        Click();
    }
    out += "keydown Shift\n";
    Click();
    out += "keyup Shift\n";
}

void RandomScript::Wheel() {
    // Mostly a notch or a few either way, now and then the most the script
    // takes; at a point of its own or where the pointer is, Shift held
    // (a page a notch) now and then.
    const int notches = Chance(5) ? (Chance(50) ? 273 : -273) : Below(11) - 5;
    const bool shift = Chance(20);
    if (shift) {
        out += "keydown Shift\n";
    }
    out += "wheel " + std::to_string(notches) + (Chance(70) ? " " + Point() : "") + "\n";
    if (shift) {
        out += "keyup Shift\n";
    }
}

void RandomScript::Selection() {
    // A run of moving keys with Shift, the way a selection is grown, ended
    // by a key that works on it or moves on.
    for (int i = 1 + Below(6); i > 0; --i) {
        Key(std::string(Chance(30) ? "ctrl+shift+" : "shift+") +
            movingKeys[Below(CountOf(movingKeys))]);
    }
    static const char* const after[] = {"Delete", "BackSpace", "x", "Left", "Escape"};
    if (!profile.clipboardKeys.empty() && Chance(30)) {
        Keys(profile.clipboardKeys[Below(int(profile.clipboardKeys.size()))]);
    } else if (Chance(60)) {
        const std::string key = after[Below(CountOf(after))];
        if (std::find(profile.endingKeys.begin(), profile.endingKeys.end(), key) ==
            profile.endingKeys.end()) {
            Key(key);
        }
    }
}

void RandomScript::AltKey() {
    if (profile.altFollowers.empty()) {
        Key(AnyKey());
        return;
    }
    Key("alt+" + profile.altFollowers[Below(int(profile.altFollowers.size()))]);
}

void RandomScript::LetGo() {
    for (const std::string& button : heldButtons) {
        out += "release " + button + "\n";
    }
    heldButtons.clear();
    while (!heldKeys.empty()) {
        out += "keyup " + heldKeys.back() + "\n";
        heldKeys.pop_back();
    }
}

void RandomScript::SaveCheck() {
    if (profile.checkFolder.empty()) {
        out += "text -\n";
        return;
    }
    // Whatever was pending ends (a prefix, a prompt's edit, a held key);
    // the active window is written to a new name, through the write prompt
    // or the write command, and shown from its first line. Then it is
    // written once more, to a name no check reads, so that what the rest of
    // the run saves does not change the checked file.
    LetGo();
    const std::string name = CheckName(profile, ++checks);
    std::string escaped;
    for (char c : name) {
        escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
    }
    out += "key Escape\nkey ctrl+g\n";
    if (Chance(50)) {
        out += "key ctrl+x\nkey ctrl+w\ntype " + escaped + "\nkey Return\n";
    } else {
        out += "key Escape\nkey x\ntype write " + escaped + "\nkey Return\n";
    }
    out += "key Escape\nkey <\ntext -\n";
    out += "key Escape\nkey x\ntype write " + escaped.substr(0, escaped.size() - 4) +
           "-on.txt\nkey Return\n";
}

std::string RandomScript::ClipboardText() {
    if (Chance(10)) {
        // Many lines, or bytes that are no UTF-8 (as another program may
        // leave), or a lone character.
        switch (Below(3)) {
            case 0: {
                std::string text;
                for (int i = 2 + Below(200); i > 0; --i) {
                    text += TypedText() + "\\n";
                }
                return text;
            }
            case 1:
                return std::string("a") + char(0x80 + Below(128)) + char(0xC0 + Below(64)) + "z";
            default:
                return std::string(1, printable[Below(int(printable.size()))] == '\\' ? 'b' : 'a');
        }
    }
    return TypedText();
}

void RandomScript::Clipboard() {
    // The program's keys mostly; else another program's copy into the
    // clipboard or the primary selection, or what they hold written out (to
    // files, so the screen dumps on standard output stay apart).
    const int pick = Below(10);
    if (pick < 5 && !profile.clipboardKeys.empty()) {
        Keys(profile.clipboardKeys[Below(int(profile.clipboardKeys.size()))]);
    } else if (pick < 7) {
        out += "set-clipboard " + ClipboardText() + "\n";
    } else if (pick < 8) {
        out += "set-primary " + ClipboardText() + "\n";
    } else if (pick < 9) {
        out += "clipboard clipboard.txt\n";
    } else {
        out += "primary primary.txt\n";
    }
}

void RandomScript::Drag() {
    out += "drag " + Point() + " " + Point() + " " + Button() + "\n";
}

void RandomScript::WindowDrag() {
    if (profile.windows.empty()) {
        Drag();
        return;
    }
    // These rectangles are not updated as the script moves or closes windows, so later drags may
    // start where a frame used to be.
    const TopWindow& w = profile.windows[Below(int(profile.windows.size()))];
    Rectangle from;
    if (Chance(50)) {
        // The caption, its boxes at the right end included.
        from = {w.client.left, w.window.top, w.client.right, w.client.top};
    } else {
        // One of the four frame edges or a corner.
        const int edge = 4;
        switch (Below(4)) {
            case 0:
                // A strip four pixels wide along one side. Its ends are the corners, so each
                // corner can be reached from two of the four strips.
                from = {w.window.left, w.window.top, w.window.left + edge, w.window.bottom};
                break;
            case 1:
                from = {w.window.right - edge, w.window.top, w.window.right, w.window.bottom};
                break;
            case 2:
                from = {w.window.left, w.window.top, w.window.right, w.window.top + edge};
                break;
            default:
                from = {w.window.left, w.window.bottom - edge, w.window.right, w.window.bottom};
                break;
        }
    }
    if (Chance(30)) {
        out += "click " + PointIn(from) + " left\n";  // a caption box, or a plain click
        return;
    }
    out += "drag " + PointIn(from) + " " + Point() + " left\n";
}

void RandomScript::HeldButton() {
    if (!heldButtons.empty() && Chance(60)) {
        const int i = Below(int(heldButtons.size()));
        // The move comes first, so the release usually happens away from the press, as at the end
        // of a drag.
        out += "move " + Point() + "\nrelease " + heldButtons[i] + "\n";
        heldButtons.erase(heldButtons.begin() + i);
        return;
    }
    const std::string button = Button();
    out += "move " + Point() + "\npress " + button + "\n";
    heldButtons.push_back(button);
    // Up to three moves follow with the button down; it stays down across later actions until a
    // release is drawn or Finish runs.
    for (int i = Below(4); i > 0; --i) {
        out += "move " + Point() + "\n";
    }
}

void RandomScript::HeldKey() {
    static const char* const held[] = {"Shift", "Control", "Alt", "a", "Left", "Next"};
    // Keys come up in the reverse order of going down. A key drawn twice stands in the list twice
    // and gets a keyup for each.
    if (!heldKeys.empty() && Chance(50)) {
        out += "keyup " + heldKeys.back() + "\n";
        heldKeys.pop_back();
        return;
    }
    const std::string key = held[Below(int(sizeof held / sizeof held[0]))];
    out += "keydown " + key + "\n";
    heldKeys.push_back(key);
}

void RandomScript::Wait() {
    // One wait in ten is long, from 1000 to 10999 ms; the others stay below 600.
    const int ms = Chance(10) ? 1000 + Below(10000) : Below(600);
    out += "wait " + std::to_string(ms) + "\n";
}

void RandomScript::Finish() {
    // The pointer is let go where it is, so that a loop waiting for a
    // release ends, and every held key comes up.
    LetGo();
    // A minimized window takes keys as system keys, which no widget reads:
    // a double click on each icon place along the bottom of the screen
    // brings back what was minimized before the quit keys.
    const int iconWidth = 64, iconHeight = 52;
    const int places = std::min(int(profile.windows.size()), profile.screenWidth / iconWidth);
    for (int i = 0; i < places; ++i) {
        const std::string at = std::to_string(i * iconWidth + iconWidth / 2) + " " +
                               std::to_string(profile.screenHeight - iconHeight / 2);
        out += "click " + at + " left\nclick " + at + " left\nwait 100\n";
    }
    // Keys go to the active window, and there to the widget under the
    // pointer: a click at a few places in turn makes the window there the
    // active one (one left minimized elsewhere takes keys as system keys) and
    // ends a prompt line's edit that would take the quit keys as text.
    out += "wait 500\n";
    const int quitPlaces[][2] = {{2, 2}, {1, 1}, {1, 3}, {3, 2}};
    for (const auto& place : quitPlaces) {
        out += "click " + std::to_string(profile.screenWidth * place[0] / 4) + " " +
               std::to_string(profile.screenHeight * place[1] / 4) + " left\n" + profile.quit;
    }
    // Last, the window manager's close on whatever is still open, twice a
    // window for the question about unsaved changes.
    for (int i = 0; i < 2 * mostWindows; ++i) {
        out += "close\n";
    }
}

std::string RandomScript::Write(int actions) {
    out.clear();
    checks = 0;
    for (int i = 0; i < actions; ++i) {
        const int pick = Below(100);
        if (pick < 20) {
            Key(AnyKey());
        } else if (pick < 28) {
            out += "type " + TypedText() + "\n";
        } else if (pick < 35) {
            if (profile.prefixes.empty()) {
                Key(AnyKey());
            } else {
                const auto& [prefix, followers] =
                    profile.prefixes[Below(int(profile.prefixes.size()))];
                Key(prefix);
                Key(Chance(80) && !followers.empty() ? followers[Below(int(followers.size()))]
                                                     : AnyKey());
            }
        } else if (pick < 38) {
            AltKey();
        } else if (pick < 46) {
            Prompt();
        } else if (pick < 55) {
            Click();
        } else if (pick < 59) {
            DoubleClick();
        } else if (pick < 62) {
            ShiftClick();
        } else if (pick < 67) {
            Drag();
        } else if (pick < 72) {
            WindowDrag();
        } else if (pick < 75) {
            HeldButton();
        } else if (pick < 78) {
            HeldKey();
        } else if (pick < 82) {
            Wheel();
        } else if (pick < 87) {
            Selection();
        } else if (pick < 92) {
            Clipboard();
        } else if (pick < 96) {
            Wait();
        } else if (pick < 98) {
            // The dumps walk every window and run of text on the screen.
            out += Chance(50) ? "text -\n" : "windows -\n";
        } else {
            SaveCheck();
        }
    }
    Finish();
    return out;
}

}  // namespace randominput
