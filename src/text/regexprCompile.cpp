// Entry point CompilePattern: turns a pattern text into the byte program of regexprProgram.h by
// precedence levels, inserting loop and alternation jumps in front of the code they govern.
#include <cstdlib>
#include <cstring>

#include "core/HexDigit.h"
#include "text/regexpr.h"
#include "text/regexprProgram.h"
#include "text/regexprSyntax.h"
#include "text/regexprUtf8.h"

namespace {

// Compiles in one pass, writing code as tokens are read and moving code already written when a
// later operator turns out to govern it. CompilePattern resets the record and hands it to a
// Compiler, whose Run reads tokens with NextToken, settles their precedence and lets CompileToken
// write the code. The state that ties these together is pc, the end of the code, and starts, which
// remembers where the operand of each precedence level begins. Space must be reserved before code
// is written, since the emitting helpers do not check. The first error text ends the run and goes
// back to the caller.
const char* const errBadlyPlacedSpecial = "Badly placed special character";
const char* const errBadRegister = "Bad match register number";
const char* const errBadHex = "Bad hexadecimal number";
const char* const errBadParenthesis = "Badly placed parenthesis";
const char* const errOutOfMemory = "Out of memory";
const char* const errPremature = "Regular expression ends prematurely";
const char* const errTooComplex = "Regular expression too complex";

constexpr int MaxNesting = 99;     // groups open at once
constexpr int MaxPending = 100;    // alternations waiting for their end
constexpr int MaxRegister = 9;     // groups past the ninth record nothing
constexpr int MaxProgram = 32767;  // allocated is a 16-bit count

// Lives for one compilation. It keeps places in the code as indexes and not as pointers, because
// Reserve may move the buffer. The buffer itself belongs to the CompiledPattern and outlives the
// Compiler, also after an error.
class Compiler {
  public:
    // A null pattern counts as empty whatever its length. The bytes are read as unsigned so that
    // those from 0x80 on can index the tables, and fold is on only together with utf8.
    Compiler(const char* pattern, int length, CompiledPattern* compiled)
        : pat(reinterpret_cast<const unsigned char*>(pattern)),
          len(pattern ? length : 0),
          cp(compiled),
          t(Tables()),
          utf8(compiled->utf8 != 0),
          fold(compiled->utf8 != 0 && compiled->foldCase != 0) {}

    const char* Run();
    int Used() const { return pc; }

  private:
    const unsigned char* pat;
    int len;
    int i = 0;  // next pattern character
    CompiledPattern* cp;
    const RegexprTables& t;
    int pc = 0;
    int level = 0;
    int depth = 0;                  // groups open
    // One row more than MaxNesting, because row 0 serves the code outside all groups and depth
    // reaches 99 inside the innermost.
    int starts[MaxNesting + 1][5];  // per depth, where each precedence level began
    int pending[MaxPending];        // operand positions of unresolved alternation gotos
    int numPending = 0;
    int regStack[MaxNesting];  // register of each open group, 0 for none
    int nextRegister = 1;
    bool atBeginning = true;
    const bool utf8;  // the text is UTF-8: characters beyond ASCII are read whole
    const bool fold;  // and they match in either case

    // In UTF-8, the character whose first byte c the pattern held just before i: the rest of
    // its bytes are taken, and it comes back as its code (a stray byte as StrayByte + c).
    int WholeCharacter(int c) {
        if (!utf8 || c < 0x80) {
            return c;
        }
        int length = 1;
        auto at = [this](std::int64_t p) { return static_cast<int>(pat[p]); };
        const char32_t whole = Utf8Character(at, i - 1, len, &length);
        // The caller has already stepped over the first byte, so only the rest is added: nothing
        // for a stray byte, two for a three-byte character.
        i += length - 1;
        return static_cast<int>(whole);
    }
    // A byte given by an escape, in UTF-8: ASCII, or a stray byte.
    int EscapedByte(int value) const {
        // Thus \xE9 in a UTF-8 pattern means the lone byte E9, not the letter U+00E9, whose bytes
        // are C3 A9.
        return utf8 && value >= 0x80 ? static_cast<int>(StrayByte) + value : value;
    }
    const char* EmitCharacter(int ch);
    const char* EmitUtf8Set(const unsigned char* ascii, CharacterRanges ranges, bool complement);

    int Translate(int c) const { return cp->translation ? cp->translation[c] : c; }
    const char* Reserve(int k);
    void Insert(int at, int k);
    // Must come before the item's first byte is emitted: a repetition after the item inserts its
    // jump at this place.
    void BeginItem() { starts[depth][level] = pc; }
    void Emit1(int c) { cp->code[pc++] = static_cast<unsigned char>(c); }
    void Emit2(int c, int operand) {
        Emit1(c);
        Emit1(operand);
    }
    // The offset counts from the byte after the jump. Code that holds both a jump and its target
    // can therefore be moved as a block without being patched.
    void SetJump(int at, Code c, int target) {
        cp->code[at] = c;
        WriteOffset(cp->code + at + 1, target - (at + JumpSize));
    }
    const char* ReadEscape(int c, int* value);
    const char* NextToken(int* kind, int* ch);
    bool EndsAnchorContext();
    const char* ReadSetMember(int* value);
    const char* CompileSet();
    const char* EmitOrdinary(int ch);
    const char* CompileToken(int kind, int ch);
};

// Makes room for k more bytes at pc, growing by 256 more than asked so that most calls return at
// once. When realloc fails, the old block is still valid and still held by compiled, so
// FreePattern can release it.
const char* Compiler::Reserve(int k) {
    if (cp->allocated - pc >= k) {
        return nullptr;
    }
    int size = cp->allocated + 256 + k;
    // The size has to fit the 16-bit allocated, so a pattern can end in "Out of memory" while the
    // system has plenty.
    if (size > MaxProgram) {
        return errOutOfMemory;
    }
    void* grown = std::realloc(cp->code, static_cast<std::size_t>(size));
    if (!grown) {
        return errOutOfMemory;
    }
    cp->code = static_cast<unsigned char*>(grown);
    cp->allocated = static_cast<std::int16_t>(size);
    return nullptr;
}

// Opens a gap of k bytes at at. The caller must have reserved them and must fill the gap, which
// still holds old bytes. No offset is corrected here: a jump inside the moved part keeps its
// distance, and one from before it that aims exactly at at now reaches the inserted code, as it
// should.
void Compiler::Insert(int at, int k) {
    std::memmove(cp->code + at + k, cp->code + at, static_cast<std::size_t>(pc - at));
    pc += k;
}

// An escape letter after a backslash under SyntaxEscapes; other characters stand for themselves.
const char* Compiler::ReadEscape(int c, int* value) {
    switch (c) {
        case 'a':
            *value = 7;
            return nullptr;
        case 'b':
            *value = 8;
            return nullptr;
        case 'f':
            *value = 12;
            return nullptr;
        case 'n':
            *value = 10;
            return nullptr;
        case 'r':
            *value = 13;
            return nullptr;
        case 't':
            *value = 9;
            return nullptr;
        case 'v':
            *value = 11;
            return nullptr;
        case 'x': {
            int digits[2];
            // Exactly two digits are taken: \x41 gives 4 * 16 + 1 = 65, and a third digit is an
            // ordinary character after it.
            for (int& digit : digits) {
                if (i >= len) {
                    return errPremature;
                }
                digit = HexDigit(pat[i++]);
                if (digit < 0) {
                    return errBadHex;
                }
            }
            *value = digits[0] * 16 + digits[1];
            return nullptr;
        }
        default:
            *value = c;
            return nullptr;
    }
}

// Reads one token and moves i past it. kind selects the case in CompileToken, and ch carries the
// character for tokens that may turn out to be literals or digits. Apart from i it changes no
// state, which EndsAnchorContext relies on for looking ahead.
const char* Compiler::NextToken(int* kind, int* ch) {
    if (i >= len) {
        *kind = TokenEnd;
        *ch = 0;
        return nullptr;
    }
    int c = Translate(pat[i++]);
    *kind = t.plainTokens[c];
    *ch = c;
    if (*kind != TokenBackslash) {
        if (*kind == TokenOrdinary) {
            *ch = WholeCharacter(c);
        }
        return nullptr;
    }
    if (i >= len) {
        return errPremature;
    }
    // The character after a backslash is looked up untranslated: with case folding, \W would
    // otherwise become \w.
    c = pat[i++];
    *kind = t.quotedTokens[c];
    *ch = c;
    if (*kind == TokenOrdinary) {
        if (t.flags & SyntaxEscapes) {
            int value = 0;
            // ReadEscape gives a byte beyond ASCII back unchanged. Such a byte is not an escape
            // and goes on below, where a UTF-8 character is read whole.
            const bool escape = c < 0x80;
            if (const char* error = ReadEscape(c, &value)) {
                return error;
            }
            if (escape) {
                *ch = utf8 && value >= 0x80 ? EscapedByte(value) : Translate(value);
                return nullptr;
            }
        }
        *ch = c < 0x80 ? Translate(c) : WholeCharacter(c);
    }
    return nullptr;
}

// A $ is a line-end test only at the end of the pattern or before an alternation or group close.
bool Compiler::EndsAnchorContext() {
    // The next token is only looked at, and i is put back so that the main loop reads it again. An
    // error in it counts as no.
    int saved = i;
    int kind = TokenOrdinary;
    int ch = 0;
    const char* error = NextToken(&kind, &ch);
    i = saved;
    return !error && (kind == TokenEnd || kind == TokenAlternation || kind == TokenGroupClose);
}

// Reads one member or range end, which the caller has checked to be there. The value comes back
// untranslated, since CompileSet has to walk a range in its written order and translates the
// members one by one. Without SyntaxEscapes a backslash is a plain member, so [\n] holds a
// backslash and an n.
const char* Compiler::ReadSetMember(int* value) {
    int c = pat[i++];
    if (c == '\\' && (t.flags & SyntaxEscapes)) {
        if (i >= len) {
            return errPremature;
        }
        const int escaped = pat[i++];
        if (escaped >= 0x80) {
            *value = WholeCharacter(escaped);
            return nullptr;
        }
        const char* error = ReadEscape(escaped, value);
        *value = EscapedByte(*value);
        return error;
    }
    *value = WholeCharacter(c);
    return nullptr;
}

// Reads a set from behind its [ to its closing ]. Members below 0x80, or all of them in a
// single-byte text, are gathered as bits, and the rest as ranges in wide. What was found then
// decides between the byte set and the UTF-8 set, so nothing is emitted until the ] has been read.
const char* Compiler::CompileSet() {
    if (const char* error = Reserve(CharSetSize)) {
        return error;
    }
    unsigned char bits[32] = {};
    CharacterRanges wide;  // in UTF-8, the members beyond ASCII
    if (i >= len) {
        return errPremature;
    }
    bool complement = pat[i] == '^';
    if (complement) {
        ++i;
    }
    for (bool first = true;; first = false) {
        if (i >= len) {
            return errPremature;
        }
        // A ] in first place is a member, also after ^: []a] holds ] and a.
        if (pat[i] == ']' && !first) {
            ++i;
            break;
        }
        int low = 0;
        if (const char* error = ReadSetMember(&low)) {
            return error;
        }
        int high = low;
        // A hyphen just before the closing bracket is no range, so [a-] holds a and the hyphen.
        // The test of i + 1 also ensures that ReadSetMember has a byte to read.
        if (i + 1 < len && pat[i] == '-' && pat[i + 1] != ']') {
            ++i;
            if (const char* error = ReadSetMember(&high)) {
                return error;
            }
        }
        // The first member counts even when the range is empty: [z-a] holds z.
        if (high < low) {
            high = low;
        }
        // A UTF-8 range that crosses 0x80 is split: [a-é] sets the bits for 0x61 to 0x7F here and
        // adds 0x80 to 0xE9 to wide below.
        for (int b = low; b <= high && b < (utf8 ? 0x80 : 256); ++b) {
            int member = Translate(b);
            bits[member / 8] = static_cast<unsigned char>(bits[member / 8] | (1 << (member % 8)));
        }
        if (utf8 && high >= 0x80) {
            wide.emplace_back(static_cast<char32_t>(low < 0x80 ? 0x80 : low),
                              static_cast<char32_t>(high));
        }
    }
    if (utf8 && (complement || !wide.empty())) {
        // A set of ASCII members alone matches single bytes, whole characters already, and
        // stays a Cchar_set.
        if (fold) {
            // Joined before the other cases are added, and once more in EmitUtf8Set, because the
            // added ranges have not been through a joining yet.
            JoinRanges(wide);
            AddOtherCases(wide);
        }
        return EmitUtf8Set(bits, wide, complement);
    }
    if (complement) {
        // Flipping the 256 bits puts the newline into a set such as [^a].
        for (unsigned char& byte : bits) {
            byte = static_cast<unsigned char>(~byte);
        }
    }
    BeginItem();
    Emit1(Cchar_set);
    std::memcpy(cp->code + pc, bits, sizeof bits);
    pc += static_cast<int>(sizeof bits);
    return nullptr;
}

// An operator character where it has no operator meaning.
const char* Compiler::EmitOrdinary(int ch) {
    // Under SyntaxStrictContext a misplaced operator ends the compilation. Otherwise it matches
    // itself, as the * in *a or the ^ in a^b does.
    if (t.flags & SyntaxStrictContext) {
        return errBadlyPlacedSpecial;
    }
    if (const char* error = Reserve(2)) {
        return error;
    }
    BeginItem();
    Emit2(Cliteral, ch);
    return nullptr;
}

// One character written in a UTF-8 pattern: its bytes as literals, one item; a stray byte, or
// a letter that matches in either case, as a set.
const char* Compiler::EmitCharacter(int ch) {
    // A single byte needs no more than a literal. Either case of an ASCII letter is covered by the
    // translation, already applied to ch.
    if (!utf8 || ch < 0x80) {
        if (const char* error = Reserve(2)) {
            return error;
        }
        BeginItem();
        Emit2(Cliteral, ch);
        return nullptr;
    }
    const auto c = static_cast<char32_t>(ch);
    CharacterRanges members{{c, c}};
    if (fold) {
        AddOtherCases(members);
    }
    const bool stray = c >= StrayByte + 0x80 && c <= StrayByte + 0xFF;
    // A literal for a stray byte would also match that byte inside a whole sequence, such as the
    // C3 that begins é. A letter with other cases needs a choice between characters, which a run
    // of literals cannot express.
    if (stray || members.size() > 1 || members[0].first != members[0].second) {
        const unsigned char none[32] = {};
        return EmitUtf8Set(none, members, false);
    }
    const int n = c < 0x800 ? 2 : (c < 0x10000 ? 3 : 4);
    if (const char* error = Reserve(2 * n)) {
        return error;
    }
    // One BeginItem for the whole character makes a following * repeat its full sequence and not
    // just its last byte.
    BeginItem();
    static const int leads[] = {0, 0, 0xC0, 0xE0, 0xF0};
    // For U+00E9, n is 2: the first literal is 0xC0 | 3 = 0xC3, and the loop adds 0x80 | 0x29 =
    // 0xA9.
    Emit2(Cliteral, leads[n] | static_cast<int>(c >> (6 * (n - 1))));
    for (int k = n - 2; k >= 0; --k) {
        Emit2(Cliteral, 0x80 | static_cast<int>((c >> (6 * k)) & 0x3F));
    }
    return nullptr;
}

// A Cutf8_set of the ASCII members in the bits of ascii (its first 16 bytes) and the ranges
// beyond ASCII, or of all the others.
const char* Compiler::EmitUtf8Set(const unsigned char* ascii, CharacterRanges ranges,
                                  bool complement) {
    // ranges is the function's own copy, so joining and clipping do not touch the caller's list.
    JoinRanges(ranges);
    unsigned char map[32] = {};
    for (int k = 0; k < 16; ++k) {
        // The ASCII bits are inverted here once and for all. The ranges are stored as written, and
        // the flag byte after the map says that they are the characters left out.
        map[k] = static_cast<unsigned char>(complement ? ~ascii[k] : ascii[k]);
    }
    auto mark = [&map](int b) {
        map[b / 8] = static_cast<unsigned char>(map[b / 8] | (1 << (b % 8)));
    };
    for (int b = 0x80; b < 256 && complement; ++b) {
        mark(b);  // any of them may begin a character the ranges do not hold
    }
    for (auto& range : ranges) {
        if (range.second > 0x10FFFF) {
            range.second = 0x10FFFF;
        }
        if (complement || range.first > range.second) {
            continue;
        }
        // The first bytes of the characters in the range, in each length of sequence.
        const char32_t limits[][3] = {
            {0x80, 0x7FF, 0xC0}, {0x800, 0xFFFF, 0xE0}, {0x10000, 0x10FFFF, 0xF0}};
        for (int n = 0; n < 3; ++n) {
            const char32_t a = range.first > limits[n][0] ? range.first : limits[n][0];
            const char32_t b = range.second < limits[n][1] ? range.second : limits[n][1];
            const int shift = 6 * (n + 1);
            // The bits above the shift are what the first byte carries. U+00E9 to U+20AC has 3 to
            // 0x1F in the two-byte row, marking C3 to DF, and 0 to 2 in the three-byte row,
            // marking E0 to E2. The test a <= b drops a row that the range does not reach.
            for (char32_t lead = a >> shift; a <= b && lead <= (b >> shift); ++lead) {
                mark(static_cast<int>(limits[n][2] | lead));
            }
        }
        // Stray bytes from 0x80 on stand for themselves.
        const char32_t a = range.first > StrayByte + 0x80 ? range.first : StrayByte + 0x80;
        const char32_t b = range.second < StrayByte + 0xFF ? range.second : StrayByte + 0xFF;
        // The code of a stray byte stands for no encoded sequence, so the byte itself has to be
        // marked.
        for (char32_t c = a; c <= b; ++c) {
            mark(static_cast<int>(c - StrayByte));
        }
    }
    const int count = static_cast<int>(ranges.size());
    const int size = Utf8SetHeader + Utf8RangeSize * count;
    if (size > MaxProgram) {
        return errOutOfMemory;
    }
    if (const char* error = Reserve(size)) {
        return error;
    }
    BeginItem();
    Emit1(Cutf8_set);
    std::memcpy(cp->code + pc, map, sizeof map);
    pc += static_cast<int>(sizeof map);
    Emit1(complement ? Utf8SetComplement : 0);
    // Two bytes, low one first, are enough for the count, because the size check above bounds it.
    // The range ends follow in the same order in three bytes: U+20AC is stored as AC 20 00.
    Emit2(count & 0xFF, count >> 8);
    for (const auto& range : ranges) {
        for (const char32_t c : {range.first, range.second}) {
            Emit1(static_cast<int>(c & 0xFF));
            Emit1(static_cast<int>((c >> 8) & 0xFF));
            Emit1(static_cast<int>(c >> 16));
        }
    }
    return nullptr;
}

// Writes the code for one token. Run must already have set level to the token's precedence, since
// start, the beginning of the operand a repetition or alternation works on, is taken from it on
// entry.
const char* Compiler::CompileToken(int kind, int ch) {
    int& start = starts[depth][level];
    switch (kind) {
        case TokenEnd:
            return nullptr;
        case TokenOrdinary:
            return EmitCharacter(ch);
        case TokenAny:
            if (utf8) {
                if (const char* error = Reserve(1)) {
                    return error;
                }
                BeginItem();
                Emit1(Cutf8_any);
                return nullptr;
            }
            [[fallthrough]];
        case TokenTextStart:
        case TokenTextEnd:
        case TokenWordStart:
        case TokenWordEnd:
        case TokenWordEdge:
        case TokenNotWordEdge: {
            if (const char* error = Reserve(1)) {
                return error;
            }
            // The two arrays are parallel: the code at an index belongs to the kind at the same
            // index, and the loop bound is their length.
            static const Code codes[] = {Cnot_newline,   Cat_text_start, Cat_text_end,
                                         Cat_word_start, Cat_word_end,   Cat_word_edge,
                                         Cnot_word_edge};
            static const int kinds[] = {TokenAny,        TokenTextStart, TokenTextEnd,
                                        TokenWordStart,  TokenWordEnd,   TokenWordEdge,
                                        TokenNotWordEdge};
            BeginItem();
            for (int k = 0; k < 7; ++k) {
                if (kinds[k] == kind) {
                    Emit1(codes[k]);
                }
            }
            return nullptr;
        }
        case TokenNonWordChar:
            if (utf8) {
                // The set is that of the ASCII word characters, complemented. Every character
                // beyond ASCII is therefore a non-word character here and is matched whole.
                unsigned char word[32] = {};
                for (int b = 0; b < 128; ++b) {
                    if (t.wordTable[b]) {
                        word[b / 8] = static_cast<unsigned char>(word[b / 8] | (1 << (b % 8)));
                    }
                }
                return EmitUtf8Set(word, CharacterRanges(), true);
            }
            [[fallthrough]];
        case TokenWordChar:
            if (const char* error = Reserve(2)) {
                return error;
            }
            BeginItem();
            Emit2(kind == TokenWordChar ? Cclass : Cnot_class, 1);
            return nullptr;
        case TokenLineStart:
            // At the beginning means at the start of the pattern, after an alternation or after a
            // group opening.
            if (!atBeginning) {
                return EmitOrdinary(ch);
            }
            if (const char* error = Reserve(1)) {
                return error;
            }
            BeginItem();
            Emit1(Cat_line_start);
            return nullptr;
        case TokenLineEnd:
            if (!EndsAnchorContext()) {
                return EmitOrdinary(ch);
            }
            if (const char* error = Reserve(1)) {
                return error;
            }
            BeginItem();
            Emit1(Cat_line_end);
            return nullptr;
        case TokenOptional:
        case TokenStar:
        case TokenPlus: {
            if (atBeginning) {
                return EmitOrdinary(ch);
            }
            int s = start;
            if (s == pc) {
                return nullptr;  // nothing repeatable before it
            }
            // Room for the three jumps that a plus needs; the others need fewer.
            if (const char* error = Reserve(9)) {
                return error;
            }
            // For a*, the literal at 0 moves to 3. A loop_back at 5 returns to 0, and the
            // failure_jump at 0 leads to 8, behind the loop. The loop_back must be in place before
            // the failure_jump is set, so that pc is the exit.
            Insert(s, JumpSize);
            if (kind == TokenOptional) {
                SetJump(s, Cfailure_jump, pc);
                return nullptr;
            }
            SetJump(pc, Cloop_back, s);
            pc += JumpSize;
            SetJump(s, Cfailure_jump, pc);
            if (kind == TokenPlus) {
                // A plus is a star with a jump in front that passes over the failure_jump and
                // lands on the item, so the first round cannot be skipped. For a+, the jump at 0
                // leads to 6, and the loop_back, now at 8, returns to the failure_jump at 3.
                Insert(s, JumpSize);
                SetJump(s, Cpush_placeholder, s + 2 * JumpSize);
            }
            return nullptr;
        }
        case TokenAlternation: {
            if (const char* error = Reserve(2 * JumpSize)) {
                return error;
            }
            if (numPending >= MaxPending) {
                return errTooComplex;
            }
            int s = start;
            Insert(s, JumpSize);
            // For a|b, the first literal moves to 3 and the goto goes to 5. The failure_jump at 0
            // leads to 8, where the second alternative begins.
            SetJump(s, Cfailure_jump, pc + JumpSize);
            cp->code[pc] = Cgoto;
            // The goto has to pass over the remaining alternatives, whose length is not known yet.
            // Run fills in the offset when the level drops below the alternation.
            pending[numPending++] = pc + 1;
            pc += JumpSize;
            // A further alternation then puts its jump in front of the latest alternative and
            // leaves the earlier ones where they are.
            start = pc;
            return nullptr;
        }
        case TokenGroupOpen: {
            BeginItem();
            if (depth >= MaxNesting) {
                return errTooComplex;
            }
            int reg = 0;
            // From the tenth group on, reg stays 0 and no register code is written, but the group
            // still bounds its alternatives and can be repeated.
            if (nextRegister <= MaxRegister) {
                if (const char* error = Reserve(2)) {
                    return error;
                }
                reg = nextRegister++;
                Emit2(Cgroup_open, reg);
                cp->usesGroups = 1;
            }
            regStack[depth++] = reg;
            // Set after the group_open code has been emitted, so that an alternation inside the
            // group inserts its jump behind that code and not in front of it.
            for (int& s : starts[depth]) {
                s = pc;
            }
            level = 0;
            return nullptr;
        }
        case TokenGroupClose: {
            if (depth == 0) {
                return errBadParenthesis;
            }
            int reg = regStack[--depth];
            // Back to the innermost level, so that a repetition that follows applies to the whole
            // group.
            level = 4;
            if (reg) {
                if (const char* error = Reserve(2)) {
                    return error;
                }
                Emit2(Cgroup_close, reg);
                cp->usesGroups = 1;
            }
            return nullptr;
        }
        case TokenBackref:
        case TokenTwoDigitRef: {
            int reg = ch - '0';
            if (kind == TokenTwoDigitRef) {
                int digits[2];
                for (int& digit : digits) {
                    if (i >= len) {
                        return errPremature;
                    }
                    digit = pat[i++] - '0';
                    if (digit < 0 || digit > 9) {
                        return errBadRegister;
                    }
                }
                // The digits 07 give register 7, while 00 and 10 fail the range check below.
                reg = digits[0] * 10 + digits[1];
            }
            if (reg < 1 || reg > MaxRegister) {
                return errBadRegister;
            }
            if (const char* error = Reserve(2)) {
                return error;
            }
            BeginItem();
            Emit2(Cbackref, reg);
            cp->usesGroups = 1;
            return nullptr;
        }
        case TokenSetOpen:
            return CompileSet();
        default:
            return errBadlyPlacedSpecial;  // no such kind comes out of the tables
    }
}

// The main loop. A token is read, the level is moved to its precedence, and its code is emitted,
// in that order: gotos that end here must be resolved before the token adds code of its own.
const char* Compiler::Run() {
    for (int& s : starts[0]) {
        s = 0;
    }
    for (;;) {
        int kind = TokenEnd;
        int ch = 0;
        if (const char* error = NextToken(&kind, &ch)) {
            return error;
        }
        int p = t.precedence[kind];
        if (p > level) {
            for (int l = level + 1; l <= p; ++l) {
                // The levels just entered have their operand begin here. The levels further out
                // keep their earlier starts.
                starts[depth][l] = pc;
            }
            level = p;
        } else if (p < level) {
            level = p;
            // Gotos from the operand now closed are the last ones pushed and lie at or behind its
            // start; those of enclosing groups lie before it and stay pending. In a|b, the goto
            // with its operand at 6 gets 10 - 8 = 2 and leads to 10, behind the b.
            while (numPending > 0 && pending[numPending - 1] >= starts[depth][level]) {
                int operand = pending[--numPending];
                WriteOffset(cp->code + operand, pc - (operand + 2));
            }
        }
        if (const char* error = CompileToken(kind, ch)) {
            return error;
        }
        if (kind == TokenEnd) {
            break;
        }
        // Set after the token is compiled, because CompileToken needs to know what stood before
        // it.
        atBeginning = kind == TokenAlternation || kind == TokenGroupOpen;
    }
    if (depth > 0) {
        return errBadParenthesis;
    }
    if (numPending > 0) {
        return errTooComplex;  // an alternation left open; cannot come from the syntax
    }
    if (const char* error = Reserve(1)) {
        return error;
    }
    Emit1(Csucceed);
    return nullptr;
}

}  // namespace

const char* CompilePattern(const char* pattern, std::int16_t length, CompiledPattern* compiled) {
    if (!compiled) {
        return errOutOfMemory;
    }
    // Results of an earlier compilation are cleared first, so that a failed one leaves none
    // behind. The caller's settings, which are translation, utf8, foldCase and the map pointer,
    // stay as they are.
    compiled->used = 0;
    compiled->firstCharMapValid = 0;
    compiled->canBeEmpty = 0;
    compiled->usesGroups = 0;
    compiled->anchor = AnchorNone;
    if (!compiled->code || compiled->allocated <= 0) {
        // With a null code this allocates; with a block whose size is not known it resizes that
        // block and so does not leak it.
        void* fresh = std::realloc(compiled->code, 256);
        if (!fresh) {
            compiled->allocated = 0;
            return errOutOfMemory;
        }
        compiled->code = static_cast<unsigned char*>(fresh);
        compiled->allocated = 256;
    }
    Compiler compiler(pattern, length < 0 ? 0 : length, compiled);
    const char* error = compiler.Run();
    // A failed program counts as zero bytes long, though its buffer is kept for the next
    // compilation.
    compiled->used = static_cast<std::int16_t>(error ? 0 : compiler.Used());
    return error;
}

void FreePattern(CompiledPattern* compiled) {
    if (!compiled) {
        return;
    }
    // Freeing null does nothing, so a second call is harmless. With code null and allocated 0, the
    // record can be compiled into again.
    std::free(compiled->code);
    compiled->code = nullptr;
    compiled->allocated = 0;
    compiled->used = 0;
    compiled->firstCharMapValid = 0;
}
