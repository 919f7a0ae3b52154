// Entry point RunMatch: the matcher behind MatchTwo, with a step budget the search shares
// across its attempts, and the loop shapes the search looks at to skip positions.
#ifndef CORVEX_TEXT_REGEXPRMATCH_H
#define CORVEX_TEXT_REGEXPRMATCH_H

#include <cstdint>

#include "text/regexpr.h"

// Steps (codes executed) one MatchTwo or SearchTwo call may take before it gives up with
// MatchOverflow; it only ever ends patterns whose backtracking grows beyond reason.
constexpr std::int32_t StepBudget = 20000000;

// The joined text as the matcher sees it: nothing at or after stop is read.
struct MatchText {
    const unsigned char* text1;
    int size1;
    const unsigned char* text2;
    int stop;  // mstop, the end of the readable text
    int At(int p) const { return p < size1 ? text1[p] : text2[p - size1]; }
};

// A one-character loop body whose first run the search wants to know the end of.
struct LoopWatch {
    int body;   // program position of the loop body
    int reach;  // where the first run of that body ended, or -1 if it never ran in one go
};

// Matches at pos (0 <= pos <= text.stop); the length, NoMatch or MatchOverflow. With a watch,
// fills in its reach.
int RunMatch(CompiledPattern* pattern, const MatchText& text, int pos, MatchRegisters* registers,
             std::int32_t* budget, LoopWatch* watch = nullptr);

// Whether the loop whose Cfailure_jump is at f and whose Cloop_back is at back may keep one
// failure point for all its passes (its Cloop_back becomes a Cloop_retry) rather than one per
// pass (a Cgoto).
bool LoopMayRetry(const unsigned char* code, int used, int f, int back);

// The length of the code at pc when it reads one character (Cliteral, Cchar_set, Cnot_newline,
// Cclass, Cnot_class), else 0.
int OneCharacterLength(const unsigned char* code, int pc);

// Whether the Cfailure_jump at f begins a loop whose body is one such code alone, its loop end
// not yet rewritten or rewritten either way.
bool IsCharacterLoop(const unsigned char* code, int f);

// How many characters from p on the one-character code at pc accepts in a row.
int CharacterSpan(const CompiledPattern* pattern, const MatchText& text, int pc, int p);

#endif
