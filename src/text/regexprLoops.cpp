// Entry point LoopMayRetry: what the matcher and the search know of loops, whether a loop may
// keep one failure point for all its passes, which loops read one character a pass, and how far
// such a loop's character reaches.
#include "text/regexprFirstChars.h"
#include "text/regexprMatch.h"
#include "text/regexprMatcher.h"
#include "text/regexprProgram.h"

// The loop may keep one failure point when its body is straight code that begins with a
// character the code after the loop cannot begin with, so no pass end but the last can be where
// the rest matches. The rest must not start with a zero-width test or back reference either,
// since those could succeed at an earlier pass end without reading a character.
bool LoopMayRetry(const unsigned char* code, int used, int f, int back) {
    FirstChars after;
    if (!WalkFirstChars(code, used, back + JumpSize, &after) || after.sawTest) {
        return false;
    }
    int pc = f + JumpSize;
    bool consumer = false;
    while (pc < back && !consumer) {
        switch (code[pc]) {
            case Cliteral:
                if (after.map[code[pc + 1]]) {
                    return false;
                }
                consumer = true;
                break;
            case Cchar_set:
                for (int b = 0; b < 256; ++b) {
                    if ((code[pc + 1 + b / 8] & (1 << (b % 8))) && after.map[b]) {
                        return false;
                    }
                }
                consumer = true;
                break;
            case Cutf8_set:
                // The map holds every first byte of a member.
                for (int b = 0; b < 256; ++b) {
                    if ((code[pc + 1 + b / 8] & (1 << (b % 8))) && after.map[b]) {
                        return false;
                    }
                }
                consumer = true;
                break;
            case Cnot_newline:
            case Cutf8_any:
                for (int b = 0; b < 256; ++b) {
                    if (b != '\n' && after.map[b]) {
                        return false;
                    }
                }
                consumer = true;
                break;
            case Cgroup_open:
            case Cgroup_close:
                break;
            default:
                if (!IsZeroWidthTest(code[pc])) {
                    return false;
                }
                break;
        }
        pc += CodeLength(code + pc);
    }
    if (!consumer) {
        return false;
    }
    for (; pc < back; pc += CodeLength(code + pc)) {
        switch (code[pc]) {
            case Cgoto:
            case Cloop_back:
            case Cfailure_jump:
            case Cloop_retry:
            case Cpush_placeholder:
                return false;
            default:
                break;
        }
    }
    return true;
}

bool IsCharacterLoop(const unsigned char* code, int f) {
    if (code[f] != Cfailure_jump) {
        return false;
    }
    const int body = f + JumpSize;
    const int length = OneCharacterLength(code, body);
    const int back = body + length;
    if (length == 0 || JumpTarget(code, f) != back + JumpSize) {
        return false;
    }
    switch (code[back]) {
        case Cgoto:
        case Cloop_back:
            return JumpTarget(code, back) == f;
        case Cloop_retry:
            return JumpTarget(code, back) == body;
        default:
            return false;
    }
}

std::int64_t CharacterSpan(const CompiledPattern* pattern, const MatchText& text, int pc,
                           std::int64_t p) {
    if (text.stop <= text.size1) {
        if (pattern->translation) {
            return Matcher<true, true, false>(pattern, text, nullptr).Span(pc, p);
        }
        return Matcher<true, false, false>(pattern, text, nullptr).Span(pc, p);
    }
    if (pattern->translation) {
        return Matcher<false, true, false>(pattern, text, nullptr).Span(pc, p);
    }
    return Matcher<false, false, false>(pattern, text, nullptr).Span(pc, p);
}

bool CharacterAccepts(const CompiledPattern* pattern, const MatchText& text, int pc,
                      std::int64_t p) {
    if (pattern->translation) {
        return Matcher<false, true, false>(pattern, text, nullptr).Accepts(pc, p);
    }
    return Matcher<false, false, false>(pattern, text, nullptr).Accepts(pc, p);
}
