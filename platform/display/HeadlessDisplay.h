// The headless display: no host window; input comes from a script, time from
// the virtual clock, and the screen leaves as PNG files and text dumps.
#ifndef CORVEX_PLATFORM_DISPLAY_HEADLESSDISPLAY_H
#define CORVEX_PLATFORM_DISPLAY_HEADLESSDISPLAY_H

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "display/HeadlessScript.h"
#include "user/Display.h"
#include "wintypes.h"

namespace platform {

// Exit codes of a headless run beyond the program's own.
constexpr int exitScriptError = 2;  // a bad script line, or a file a command could not write
constexpr int exitScriptEnded = 3;  // the script ran out while the program still ran
constexpr int exitExpectFailed = 4;

class HeadlessDisplay : public Display {
  public:
    // Without a script (hasScript false) the first wait writes the screen to
    // screenshotPath and ends the process.
    HeadlessDisplay(std::vector<ScriptCommand> commands, bool hasScript,
                    std::string screenshotPath);
    // Commands handed over as they are wanted: whenever every command so far
    // has run, source appends the next ones to more and says whether it
    // gave any (false ends the run as a script that ran out does). For
    // scripts whose lines depend on what the program has shown so far.
    using CommandSource = std::function<bool(std::vector<ScriptCommand>& more)>;
    explicit HeadlessDisplay(CommandSource source);

    void WaitForInput(bool blocking) override;
    const char* Name() const override { return "headless"; }
    // The host's side of the clipboard and the primary selection: a store
    // each, which the program's copies fill and the script's set-clipboard
    // and set-primary fill for the program to paste.
    void OfferSelection(Selection which, const std::string& text) override;
    bool HostHoldsSelection(Selection which) override;
    bool ReadSelection(Selection which, std::string* text) override;
    // No sound: the rings are counted for the script's bells.
    void Beep() override { ++bells; }
    // Every command given so far has run, all its steps included.
    bool Idle() const { return next >= commands.size() && steps.empty() && typing == nullptr; }

  private:
    using Step = std::function<void()>;

    void Execute(const ScriptCommand& c);
    // Strokes the next character of the type command in progress.
    void TypeNext();
    void WriteOutput(const ScriptCommand& c, const std::string& text);
    [[noreturn]] void Stop(int code, const std::string& message);

    std::deque<ScriptCommand> commands;  // a deque: typing points into it while more arrive
    std::size_t next = 0;
    CommandSource source;  // null: the commands were all given at the start
    bool hasScript;
    std::string screenshotPath;
    std::deque<Step> steps;                 // the rest of a command that spreads over several waits
    const ScriptCommand* typing = nullptr;  // the type command in progress, one key a wait
    std::size_t typedNext = 0;              // its next character
    bool waiting = false;
    DWORD waitUntil = 0;
    int line = 0;   // of the command that runs
    int bells = 0;  // MessageBeep's rings so far
    struct Held {
        bool set = false;  // by the program or the script
        std::string text;  // UTF-8, LF line ends
    };
    Held selections[2];  // the clipboard, the primary selection
};

}  // namespace platform

#endif
