// Entry point DumpProgram: the layout of the byte program that the compiler writes and the
// matcher runs, with the operand helpers both sides share.
#ifndef CORVEX_TEXT_REGEXPRPROGRAM_H
#define CORVEX_TEXT_REGEXPRPROGRAM_H

#include <cstdint>
#include <string>

// One byte per code; jumps carry a 16-bit little-endian offset from the end of the jump.
enum Code : std::uint8_t {
    Csucceed,           // the match succeeds here
    Cat_line_start,     // at the text start or after a newline
    Cat_line_end,       // at the text end or before a newline
    Cchar_set,          // 32-byte bit map of the members follows
    Cliteral,           // one character follows
    Cnot_newline,       // any character but a newline
    Cgroup_open,        // register 1-9 follows; records the group start
    Cgroup_close,       // register 1-9 follows; records the group end
    Cbackref,           // register 1-9 follows; the group's text again
    Cgoto,              // offset follows
    Cloop_back,         // offset to the loop's Cfailure_jump; rewritten on first use
    Cfailure_jump,      // offset follows; pushes a failure point resuming there
    Cloop_retry,        // offset to the loop body; moves the top failure point forward
    Cpush_placeholder,  // offset to a plus loop's first pass; pushes a point skipped on failure
    Cat_text_start,     // at position 0
    Cat_text_end,       // at the end of the text
    Cat_word_start,     // a word character follows and none precedes
    Cat_word_end,       // a word character precedes and none follows
    Cat_word_edge,      // word start, word end, or an end of the text
    Cnot_word_edge,     // none of those
    Cclass,             // class code follows; next character's wordTable entry equals it
    Cnot_class,         // class code follows; next character's wordTable entry differs
    // Programs compiled for a UTF-8 text read characters of one to four bytes with these (a
    // byte that begins no whole sequence is a character of its own).
    Cutf8_any,  // any character but a newline
    Cutf8_set,  // 32-byte map, flags, 16-bit count, ranges follow: one character of the set
    CodeCount
};

constexpr int JumpSize = 3;      // code and 16-bit offset
constexpr int CharSetSize = 33;  // code and 32-byte map

// A Cutf8_set: its map has the bits of its ASCII members and, for the bytes from 0x80 on, of
// every byte a member's UTF-8 form may begin with; then the flags (Utf8SetComplement: the set
// holds what the ranges do not), the count of ranges, and the ranges beyond ASCII, each two
// 24-bit little-endian characters, sorted and apart.
constexpr int Utf8SetHeader = 36;  // code, map, flags and count
constexpr int Utf8RangeSize = 6;
constexpr std::uint8_t Utf8SetComplement = 1;

inline char32_t ReadCharacter(const unsigned char* operand) {
    return static_cast<char32_t>(operand[0] | (operand[1] << 8) | (operand[2] << 16));
}

// Whether the Cutf8_set at `set` holds the character c, beyond ASCII.
inline bool Utf8SetHolds(const unsigned char* set, char32_t c) {
    const int count = set[34] | (set[35] << 8);
    const unsigned char* ranges = set + Utf8SetHeader;
    int low = 0;
    int high = count;
    while (low < high) {  // the first range whose end is at or past c
        const int mid = (low + high) / 2;
        if (ReadCharacter(ranges + mid * Utf8RangeSize + 3) < c) {
            low = mid + 1;
        } else {
            high = mid;
        }
    }
    const bool in = low < count && ReadCharacter(ranges + low * Utf8RangeSize) <= c;
    return in != ((set[33] & Utf8SetComplement) != 0);
}

inline int ReadOffset(const unsigned char* operand) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(operand[0] | (operand[1] << 8)));
}

inline void WriteOffset(unsigned char* operand, int offset) {
    auto value = static_cast<std::uint16_t>(offset);
    operand[0] = static_cast<unsigned char>(value & 0xFF);
    operand[1] = static_cast<unsigned char>(value >> 8);
}

// Address of the code a jump at pc leads to.
inline int JumpTarget(const unsigned char* code, int pc) {
    return pc + JumpSize + ReadOffset(code + pc + 1);
}

// Bytes taken by a code with its operand, or 0 for a byte that is no code; the matcher's steps
// use it with the code they run, so the lengths are said once. A Cutf8_set's ranges come on top.
constexpr int CodeSize(std::uint8_t code) {
    switch (code) {
        case Cchar_set:
            return CharSetSize;
        case Cliteral:
        case Cgroup_open:
        case Cgroup_close:
        case Cbackref:
        case Cclass:
        case Cnot_class:
            return 2;
        case Cgoto:
        case Cloop_back:
        case Cfailure_jump:
        case Cloop_retry:
        case Cpush_placeholder:
            return JumpSize;
        case Cutf8_set:
            return Utf8SetHeader;  // and its ranges: see CodeLength
        default:
            return code < CodeCount ? 1 : 0;
    }
}

// Whether the code reads exactly one character and nothing else.
inline bool IsOneCharacter(std::uint8_t code) {
    return code == Cliteral || code == Cchar_set || code == Cnot_newline || code == Cclass ||
           code == Cnot_class || code == Cutf8_any || code == Cutf8_set;
}

// Bytes taken by the code at `at` with its operand, or 0 for a byte that is no code.
inline int CodeLength(const unsigned char* at) {
    if (at[0] == Cutf8_set) {
        return Utf8SetHeader + Utf8RangeSize * (at[34] | (at[35] << 8));
    }
    return CodeSize(at[0]);
}

// The length of the code at pc when it reads one character, else 0.
inline int OneCharacterLength(const unsigned char* code, int pc) {
    return IsOneCharacter(code[pc]) ? CodeLength(code + pc) : 0;
}

// Whether the code tests the position without reading a character or recording anything: the
// line, text and word tests. Every pass over a program that looks for what it reads first
// passes over these.
inline bool IsZeroWidthTest(std::uint8_t code) {
    switch (code) {
        case Cat_line_start:
        case Cat_line_end:
        case Cat_text_start:
        case Cat_text_end:
        case Cat_word_start:
        case Cat_word_end:
        case Cat_word_edge:
        case Cnot_word_edge:
            return true;
        default:
            return false;
    }
}

// One line per code, "pc name operand", jump operands shown as absolute targets and sets as
// their members; for tests and debugging.
std::string DumpProgram(const unsigned char* code, int used);

#endif
