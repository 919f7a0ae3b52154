// Long random headless scripts for a program: keys of every kind, prefix
// sequences (Alt ones too) and prompts, selections grown with Shift, copies,
// cuts and pastes and the host's clipboard set and read, pointer
// clicks (single, double, triple, with Shift) and drags anywhere on the
// screen and on the windows' captions and frames, wheel turns, save checks
// and waits, ending with whatever the program needs to be left in a state
// that answers its quit.
#ifndef CORVEX_TESTS_RANDOM_RANDOMSCRIPT_H
#define CORVEX_TESTS_RANDOM_RANDOMSCRIPT_H

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace randominput {

struct Rectangle {
    int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
};

// A top-level window as the program first showed it: where its frame and
// caption were worth aiming at.
struct TopWindow {
    Rectangle window;
    Rectangle client;
};

// What the generator needs to know of the program it writes for.
struct ScriptProfile {
    int screenWidth = 1024;
    int screenHeight = 768;
    std::vector<TopWindow> windows;
    // Keys the random part never presses because they end the program (a
    // quit or cancel key) and would cut the run short.
    std::vector<std::string> endingKeys;
    // Prefix keys and what may follow them (edlite's control-X and escape);
    // the followers that end the program are left out.
    std::vector<std::pair<std::string, std::vector<std::string>>> prefixes;
    // Texts worth typing into a prompt: command names, patterns, paths.
    std::vector<std::string> words;
    // Keys that open a prompt, each pressed alone (a prefix key and its
    // follower written as "ctrl+x ctrl+f").
    std::vector<std::string> promptKeys;
    // Keys that, held with Alt, act as the escape prefix and a follower
    // (edlite's Alt-v for Esc v); none for a program without.
    std::vector<std::string> altFollowers;
    // Keys that copy, cut and paste (blank-separated key names for a
    // sequence); the clipboard's script commands are used with any program.
    std::vector<std::string> clipboardKeys;
    // Where save checks write (a DOS folder ending in a backslash), or empty
    // for a program that does not save: now and then the top window is
    // written to a name of its own there and shown from its first line, so
    // that the run's output can be compared with that file (CheckName).
    std::string checkFolder;
    std::string quit;  // the script lines that end the program
};

// The file the save check numbered index writes, in the profile's folder.
std::string CheckName(const ScriptProfile& profile, int index);

class RandomScript {
  public:
    RandomScript(const ScriptProfile& profile, std::uint32_t seed);

    // A script of about the given number of actions, released buttons and
    // keys and the quit sequence at its end.
    std::string Write(int actions);

  private:
    int Below(int n);  // 0 to n - 1
    bool Chance(int percent);
    std::string Point();
    std::string PointIn(const Rectangle& r);
    std::string Button();
    std::string AnyKey();
    std::string TypedText();
    void Key(const std::string& name);
    void Keys(const std::string& names);  // blank-separated key names
    void Prompt();
    void Click();
    void DoubleClick();  // or a triple one
    void ShiftClick();
    void Wheel();
    void Selection();
    void AltKey();
    void LetGo();
    void SaveCheck();
    void Clipboard();
    std::string ClipboardText();
    void Drag();
    void WindowDrag();
    void HeldButton();
    void HeldKey();
    void Wait();
    void Finish();

    const ScriptProfile& profile;
    std::mt19937 random;
    std::string out;
    std::vector<std::string> heldButtons;  // pressed and not yet released
    std::vector<std::string> heldKeys;     // down and not yet up
    int checks = 0;                        // save checks written so far
};

}  // namespace randominput

#endif
