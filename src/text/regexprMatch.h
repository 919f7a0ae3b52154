// Entry point MatchRunner: the matcher behind MatchTwo and SearchTwo. It backtracks as the
// program says; a run that takes too many steps for its text is taken over by the same
// backtracking that passes over every (code, position) state that already failed once, which
// bounds the work by the text's size times the program's; the loop shapes the search looks at
// to skip positions.
#ifndef CORVEX_TEXT_REGEXPRMATCH_H
#define CORVEX_TEXT_REGEXPRMATCH_H

#include <chrono>
#include <cstdint>
#include <memory>

#include "text/regexpr.h"
#include "text/regexprProgram.h"

// The joined text as the matcher sees it.
struct MatchText {
    const unsigned char* text1;
    std::int64_t size1;
    const unsigned char* text2;
    std::int64_t start;  // where the text begins for ^, \` and the word tests: 0 or a line start
    std::int64_t stop;   // mstop: nothing at or after it is read
    std::int64_t end;    // where \' holds: the end of the joined text, or of a line
    int At(std::int64_t p) const { return p < size1 ? text1[p] : text2[p - size1]; }
};

enum class MatchEngine : std::uint8_t {
    Automatic,  // plain backtracking, then the memo when it takes too many steps
    Plain,      // plain backtracking only (tests)
    Memo,       // the memo from the first step (tests); falls back to plain where it cannot
};

struct MatchOptions {
    bool eachLine = false;       // every line is a text of its own: no match spans a newline
    bool groupRegisters = true;  // with registers, groups 1 to 9 are wanted too
    MatchEngine engine = MatchEngine::Automatic;
    // Where backtracking that cannot use the memo gives up with MatchTooComplex; unset (the
    // clock's epoch), the time bound from the first look at the clock, a few thousand steps in.
    std::chrono::steady_clock::time_point deadline;
};

// The options of one public call.
MatchOptions DefaultOptions();

// The time bound from now.
std::chrono::steady_clock::time_point DeadlineFromNow();

// A one-character loop body whose first run the search wants to know the end of.
struct LoopWatch {
    int body;            // program position of the loop body
    std::int64_t reach;  // where the first run of that body ended, or -1 if it never ran in one go
};

class MemoState;

// Runs one program over one text at as many positions as a search needs, keeping what the
// memo learns from one position for the next. States can lie in lowest..highest.
class MatchRunner {
  public:
    MatchRunner(CompiledPattern* pattern, std::int64_t lowest, std::int64_t highest,
                MatchRegisters* registers, const MatchOptions& options);
    MatchRunner(const MatchRunner&) = delete;
    MatchRunner& operator=(const MatchRunner&) = delete;
    ~MatchRunner();

    // Runs the program from code position pc at pos, for a match that began at matchStart
    // (pos, or where a leading loop began). Returns the match length (its end less
    // matchStart), NoMatch or MatchTooComplex; fills the registers given to the constructor on
    // a match. With a watch, fills in its reach.
    std::int64_t Run(const MatchText& text, std::int64_t pos, int pc, std::int64_t matchStart,
                     LoopWatch* watch = nullptr);

    // Whether the memo has taken over (for tests and benchmarks).
    bool Memoized() const { return memo != nullptr; }

  private:
    CompiledPattern* pattern;
    MatchRegisters* registers;
    std::int64_t lowest;
    std::int64_t highest;
    bool memoAllowed;
    bool groups;   // the runs record groups
    bool effects;  // the memo keeps what failed states recorded in them
    MatchOptions options;
    std::int64_t steps;  // left before the memo takes over or the clock is read
    std::chrono::steady_clock::time_point deadline;
    std::unique_ptr<MemoState> memo;

    std::int64_t RunPlain(const MatchText& text, std::int64_t pos, int pc, std::int64_t matchStart,
                          LoopWatch* watch);
    std::int64_t RunMemo(const MatchText& text, std::int64_t pos, int pc, std::int64_t matchStart);
    bool StartMemo();
};

// Whether the loop whose Cfailure_jump is at f and whose Cloop_back is at back may keep one
// failure point for all its passes (its Cloop_back becomes a Cloop_retry) rather than one per
// pass (a Cgoto).
bool LoopMayRetry(const unsigned char* code, int used, int f, int back);

// Whether the Cfailure_jump at f begins a loop whose body is one such code alone, its loop end
// not yet rewritten or rewritten either way.
bool IsCharacterLoop(const unsigned char* code, int f);

// How many characters from p on the one-character code at pc accepts in a row.
std::int64_t CharacterSpan(const CompiledPattern* pattern, const MatchText& text, int pc,
                           std::int64_t p);

// Whether the one-character code at pc accepts the character at p (p before the stop).
bool CharacterAccepts(const CompiledPattern* pattern, const MatchText& text, int pc,
                      std::int64_t p);

// The search with its options: SearchTwo's work over text (whose start, stop and end are
// those of the whole text; with eachLine, every line's own are found as needed).
std::int64_t SearchText(CompiledPattern* pattern, const MatchText& text, std::int64_t pos,
                        std::int64_t range, MatchRegisters* registers, const MatchOptions& options);

// MatchTwo's work with options (eachLine is not looked at).
std::int64_t MatchTextAt(CompiledPattern* pattern, const MatchText& text, std::int64_t pos,
                         MatchRegisters* registers, const MatchOptions& options);

#endif
