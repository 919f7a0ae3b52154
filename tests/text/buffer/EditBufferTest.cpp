// EditBuffer: queries at the edges of the text, edits at the capacity, the remembered line, and
// random edits checked against a plain string.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "text/EditBuffer.h"

namespace {

// A buffer over its own storage, which has one byte more than the capacity, as a full buffer
// needs, plus a guard byte that must never change.
class Fixture {
  public:
    // The initial text is copied without a bound check, so it must fit into the capacity, and both
    // sizes must fit into 16 bits, since they are narrowed for the constructor.
    explicit Fixture(const std::string& initial, int capacity = 64)
        : storage(static_cast<std::size_t>(capacity) + 2, 'G') {
        std::memcpy(storage.data(), initial.data(), initial.size());
        // Built only after the text is in place, because the buffer takes over the bytes it finds
        // in the storage as its first text.
        buffer =
            std::make_unique<EditBuffer>(storage.data(), static_cast<std::int16_t>(initial.size()),
                                         static_cast<std::int16_t>(capacity));
    }
    // Reads the storage directly instead of asking the buffer, so it holds only while the text
    // lies in one piece from the first byte, with the free bytes after it.
    std::string Text() const { return std::string(storage.data(), buffer->Length()); }
    // The bytes between the text and the capacity are zero, and nothing beyond was touched.
    bool TailClear() const {
        // For a full buffer this loop has nothing to visit, and only the two bytes beyond the
        // capacity are checked.
        for (std::size_t i = static_cast<std::size_t>(buffer->Length());
             i < static_cast<std::size_t>(buffer->Capacity()); ++i) {
            if (storage[i] != 0) {
                return false;
            }
        }
        // With capacity 64 the storage has 66 bytes, and bytes 64 and 65 must both still hold
        // their fill letter.
        return storage[storage.size() - 1] == 'G' && storage[storage.size() - 2] == 'G';
    }

    // The buffer works in place on these bytes, so the vector must not be resized while the buffer
    // lives. Being declared first, it is also destroyed last.
    std::vector<char> storage;
    std::unique_ptr<EditBuffer> buffer;
};

// The case tables hold plain ints. The values passed here fit into 16 bits, negative ones
// included, so narrowing does not change them.
std::int16_t P(int p) {
    return static_cast<std::int16_t>(p);
}

TEST(EditBuffer, ConstructionCountsLinesAndClearsTheRest) {
    struct Case {
        std::string text;
        // One more than the number of newlines: an empty text has one line, and "a\nb\n" has
        // three, the last one empty.
        int lineCount;
        // Counted without the newline. The last line takes part even when no newline ends it, as
        // in "xy\nabcdef", which gives 6.
        int longest;
    } cases[] = {{"", 1, 0},          {"a\nb\n", 3, 1},        {"\n", 2, 0},
                 {"abc", 1, 3},       {"ab\n\nabcd\nx", 4, 4}, {"\n\n\n", 4, 0},
                 {"xy\nabcdef", 2, 6}};
    for (const auto& c : cases) {
        Fixture f(c.text);
        EXPECT_EQ(f.buffer->LineCount(), c.lineCount) << c.text;
        EXPECT_EQ(f.buffer->LongestLineLength(), c.longest) << c.text;
        // The free bytes held the fill letter before construction, so finding zeros there shows
        // that the constructor itself cleared them.
        EXPECT_TRUE(f.TailClear()) << c.text;
    }
}

TEST(EditBuffer, ConstructionClampsItsArguments) {
    std::vector<char> storage(8, 'x');
    // A length of 20 is cut to the capacity, 5, which makes the buffer full.
    EditBuffer tooLong(storage.data(), 20, 5);
    EXPECT_EQ(tooLong.Length(), 5);
    // A length of -3 becomes 0, so all five bytes within the capacity are free and get cleared.
    // The three after them must keep their 'x'.
    EditBuffer negative(storage.data(), -3, 5);
    EXPECT_EQ(negative.Length(), 0);
    EXPECT_EQ(storage[7], 'x');
    // Without storage the given length and capacity count for nothing: the text is empty,
    // insertions find no room, and positions past the end are answered as position 0.
    EditBuffer none(nullptr, 3, 10);
    EXPECT_EQ(none.Length(), 0);
    EXPECT_EQ(none.Insert(0, "ab", 2), 0);
    EXPECT_EQ(none.LineCount(), 1);
    EXPECT_EQ(none.LineEnd(2), 0);
    EXPECT_EQ(none.WordEnd(2), 0);
    EXPECT_EQ(none.Delete(0, 2), 0);
    EXPECT_EQ(none.LongestLineLength(), 0);
    EditBuffer negativeCapacity(storage.data(), 2, -1);
    EXPECT_EQ(negativeCapacity.Insert(0, "ab", 2), 0);
    // The explicit length is needed because the literal begins with zero bytes, at which a string
    // made from the bare pointer would stop. The zeros also show that the buffer with the negative
    // capacity wrote nothing.
    EXPECT_EQ(std::string(storage.data(), 8), std::string("\0\0\0\0\0xxx", 8));
}

// Line queries over "ab\n\ncd": positions 0..6, with the empty line 2..3.
TEST(EditBuffer, LineQueriesAtEveryPosition) {
    Fixture f("ab\n\ncd");
    EditBuffer& b = *f.buffer;
    struct Case {
        // The first line has no line before it, so its previous end is 0, and the last has none
        // after it, so its next start is the length, 6. Elsewhere the two lie one past the line's
        // end and one before its start: from position 3 they are 4 and 2.
        int p, isStart, isEnd, start, end, nextStart, previousEnd, column, line;
    } cases[] = {
        // p  st en LS LE NLS PLE col line
        {-4, 1, 0, 0, 2, 3, 0, 0, 0},  // clamped to 0, but ColumnOf is not
        {0, 1, 0, 0, 2, 3, 0, 0, 0},  {1, 0, 0, 0, 2, 3, 0, 1, 0},  {2, 0, 1, 0, 2, 3, 0, 2, 0},
        {3, 1, 1, 3, 3, 4, 2, 0, 1},  {4, 1, 0, 4, 6, 6, 3, 0, 2},  {5, 0, 0, 4, 6, 6, 3, 1, 2},
        {6, 0, 1, 4, 6, 6, 3, 2, 2},  {99, 0, 1, 4, 6, 6, 3, 0, 2},
    };
    for (const auto& c : cases) {
        std::int16_t p = P(c.p);
        EXPECT_EQ(b.IsLineStart(p), c.isStart) << c.p;
        EXPECT_EQ(b.IsLineEnd(p), c.isEnd) << c.p;
        EXPECT_EQ(b.LineStart(p), c.start) << c.p;
        EXPECT_EQ(b.LineEnd(p), c.end) << c.p;
        EXPECT_EQ(b.NextLineStart(p), c.nextStart) << c.p;
        EXPECT_EQ(b.PreviousLineEnd(p), c.previousEnd) << c.p;
        EXPECT_EQ(b.ColumnOf(p), c.column) << c.p;
        EXPECT_EQ(b.LineNumberOf(p), c.line) << c.p;
    }
}

TEST(EditBuffer, QueriesOnAnEmptyBuffer) {
    Fixture f("");
    EditBuffer& b = *f.buffer;
    // Position 0 is the start and the end of the text at once, and the positions on either side of
    // it must give the same answers.
    for (int p : {-1, 0, 1}) {
        EXPECT_EQ(b.IsLineStart(P(p)), 1);
        EXPECT_EQ(b.IsLineEnd(P(p)), 1);
        EXPECT_EQ(b.IsWordStart(P(p)), 1);
        EXPECT_EQ(b.IsWordEnd(P(p)), 1);
        EXPECT_EQ(b.LineStart(P(p)), 0);
        EXPECT_EQ(b.NextLineStart(P(p)), 0);
        EXPECT_EQ(b.WordStart(P(p)), 0);
        EXPECT_EQ(b.WordEnd(P(p)), 0);
        EXPECT_EQ(b.NextWordStart(P(p)), 0);
        EXPECT_EQ(b.PreviousWordEnd(P(p)), 0);
        EXPECT_EQ(b.LineNumberOf(P(p)), 0);
    }
    EXPECT_EQ(b.PositionOfLine(0), 0);
    EXPECT_EQ(b.PositionOfLine(1), 0);
    EXPECT_EQ(b.NewlinesBetween(0, 5), 0);
    // Position 7 is pulled back to the end of the empty text. The result being the fixture's own
    // address shows that the buffer did not copy the storage.
    EXPECT_EQ(b.TextAt(7), f.storage.data());
}

TEST(EditBuffer, PositionOfLineAndNewlinesBetween) {
    Fixture f("a\nbb\n\nccc");
    EditBuffer& b = *f.buffer;
    struct Case {
        int n, position;
    } lines[] = {{-5, 0}, {0, 0}, {1, 2}, {2, 5}, {3, 6}, {4, 9}, {100, 9}};
    // Visit the lines in an order that walks the remembered line both ways.
    for (int round = 0; round < 2; ++round) {
        for (const auto& c : lines) {
            EXPECT_EQ(b.PositionOfLine(P(c.n)), c.position) << c.n;
        }
        for (int i = 6; i >= 0; --i) {
            EXPECT_EQ(b.PositionOfLine(P(lines[i].n)), lines[i].position) << lines[i].n;
        }
    }
    struct Between {
        // A newline at the lower position counts and one at the upper does not: from 2 to 5 only
        // the newline at 4 is counted. Swapped ends negate the count, and ends outside the text
        // are moved to its edges first.
        int a, b, count;
    } between[] = {{0, 9, 3}, {9, 0, -3},  {4, 4, 0},    {1, 2, 1}, {2, 1, -1},
                   {2, 5, 1}, {-3, 50, 3}, {50, -3, -3}, {6, 9, 0}};
    for (const auto& c : between) {
        EXPECT_EQ(b.NewlinesBetween(P(c.a), P(c.b)), c.count) << c.a << ".." << c.b;
    }
}

// "hello world" and texts whose words touch the ends or hold bytes above 127.
TEST(EditBuffer, WordQueries) {
    struct Case {
        std::string text;
        // WordStart and WordEnd accept the position itself, so 6 in "hello world" is its own word
        // start. NextWordStart and PreviousWordEnd look strictly beyond it: from 11 the previous
        // end is 5, although 11 is a word end too. When nothing is found the results are the
        // length and 0. Underscores and bytes above 127 separate words.
        int p, wordStart, wordEnd, nextStart, previousEnd;
    } cases[] = {
        {"hello world", 9, 6, 11, 11, 5},
        {"hello world", 6, 6, 11, 11, 5},
        {"hello world", 0, 0, 5, 6, 0},
        {"hello world", 5, 0, 5, 6, 0},
        {"hello world", 11, 6, 11, 11, 5},
        {"hello world", -2, 0, 5, 6, 0},
        {" ab ", 0, 0, 3, 1, 0},
        {" ab ", 4, 1, 4, 4, 3},
        {"ab", 1, 0, 2, 2, 0},
        {"a\xe9"
         "b",
         2, 2, 3, 3, 1},
        {"x1_y2", 4, 3, 5, 5, 2},
        {"--", 1, 0, 2, 2, 0},
    };
    for (const auto& c : cases) {
        Fixture f(c.text);
        EditBuffer& b = *f.buffer;
        EXPECT_EQ(b.WordStart(P(c.p)), c.wordStart) << c.text << " @" << c.p;
        EXPECT_EQ(b.WordEnd(P(c.p)), c.wordEnd) << c.text << " @" << c.p;
        EXPECT_EQ(b.NextWordStart(P(c.p)), c.nextStart) << c.text << " @" << c.p;
        EXPECT_EQ(b.PreviousWordEnd(P(c.p)), c.previousEnd) << c.text << " @" << c.p;
    }
}

TEST(EditBuffer, AFullBufferNeverLooksPastItsText) {
    // Capacity 2, full: the byte after the text is the caller's and holds a letter here, which
    // must not make position 2 a word start.
    std::vector<char> storage = {'a', ' ', 'z', 'G'};
    EditBuffer b(storage.data(), 2, 2);
    // Read as text, the 'z' after the blank would begin a word at position 2.
    EXPECT_EQ(b.IsWordStart(2), 0);
    EXPECT_EQ(b.IsWordEnd(2), 1);
    // No further word starts inside the text, so the search stops at the length.
    EXPECT_EQ(b.NextWordStart(0), 2);
    EXPECT_EQ(b.LineEnd(0), 2);
    EXPECT_EQ(b.Insert(1, "x", 1), 0);
    EXPECT_EQ(storage[2], 'z');
}

TEST(EditBuffer, InsertAtTheCapacity) {
    struct Case {
        std::string initial;
        int capacity, position, count;
        const char* chars;
        // The number of characters taken, positive even for a negative count, which places them
        // before the position: -3 at position 3 inserts at 0. Too many characters are cut to the
        // free room, keeping the first ones, but a start before 0 refuses the whole insertion.
        int result;
        std::string after;
    } cases[] = {
        {"abcdef", 10, 3, 10, "0123456789", 4, "abc0123def"},  // 4 bytes free
        {"abcd", 4, 2, 1, "x", 0, "abcd"},                     // full
        {"abcd", 8, 4, 3, "xyz", 3, "abcdxyz"},                // at the end
        {"abcd", 8, 0, 2, "xy", 2, "xyabcd"},
        {"abcd", 8, 3, -3, "xyz", 3, "xyzabcd"},  // ends at position 3
        {"abcd", 8, 2, -3, "xyz", 0, "abcd"},     // would start before 0
        {"abcd", 8, 5, 1, "x", 0, "abcd"},        // beyond the end
        {"abcd", 8, -1, 1, "x", 0, "abcd"},
        {"abcd", 8, 2, 0, "x", 0, "abcd"},
        {"", 3, 0, 5, "hello", 3, "hel"},
    };
    for (const auto& c : cases) {
        Fixture f(c.initial, c.capacity);
        EXPECT_EQ(f.buffer->Insert(P(c.position), c.chars, P(c.count)), c.result) << c.after;
        EXPECT_EQ(f.Text(), c.after);
        EXPECT_TRUE(f.TailClear()) << c.after;
    }
}

TEST(EditBuffer, EditsAtTheLargestCapacity) {
    std::string big(32766, 'a');
    Fixture f(big, 32767);
    // Only one byte is free, so just the first newline goes in. The line count must follow the
    // characters taken, not those offered, and rise to 2 instead of 3.
    EXPECT_EQ(f.buffer->Insert(100, "\n\n", 2), 1);
    EXPECT_EQ(f.buffer->Length(), 32767);
    EXPECT_EQ(f.buffer->LineCount(), 2);
    EXPECT_EQ(f.buffer->Insert(0, "x", 1), 0);
    // The negation of -32768 does not fit into 16 bits. The run would start at 32767 - 32768 = -1,
    // before the text, so it must be refused.
    EXPECT_EQ(f.buffer->Insert(32767, "x", -32768), 0);
    EXPECT_EQ(f.buffer->Delete(32767, -32768), 0);
    EXPECT_EQ(f.buffer->Delete(0, 32767), 32767);
    EXPECT_EQ(f.buffer->LineCount(), 1);
    EXPECT_TRUE(f.TailClear());
}

TEST(EditBuffer, Delete) {
    struct Case {
        std::string initial;
        // The result carries the sign of the count. A forward run is cut at the end of the text,
        // so 100 from position 1 removes 4, while a backward run that would start before 0 is
        // refused whole, as with -2 from position 1.
        int position, count, result;
        std::string after;
        int lineCount;
    } cases[] = {
        {"ab\ncd", 2, 1, 1, "abcd", 1},    {"ab\ncd", 5, -3, -3, "ab", 1},
        {"ab\ncd", 1, 100, 4, "a", 1},     {"ab\ncd", 5, 1, 0, "ab\ncd", 2},
        {"ab\ncd", 6, -1, 0, "ab\ncd", 2}, {"ab\ncd", 1, -2, 0, "ab\ncd", 2},
        {"ab\ncd", 0, 0, 0, "ab\ncd", 2},  {"\n\n\n", 0, 3, 3, "", 1},
        {"a\nb\nc", 4, -4, -4, "c", 1},
    };
    for (const auto& c : cases) {
        Fixture f(c.initial, 16);
        EXPECT_EQ(f.buffer->Delete(P(c.position), P(c.count)), c.result) << c.initial;
        EXPECT_EQ(f.Text(), c.after);
        EXPECT_EQ(f.buffer->LineCount(), c.lineCount) << c.initial;
        EXPECT_TRUE(f.TailClear()) << c.initial;
    }
}

TEST(EditBuffer, DeletingTheLastNewlineRetiresTheLastLine) {
    Fixture f("ab\ncd\n");
    EXPECT_EQ(f.buffer->PositionOfLine(2), 6);
    f.buffer->Delete(5, 1);
    EXPECT_EQ(f.buffer->LineCount(), 2);
    EXPECT_EQ(f.buffer->PositionOfLine(2), 5);  // beyond the last line: the length
    EXPECT_EQ(f.buffer->PositionOfLine(1), 3);
}

TEST(EditBuffer, CopyOut) {
    Fixture f("hello");
    char out[8] = {};
    EXPECT_EQ(f.buffer->CopyOut(1, out, 3), 3);
    EXPECT_EQ(std::string(out, 3), "ell");
    // A negative count copies the characters before the position, here 3 and 4, yet the result is
    // positive, unlike that of Delete.
    EXPECT_EQ(f.buffer->CopyOut(5, out, -2), 2);
    EXPECT_EQ(std::string(out, 2), "lo");
    EXPECT_EQ(f.buffer->CopyOut(3, out, 50), 2);
    EXPECT_EQ(f.buffer->CopyOut(6, out, 1), 0);
    // The run would start at -1, so nothing is copied, whereas a run past the end is only cut.
    EXPECT_EQ(f.buffer->CopyOut(1, out, -2), 0);
    EXPECT_EQ(f.buffer->CopyOut(0, nullptr, 2), 0);
}

TEST(EditBuffer, InsertFromItsOwnText) {
    struct Case {
        // The source is an offset into the buffer's own storage. For {3, 1, 2}, making room at 1
        // moves "bcdef" up by two, so offset 3 then holds "bc". Copying from there afterwards
        // would give "abcbcdef" instead of "adebcdef".
        int from, position, count;
        std::string after;
    } cases[] = {
        {0, 2, 3, "ababccdef"},  // source straddles the insertion point
        {3, 1, 2, "adebcdef"},   // source after it, moved by the insertion
        {0, 6, 2, "abcdefab"},   // at the end
        {4, 0, 2, "efabcdef"},
    };
    for (const auto& c : cases) {
        Fixture f("abcdef", 16);
        EXPECT_EQ(f.buffer->Insert(P(c.position), f.storage.data() + c.from, P(c.count)), c.count);
        EXPECT_EQ(f.Text(), c.after) << c.from << " -> " << c.position;
    }
}

TEST(EditBuffer, RememberedLineFollowsEdits) {
    // Anchor the remembered line on line 3, edit around it, and compare with a fresh buffer.
    struct Edit {
        int position, count;
        const char* insert;  // null for a delete
    } edits[] = {
        {0, 2, "\n\n"},    // before it, with newlines
        {6, 1, "x"},       // exactly at its start
        {7, 0, nullptr},   // nothing
        {1, 3, nullptr},   // a run ending before it
        {0, 1, "\n"},      // and again
        {4, 4, nullptr},   // a run through it
        {2, -2, nullptr},  // backwards before it
        {3, 1, "\n"},
    };
    Fixture f("a\nb\nc\nd\ne\n", 40);
    for (const auto& edit : edits) {
        f.buffer->PositionOfLine(3);
        if (edit.insert != nullptr) {
            f.buffer->Insert(P(edit.position), edit.insert, P(edit.count));
        } else {
            f.buffer->Delete(P(edit.position), P(edit.count));
        }
        // Built from the finished text and never edited, so its answers cannot depend on how edits
        // are tracked.
        Fixture fresh(f.Text(), 40);
        // Runs from one before the first line to one past the last, so the answers for missing
        // lines are compared as well.
        for (int n = -1; n <= fresh.buffer->LineCount(); ++n) {
            EXPECT_EQ(f.buffer->PositionOfLine(P(n)), fresh.buffer->PositionOfLine(P(n)))
                << "line " << n << " after edit at " << edit.position;
        }
        // The loop above ended past the last line, so the remembered line is put back before the
        // position queries are compared.
        f.buffer->PositionOfLine(3);
        for (int p = 0; p <= fresh.buffer->Length(); ++p) {
            EXPECT_EQ(f.buffer->LineNumberOf(P(p)), fresh.buffer->LineNumberOf(P(p)))
                << "position " << p << " after edit at " << edit.position;
        }
    }
}

// Plain computations on a string, written from the definitions.
struct Naive {
    // Only a reference: the string must outlive this object, and later changes to it show through.
    const std::string& s;
    // Takes an unsigned char and compares plain ranges, so bytes above 127 are never word
    // characters, whatever the locale.
    static bool Word(unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    }
    unsigned char At(int p) const {
        // Zero is not a word character, so both ends of the text act as separators.
        return p >= 0 && p < static_cast<int>(s.size()) ? static_cast<unsigned char>(s[p]) : 0;
    }
    int Lines() const { return 1 + static_cast<int>(std::count(s.begin(), s.end(), '\n')); }
    // Counts the newlines before p, so a newline belongs to the line it ends.
    int LineOf(int p) const { return static_cast<int>(std::count(s.begin(), s.begin() + p, '\n')); }
    int LineStart(int p) const {
        while (p > 0 && s[p - 1] != '\n') {
            --p;
        }
        return p;
    }
    int LineEnd(int p) const {
        auto at = s.find('\n', static_cast<std::size_t>(p));
        return at == std::string::npos ? static_cast<int>(s.size()) : static_cast<int>(at);
    }
    // n must be below Lines(). The last line has no newline to step over, and one step more would
    // give the size plus one.
    int StartOfLine(int n) const {
        int p = 0;
        for (int i = 0; i < n; ++i) {
            p = LineEnd(p) + 1;
        }
        return p;
    }
    // Position 0 is a word start whatever stands there, just as the size is a word end below. The
    // walks in the random test rely on this to stop.
    bool WordStart(int p) const { return p == 0 || (!Word(At(p - 1)) && Word(At(p))); }
    bool WordEnd(int p) const {
        return p == static_cast<int>(s.size()) || (Word(At(p - 1)) && !Word(At(p)));
    }
};

TEST(EditBuffer, RandomEditsAgreeWithAPlainString) {
    // A fixed seed gives the same edits on every run, so a failing step can be repeated.
    std::mt19937 random(20240531);
    const int capacity = 200;
    Fixture f("", capacity);
    std::string mirror;
    // The literal is in two parts because a hex escape takes every hex digit after it, and the 1
    // would become part of it. It has six characters, and the modulo below leaves out the closing
    // zero.
    const char alphabet[] =
        "ab \n\xe9"
        "1";
    for (int step = 0; step < 3000; ++step) {
        // Ranges from -1 to one past the size, so refused positions on both sides come up too.
        int position = static_cast<int>(random() % (mirror.size() + 3)) - 1;
        // From -6 to 6, zero included, which the eight characters below always cover.
        int count = static_cast<int>(random() % 13) - 6;
        int size = static_cast<int>(mirror.size());
        if (random() % 2 == 0) {
            char chars[8];
            for (char& c : chars) {
                c = alphabet[random() % 6];
            }
            std::int16_t got = f.buffer->Insert(P(position), chars, P(count));
            int at = count < 0 ? position + count : position;
            int n = count < 0 ? -count : count;
            int expected = 0;
            if (position >= 0 && position <= size && at >= 0) {
                // With 198 characters in the text and 6 offered, only the first 2 fit. The mirror
                // must take the same ones.
                expected = std::min(n, capacity - size);
                mirror.insert(static_cast<std::size_t>(at), chars,
                              static_cast<std::size_t>(expected));
            }
            ASSERT_EQ(got, expected);
        } else {
            std::int16_t got = f.buffer->Delete(P(position), P(count));
            int at = count < 0 ? position + count : position;
            int n = count < 0 ? -count : count;
            int expected = 0;
            if (position >= 0 && position <= size && at >= 0) {
                // Only forward runs can be cut here: a backward run ends at the position, which is
                // already within the text.
                expected = std::min(n, size - at);
                mirror.erase(static_cast<std::size_t>(at), static_cast<std::size_t>(expected));
            }
            ASSERT_EQ(got, count < 0 ? -expected : expected);
        }
        ASSERT_EQ(f.Text(), mirror);
        ASSERT_TRUE(f.TailClear());
        Naive naive{mirror};
        EditBuffer& b = *f.buffer;
        ASSERT_EQ(b.LineCount(), naive.Lines());
        // A few queries at random places each step, so the remembered line moves in between.
        for (int k = 0; k < 4; ++k) {
            int p = static_cast<int>(random() % (mirror.size() + 1));
            // Stays below the number of lines, as StartOfLine requires.
            int n = static_cast<int>(random() % naive.Lines());
            ASSERT_EQ(b.LineNumberOf(P(p)), naive.LineOf(p)) << step;
            ASSERT_EQ(b.PositionOfLine(P(n)), naive.StartOfLine(n)) << step;
            ASSERT_EQ(b.LineStart(P(p)), naive.LineStart(p)) << step;
            ASSERT_EQ(b.LineEnd(P(p)), naive.LineEnd(p)) << step;
            ASSERT_EQ(b.IsWordStart(P(p)), naive.WordStart(p)) << step;
            ASSERT_EQ(b.IsWordEnd(P(p)), naive.WordEnd(p)) << step;
            // The walk starts at p itself, so a p that is already a word start is its own answer.
            int ws = p;
            while (!naive.WordStart(ws)) {
                --ws;
            }
            int we = p;
            while (!naive.WordEnd(we)) {
                ++we;
            }
            ASSERT_EQ(b.WordStart(P(p)), ws) << step;
            ASSERT_EQ(b.WordEnd(P(p)), we) << step;
        }
    }
}

}  // namespace
