// Entry point DumpProgram: a readable listing of a byte program, so that tests can state the
// exact code a pattern compiles to.
#include "text/regexprProgram.h"

#include <cstdio>

namespace {

// Indexed by the code itself, so the order must follow enum Code; a new code needs its name at the
// same place.
const char* const codeNames[CodeCount] = {
    "succeed",    "line_start",    "line_end",   "set",       "literal",    "not_newline",
    "open",       "close",         "backref",    "goto",      "loop_back",  "failure_jump",
    "loop_retry", "placeholder",   "text_start", "text_end",  "word_start", "word_end",
    "word_edge",  "not_word_edge", "class",      "not_class", "utf8_any",   "utf8_set"};

void AppendByte(std::string& out, int c) {
    // A space and the backslash are written as hex too (\x20, \x5c), so that they can't be taken
    // for a separator or the start of an escape.
    if (c > 32 && c < 127 && c != '\\') {
        out += static_cast<char>(c);
    } else {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02x", c);
        out += hex;
    }
}

}  // namespace

std::string DumpProgram(const unsigned char* code, int used) {
    std::string out;
    int pc = 0;
    while (pc < used) {
        std::uint8_t c = code[pc];
        // CodeLength reads a Cutf8_set's range count from bytes 34 and 35, so the whole header
        // must lie within the program before it is called.
        int length = c == Cutf8_set && pc + Utf8SetHeader > used ? 0 : CodeLength(code + pc);
        // Without a valid length the next code can't be located, so the listing ends with the
        // position and the raw byte. Passing this test also keeps c within codeNames.
        if (length == 0 || pc + length > used) {
            out += std::to_string(pc) + " ?" + std::to_string(c) + "\n";
            break;
        }
        out += std::to_string(pc) + " " + codeNames[c];
        switch (c) {
            case Cchar_set: {
                out += " ";
                for (int b = 0; b < 256; ++b) {
                    // Bit b % 8 of map byte b / 8 stands for b: for 'a', 97, that is bit 1 of byte
                    // 12.
                    if (code[pc + 1 + b / 8] & (1 << (b % 8))) {
                        AppendByte(out, b);
                    }
                }
                break;
            }
            case Cutf8_set: {
                // Written as the set was: a complement lists what it leaves out.
                const bool complement = (code[pc + 33] & Utf8SetComplement) != 0;
                out += complement ? " ^" : " ";
                // Stops at 128 because the higher map bits mark first bytes of UTF-8 forms, not
                // members.
                for (int b = 0; b < 128; ++b) {
                    // For a complement the clear bits are listed: a set of everything but 'a'
                    // prints as ^a.
                    if (((code[pc + 1 + b / 8] & (1 << (b % 8))) != 0) != complement) {
                        AppendByte(out, b);
                    }
                }
                const int count = code[pc + 34] | (code[pc + 35] << 8);
                for (int r = 0; r < count; ++r) {
                    const unsigned char* range = code + pc + Utf8SetHeader + r * Utf8RangeSize;
                    // Two 24-bit values take at most six hex digits each, 18 characters in all, so
                    // 32 bytes hold any range.
                    char text[32];
                    std::snprintf(text, sizeof text, " U+%04X-U+%04X",
                                  static_cast<unsigned>(ReadCharacter(range)),
                                  static_cast<unsigned>(ReadCharacter(range + 3)));
                    out += text;
                }
                break;
            }
            case Cliteral:
                out += " ";
                AppendByte(out, code[pc + 1]);
                break;
            case Cgroup_open:
            case Cgroup_close:
            case Cbackref:
            case Cclass:
            case Cnot_class:
                out += " " + std::to_string(code[pc + 1]);
                break;
            case Cgoto:
            case Cloop_back:
            case Cfailure_jump:
            case Cloop_retry:
            case Cpush_placeholder:
                // Offsets count from the end of the jump: offset -8 at position 5 is shown as 0.
                out += " " + std::to_string(JumpTarget(code, pc));
                break;
            default:
                break;
        }
        out += "\n";
        pc += length;
    }
    return out;
}
