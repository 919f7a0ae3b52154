// The compiler's byte programs for each construct, its error texts, and the syntax flags.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "text/regexpr.h"
#include "text/regexprProgram.h"

namespace {

// Compiles under the given syntax and restores the default syntax afterwards.
class Compiled {
  public:
    // The fields of cp are set first because CompilePattern reads them. The syntax is shared state
    // outside the object, so it is put back at once and a later test does not inherit the flags.
    explicit Compiled(const std::string& pattern, std::uint16_t flags = 0, bool utf8 = false,
                      bool fold = false) {
        cp.utf8 = utf8 ? 1 : 0;
        cp.foldCase = fold ? 1 : 0;
        std::uint16_t previous = SetSyntax(flags);
        // The length is passed in 16 bits, so a pattern may have at most 32767 bytes; the longest
        // ones in these tests have 20000.
        error = CompilePattern(pattern.data(), static_cast<std::int16_t>(pattern.size()), &cp);
        SetSyntax(previous);
    }
    ~Compiled() { FreePattern(&cp); }
    // A copy would hold the same cp.code, and both destructors would free it.
    Compiled(const Compiled&) = delete;
    Compiled& operator=(const Compiled&) = delete;
    // Gives an error and a listing the same form, so that one expected string can stand for either
    // outcome.
    std::string Dump() const {
        return error ? std::string("error: ") + error : DumpProgram(cp.code, cp.used);
    }

    CompiledPattern cp{};
    // Stays null when the pattern compiles.
    const char* error = nullptr;
};

// The number before an instruction is its byte address, so the listing also fixes instruction
// sizes. In "a*" the failure_jump takes bytes 0 to 2, the literal 3 and 4, the loop_back 5 to 7,
// and succeed stands at 8. In "a+" the placeholder jumps over the failure_jump to 6, so the first
// pass through the body cannot be skipped.
struct LayoutCase {
    // Read up to its terminator, so a pattern in this table cannot contain NUL.
    const char* pattern;
    const char* program;
};

// Exact programs: jump targets are shown as absolute addresses.
const LayoutCase layouts[] = {
    {"", "0 succeed\n"},
    {"ab", "0 literal a\n2 literal b\n4 succeed\n"},
    {"a*", "0 failure_jump 8\n3 literal a\n5 loop_back 0\n8 succeed\n"},
    {"a+", "0 placeholder 6\n3 failure_jump 11\n6 literal a\n8 loop_back 3\n11 succeed\n"},
    {"a?", "0 failure_jump 5\n3 literal a\n5 succeed\n"},
    {"ab*", "0 literal a\n2 failure_jump 10\n5 literal b\n7 loop_back 2\n10 succeed\n"},
    {"a**",
     "0 failure_jump 14\n3 failure_jump 11\n6 literal a\n8 loop_back 3\n11 loop_back 0\n"
     "14 succeed\n"},
    {"a\\|b", "0 failure_jump 8\n3 literal a\n5 goto 10\n8 literal b\n10 succeed\n"},
    {"a\\|b\\|c",
     "0 failure_jump 8\n3 literal a\n5 goto 18\n8 failure_jump 16\n11 literal b\n13 goto 18\n"
     "16 literal c\n18 succeed\n"},
    {"\\|a", "0 failure_jump 6\n3 goto 8\n6 literal a\n8 succeed\n"},
    {"\\(ab\\)*",
     "0 failure_jump 14\n3 open 1\n5 literal a\n7 literal b\n9 close 1\n11 loop_back 0\n"
     "14 succeed\n"},
    {"x\\(a\\|b\\)",
     "0 literal x\n2 open 1\n4 failure_jump 12\n7 literal a\n9 goto 14\n12 literal b\n"
     "14 close 1\n16 succeed\n"},
    {"\\(a\\)\\1", "0 open 1\n2 literal a\n4 close 1\n6 backref 1\n8 succeed\n"},
    // Operators where ^ would be an anchor are ordinary characters.
    {"*a", "0 literal *\n2 literal a\n4 succeed\n"},
    {"a\\|*b", "0 failure_jump 8\n3 literal a\n5 goto 12\n8 literal *\n10 literal b\n12 succeed\n"},
    {"\\(*a\\)", "0 open 1\n2 literal *\n4 literal a\n6 close 1\n8 succeed\n"},
    {"+?", "0 failure_jump 5\n3 literal +\n5 succeed\n"},  // the ordinary + can be repeated
    // Anchors only in their places; an operator after ^ or $ repeats nothing.
    {"^*", "0 line_start\n1 succeed\n"},
    {"^a$", "0 line_start\n1 literal a\n3 line_end\n4 succeed\n"},
    {"a^b", "0 literal a\n2 literal ^\n4 literal b\n6 succeed\n"},
    {"a$b", "0 literal a\n2 literal $\n4 literal b\n6 succeed\n"},
    {"a^*", "0 literal a\n2 literal ^\n4 succeed\n"},
    {"a$*", "0 literal a\n2 literal $\n4 succeed\n"},
    {"a$\\|^b",
     "0 failure_jump 9\n3 literal a\n5 line_end\n6 goto 12\n9 line_start\n10 literal b\n"
     "12 succeed\n"},
    {"\\(^a$\\)", "0 open 1\n2 line_start\n3 literal a\n5 line_end\n6 close 1\n8 succeed\n"},
    // Zero-width tests are items and can be repeated.
    {"\\<*", "0 failure_jump 7\n3 word_start\n4 loop_back 0\n7 succeed\n"},
    {"\\w\\W\\<\\>\\b\\B\\`\\'",
     "0 class 1\n2 not_class 1\n4 word_start\n5 word_end\n6 word_edge\n7 not_word_edge\n"
     "8 text_start\n9 text_end\n10 succeed\n"},
    {".", "0 not_newline\n1 succeed\n"},
    // Quoted characters without a meaning, and newline, are literal.
    {"\\.\\*\\[\\^\\$\\\\\\{\\n",
     "0 literal .\n2 literal *\n4 literal [\n6 literal ^\n8 literal $\n10 literal \\x5c\n"
     "12 literal {\n14 literal n\n16 succeed\n"},
    {"a\nb", "0 literal a\n2 literal \\x0a\n4 literal b\n6 succeed\n"},
    // Sets.
    {"[a-c]", "0 set abc\n33 succeed\n"},
    {"[a-]", "0 set -a\n33 succeed\n"},
    {"[-a]", "0 set -a\n33 succeed\n"},
    {"[]]", "0 set ]\n33 succeed\n"},
    {"[]a-]", "0 set -]a\n33 succeed\n"},
    {"[z-a]", "0 set z\n33 succeed\n"},
    {"[a-cx-z]", "0 set abcxyz\n33 succeed\n"},
    {"[\\n]", "0 set \\x5cn\n33 succeed\n"},
    {"[.*^$]", "0 set $*.^\n33 succeed\n"},
    // Ten groups: the tenth groups but records nothing.
    {"\\(\\(\\(\\(\\(\\(\\(\\(\\(\\(x\\)\\)\\)\\)\\)\\)\\)\\)\\)\\)",
     "0 open 1\n2 open 2\n4 open 3\n6 open 4\n8 open 5\n10 open 6\n12 open 7\n14 open 8\n"
     "16 open 9\n18 literal x\n20 close 9\n22 close 8\n24 close 7\n26 close 6\n28 close 5\n"
     "30 close 4\n32 close 3\n34 close 2\n36 close 1\n38 succeed\n"},
    {"\\(\\)\\(\\)\\(\\)\\(\\)\\(\\)\\(\\)\\(\\)\\(\\)\\(\\)\\(a\\)*\\9",
     "0 open 1\n2 close 1\n4 open 2\n6 close 2\n8 open 3\n10 close 3\n12 open 4\n14 close 4\n"
     "16 open 5\n18 close 5\n20 open 6\n22 close 6\n24 open 7\n26 close 7\n28 open 8\n"
     "30 close 8\n32 open 9\n34 close 9\n36 failure_jump 44\n39 literal a\n41 loop_back 36\n"
     "44 backref 9\n46 succeed\n"},
};

TEST(RegexprCompile, LaysOutEachConstruct) {
    for (const LayoutCase& c : layouts) {
        // Uses the default arguments: no syntax flags, single bytes and regard to case. The object
        // is new for each pattern, so no storage carries over from the one before.
        Compiled compiled(c.pattern);
        EXPECT_EQ(compiled.Dump(), c.program) << "pattern " << c.pattern;
    }
}

// For a UTF-8 text: `.`, sets with members beyond ASCII or complemented, \W and stray bytes
// read whole characters; a set of ASCII members stays a byte set; a written character is one
// item of its bytes; without regard to case, a letter beyond ASCII becomes the set of its cases.
TEST(RegexprCompile, LaysOutUtf8Constructs) {
    const struct {
        const char* pattern;
        bool fold;
        // A utf8_set takes 36 bytes and 6 more per range: "[^a]" has no range and ends at 36, one
        // range ends at 42 and two at 48. Ranges that touch are merged, so the folded Cyrillic
        // range, capitals next to small letters, is the single U+0410-U+044F. The stray byte FF is
        // listed as U+DCFF, which keeps it apart from the character U+00FF.
        const char* program;
    } cases[] = {
        {".", false, "0 utf8_any\n1 succeed\n"},
        {"\xC3\xA9*", false,
         "0 failure_jump 10\n3 literal \\xc3\n5 literal \\xa9\n7 loop_back 0\n10 succeed\n"},
        {"[\xC3\xA4\xD0\xB6]", false, "0 utf8_set  U+00E4-U+00E4 U+0436-U+0436\n48 succeed\n"},
        {"[^a]", false, "0 utf8_set ^a\n36 succeed\n"},
        {"[a-c]", false, "0 set abc\n33 succeed\n"},
        {"[\xD0\xB0-\xD1\x8F]", true, "0 utf8_set  U+0410-U+044F\n42 succeed\n"},
        {"\xC3\xA4", true, "0 utf8_set  U+00C4-U+00C4 U+00E4-U+00E4\n48 succeed\n"},
        {"\xCF\x83", true, "0 utf8_set  U+03A3-U+03A3 U+03C2-U+03C3\n48 succeed\n"},
        {"\xFF", false, "0 utf8_set  U+DCFF-U+DCFF\n42 succeed\n"},
        {"\\W", false,
         "0 utf8_set ^0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz\n36 "
         "succeed\n"},
    };
    for (const auto& c : cases) {
        Compiled compiled(c.pattern, 0, true, c.fold);
        EXPECT_EQ(compiled.Dump(), c.program) << "pattern " << c.pattern;
    }
}

// The flag is set by a group and also by a back reference alone: "a\\1" opens no group but still
// needs the registers.
TEST(RegexprCompile, SetsFlagsOfTheProgram) {
    Compiled plain("ab*");
    EXPECT_EQ(plain.cp.usesGroups, 0);
    Compiled grouped("\\(a\\)");
    EXPECT_EQ(grouped.cp.usesGroups, 1);
    Compiled reference("a\\1");
    EXPECT_EQ(reference.cp.usesGroups, 1);
    // A complemented set is the complement of all 256 bytes, newline included.
    Compiled complement("[^]]");
    // Stops here on an error, because the loop reads the 32 bytes after the first opcode directly.
    ASSERT_EQ(complement.error, nullptr);
    for (int b = 0; b < 256; ++b) {
        // Byte 0 is the opcode, and the bit of character b is bit b % 8 of byte 1 + b / 8. For
        // ']', which is 93, that is bit 5 of byte 12.
        bool member = (complement.cp.code[1 + b / 8] >> (b % 8)) & 1;
        EXPECT_EQ(member, b != ']') << b;
    }
}

struct ErrorCase {
    // A std::string, as the long patterns are built at run time.
    std::string pattern;
    // Null where the pattern must compile; these rows stand beside the failing ones to pin the
    // limits from both sides.
    const char* error;
};

std::string Repeat(const std::string& piece, int times) {
    std::string out;
    for (int k = 0; k < times; ++k) {
        out += piece;
    }
    return out;
}

TEST(RegexprCompile, ReportsEachErrorText) {
    const char* parenthesis = "Badly placed parenthesis";
    const char* premature = "Regular expression ends prematurely";
    const char* complex = "Regular expression too complex";
    const char* memory = "Out of memory";
    // The limits in numbers: 99 nested groups compile and 100 do not; 100 bars compile and 101 do
    // not. A set takes 33 bytes, so 900 sets need 29701 bytes with the succeed, while 1000 need
    // 33001 and pass the limit of 32767. The 20000 literals would need 40001.
    const ErrorCase cases[] = {
        {"\\)", parenthesis},
        {"a\\)b", parenthesis},
        {"\\(a", parenthesis},
        {"a\\|\\(b", parenthesis},  // an alternation pending across an open group
        {"\\(a\\|b", parenthesis},
        {"\\(\\(a\\)", parenthesis},
        {"[abc", premature},
        {"[", premature},
        {"[^", premature},
        {"[]", premature},
        {"[a-", premature},
        {"ab\\", premature},
        {"\\", premature},
        {"\\0", "Bad match register number"},
        {Repeat("\\(", 99) + "a" + Repeat("\\)", 99), nullptr},
        {Repeat("\\(", 100) + "a" + Repeat("\\)", 100), complex},
        {Repeat("\\(", 10000), complex},
        {"a" + Repeat("\\|a", 100), nullptr},
        {"a" + Repeat("\\|a", 101), complex},
        {Repeat("[a-z]", 900), nullptr},
        {Repeat("[a-z]", 1000), memory},  // the program would pass 32767 bytes
        {std::string(20000, 'x'), memory},
    };
    for (const ErrorCase& c : cases) {
        Compiled compiled(c.pattern);
        // EXPECT_STREQ takes two null pointers as equal, so the rows without an error need no
        // branch of their own. The pattern is cut to 40 characters to keep a failure message
        // readable.
        EXPECT_STREQ(compiled.error, c.error) << "pattern " << c.pattern.substr(0, 40);
        // A failed compile must leave a program of length zero, and a search with it must report
        // no match instead of running the part already laid out.
        if (c.error) {
            EXPECT_EQ(compiled.cp.used, 0);
            const char* text = "aaa";
            EXPECT_EQ(SearchOne(&compiled.cp, text, 3, 0, 3, nullptr), NoMatch);
        }
    }
}

TEST(RegexprCompile, ReusesAndGrowsTheProgramStorage) {
    // Used without the Compiled wrapper because the same cp has to go through several compiles.
    CompiledPattern cp{};
    ASSERT_EQ(CompilePattern("a", 1, &cp), nullptr);
    // The first block has 256 bytes although this program needs only 3.
    EXPECT_EQ(cp.allocated, 256);
    std::string longer(300, 'q');
    ASSERT_EQ(CompilePattern(longer.data(), 300, &cp), nullptr);
    EXPECT_GE(cp.allocated, 601);
    // 300 literals of two bytes each and the final succeed make 601, more than the first block
    // holds.
    EXPECT_EQ(cp.used, 601);
    // Taken after the growth, since growing may move the block.
    unsigned char* storage = cp.code;
    ASSERT_EQ(CompilePattern("b", 1, &cp), nullptr);
    // A shorter program goes into the block already there, which is neither shrunk nor replaced.
    // It is written from address 0, so nothing of the 601 bytes before it shows in the listing.
    EXPECT_EQ(cp.code, storage);
    EXPECT_EQ(DumpProgram(cp.code, cp.used), "0 literal b\n2 succeed\n");
    FreePattern(&cp);
}

struct FlagCase {
    // May join several flags, as some rows need two to show how they work together.
    std::uint16_t flags;
    const char* pattern;
    const char* program;  // or "error: text"
};

TEST(RegexprCompile, FollowsTheSyntaxFlags) {
    // Some rows show which rule wins. With SyntaxEscapes alone \b stays a word edge; it becomes
    // the character 08 once SyntaxNoWordOps is set too. Numbers after \x and \v have exactly two
    // digits: \v05 refers to group 5, while \v0 ends too early and \v12 names no register.
    const FlagCase cases[] = {
        {SyntaxBareGroups | SyntaxBareBar, "(a|b)\\(",
         "0 open 1\n2 failure_jump 10\n5 literal a\n7 goto 12\n10 literal b\n12 close 1\n"
         "14 literal (\n16 succeed\n"},
        {SyntaxBareBar, "a\\|b", "0 literal a\n2 literal |\n4 literal b\n6 succeed\n"},
        {SyntaxQuotedPlusQuery, "a+b\\+",
         "0 literal a\n2 literal +\n4 placeholder 10\n7 failure_jump 15\n10 literal b\n"
         "12 loop_back 7\n15 succeed\n"},
        {SyntaxNewlineBar, "a\nb",
         "0 failure_jump 8\n3 literal a\n5 goto 10\n8 literal b\n10 succeed\n"},
        {SyntaxNoWordOps, "\\w\\<\\`", "0 literal w\n2 literal <\n4 literal `\n6 succeed\n"},
        // Alternation binds tighter than the anchors: ^ applies to both alternatives.
        {SyntaxTightBar, "^a\\|b",
         "0 line_start\n1 failure_jump 9\n4 literal a\n6 goto 11\n9 literal b\n11 succeed\n"},
        {0, "^a\\|b",
         "0 failure_jump 9\n3 line_start\n4 literal a\n6 goto 11\n9 literal b\n11 succeed\n"},
        {SyntaxStrictContext, "*a", "error: Badly placed special character"},
        {SyntaxStrictContext, "a^", "error: Badly placed special character"},
        {SyntaxStrictContext, "a$b", "error: Badly placed special character"},
        {SyntaxStrictContext, "^a*$",
         "0 line_start\n1 failure_jump 9\n4 literal a\n6 loop_back 1\n9 line_end\n10 succeed\n"},
        {SyntaxEscapes, "\\t\\n\\x41\\x7e\\a\\r\\f",
         "0 literal \\x09\n2 literal \\x0a\n4 literal A\n6 literal ~\n8 literal \\x07\n"
         "10 literal \\x0d\n12 literal \\x0c\n14 succeed\n"},
        {SyntaxEscapes, "\\b", "0 word_edge\n1 succeed\n"},
        {SyntaxEscapes | SyntaxNoWordOps, "\\b", "0 literal \\x08\n2 succeed\n"},
        {SyntaxEscapes, "[\\t\\x41\\]]", "0 set \\x09A]\n33 succeed\n"},
        {SyntaxEscapes, "[\\v]", "0 set \\x0b\n33 succeed\n"},
        {SyntaxEscapes, "\\xg1", "error: Bad hexadecimal number"},
        {SyntaxEscapes, "\\x4", "error: Regular expression ends prematurely"},
        {SyntaxEscapes, "[\\x4", "error: Regular expression ends prematurely"},
        {SyntaxEscapes, "\\v05", "0 backref 5\n2 succeed\n"},
        {SyntaxEscapes, "\\v12", "error: Bad match register number"},
        {SyntaxEscapes, "\\v00", "error: Bad match register number"},
        {SyntaxEscapes, "\\va1", "error: Bad match register number"},
        {SyntaxEscapes, "\\v0", "error: Regular expression ends prematurely"},
    };
    for (const FlagCase& c : cases) {
        // The flags hold just for this compile, so the order of the rows does not matter.
        Compiled compiled(c.pattern, c.flags);
        EXPECT_EQ(compiled.Dump(), c.program) << "flags " << c.flags << " pattern " << c.pattern;
    }
}

// Expects the default syntax 0 on entry, so it depends on other tests restoring what they set. Its
// second call does the same for those that follow.
TEST(RegexprCompile, SetSyntaxReturnsThePreviousWord) {
    EXPECT_EQ(SetSyntax(SyntaxBareBar), 0);
    EXPECT_EQ(SetSyntax(0), SyntaxBareBar);
}

TEST(RegexprCompile, TranslatesPatternCharacters) {
    unsigned char fold[256];
    for (int c = 0; c < 256; ++c) {
        // Maps capitals to small letters, 'A' or 65 to 97, and leaves the other bytes as they are.
        fold[c] = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    }
    CompiledPattern cp{};
    // Set before compiling, as the pattern's characters go through the table at that point. The
    // array has to stay alive for the matches below, which use it again.
    cp.translation = fold;
    ASSERT_EQ(CompilePattern("A[B-C]", 6, &cp), nullptr);
    // The ends of the range are translated as well, so B-C is stored as the members b and c. The
    // set begins at 2 and takes 33 bytes, which puts succeed at 35.
    EXPECT_EQ(DumpProgram(cp.code, cp.used), "0 literal a\n2 set bc\n35 succeed\n");
    // The program holds small letters only, so the capital C here and the capital A below match
    // because the text is translated while it is read.
    EXPECT_EQ(MatchOne(&cp, "aCx", 3, 0, nullptr), 2);
    EXPECT_EQ(MatchOne(&cp, "Ab", 2, 0, nullptr), 2);
    FreePattern(&cp);
}

}  // namespace
