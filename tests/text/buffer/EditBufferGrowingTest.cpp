// EditBuffer over storage of its own: edits far apart move the gap, the storage grows, the
// newline counts stay right across their 1 KB blocks, and texts far beyond 16-bit sizes keep
// every line query exact at their ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "text/EditBuffer.h"
#include "text/RegexPattern.h"

namespace {

using Position = EditBuffer::Position;

std::string Contents(const EditBuffer& b) {
    std::string out(static_cast<std::size_t>(b.Length()), '\0');
    b.CopyOut(0, &out[0], b.Length());
    return out;
}

// A text appended in one piece, as a file is read.
void Load(EditBuffer& b, const std::string& s) {
    char* room = b.AppendRoom(static_cast<Position>(s.size()));
    ASSERT_NE(room, nullptr);
    std::memcpy(room, s.data(), s.size());
    b.Appended(static_cast<Position>(s.size()));
}

Position LineOf(const std::string& s, Position p) {
    return std::count(s.begin(), s.begin() + p, '\n');
}

Position StartOf(const std::string& s, Position p) {
    const auto at = p == 0 ? std::string::npos : s.rfind('\n', static_cast<std::size_t>(p - 1));
    return at == std::string::npos ? 0 : static_cast<Position>(at) + 1;
}

Position EndOf(const std::string& s, Position p) {
    const auto at = s.find('\n', static_cast<std::size_t>(p));
    return at == std::string::npos ? static_cast<Position>(s.size()) : static_cast<Position>(at);
}

// Every line query at p, and the start of p's line found back from its number.
void ExpectLineQueries(EditBuffer& b, const std::string& s, Position p, int step) {
    const Position line = LineOf(s, p);
    ASSERT_EQ(b.LineNumberOf(p), line) << "step " << step << " @" << p;
    ASSERT_EQ(b.LineStart(p), StartOf(s, p)) << "step " << step << " @" << p;
    ASSERT_EQ(b.LineEnd(p), EndOf(s, p)) << "step " << step << " @" << p;
    ASSERT_EQ(b.PositionOfLine(line), StartOf(s, p)) << "step " << step << " line " << line;
    ASSERT_EQ(b.PreviousLineEnd(p), StartOf(s, p) > 0 ? StartOf(s, p) - 1 : 0)
        << "step " << step << " @" << p;
    ASSERT_EQ(b.ColumnOf(p), p - StartOf(s, p)) << "step " << step << " @" << p;
}

// Edits at random places in a text of many blocks, some of them large, checked against a
// plain string: each edit moves the gap far, and large insertions make the storage grow.
TEST(EditBufferGrowing, RandomEditsFarApartAgreeWithAPlainString) {
    std::mt19937 random(77);
    EditBuffer b;
    std::string mirror;
    Position largest = 0;
    const char alphabet[] = "ab \n\n\xe9x";
    for (int step = 0; step < 1500; ++step) {
        const auto size = static_cast<Position>(mirror.size());
        const Position position = static_cast<Position>(random() % (mirror.size() + 1));
        const int kind = static_cast<int>(random() % 10);
        if (kind < 6) {
            // Mostly short insertions, now and then one of several blocks.
            const Position count = kind == 0 ? 3000 + random() % 9000 : 1 + random() % 12;
            std::string chars(static_cast<std::size_t>(count), 'a');
            for (char& c : chars) {
                c = alphabet[random() % 7];
            }
            ASSERT_EQ(b.Insert(position, chars.data(), count), count);
            mirror.insert(static_cast<std::size_t>(position), chars);
        } else {
            const Position count = kind == 9 ? random() % 16000 : random() % 10;
            const Position removed = std::min(count, size - position);
            ASSERT_EQ(b.Delete(position, count), removed);
            mirror.erase(static_cast<std::size_t>(position), static_cast<std::size_t>(removed));
        }
        ASSERT_EQ(b.Length(), static_cast<Position>(mirror.size()));
        largest = std::max(largest, b.Length());
        ASSERT_EQ(b.LineCount(), LineOf(mirror, b.Length()) + 1) << step;
        for (int k = 0; k < 3; ++k) {
            ExpectLineQueries(b, mirror, static_cast<Position>(random() % (mirror.size() + 1)),
                              step);
        }
        if (step % 100 == 0) {
            ASSERT_EQ(Contents(b), mirror) << step;
        }
    }
    ASSERT_EQ(Contents(b), mirror);
    ASSERT_EQ(b.PositionOfLine(b.LineCount()), b.Length());
    EXPECT_GT(largest, 16 * 4096) << "the text spanned many blocks";
}

// Edits and gap moves where the 1 KB blocks of the storage meet, on storage of the buffer's own
// with a wide gap and with a gap narrower than a block, and on the creator's fixed storage nearly
// full or full (whose gap, always at the end, is only a few bytes or none, so each edit moves the
// rest of the text across the block edges by that little). Every edit lands at or straddles an edge
// of the storage, those before the gap and those after it, and the line queries at every edge and
// at the gap are checked against a plain string.
TEST(EditBufferGrowing, CountsStayExactAcrossBlockEdgesAndTheGap) {
    constexpr Position block = 1024;
    struct Case {
        const char* name;
        bool fixed;
        Position spare;  // free bytes of the fixed storage; of its own, filled down to these
    } cases[] = {
        {"storage of its own", false, -1},
        {"storage of its own with less than a block free", false, 200},
        {"fixed storage with three bytes free", true, 3},
        {"fixed storage full", true, 0},
    };
    for (const auto& c : cases) {
        std::mt19937 random(4096);
        std::string mirror;
        while (mirror.size() < 12 * block + 300) {
            mirror.append(random() % 30, 'l');
            mirror += '\n';
        }
        std::vector<char> storage;
        std::unique_ptr<EditBuffer> owned;
        if (c.fixed) {
            storage.assign(mirror.size() + static_cast<std::size_t>(c.spare) + 1, 'g');
            std::memcpy(storage.data(), mirror.data(), mirror.size());
            owned =
                std::make_unique<EditBuffer>(storage.data(), static_cast<Position>(mirror.size()),
                                             static_cast<Position>(mirror.size()) + c.spare);
        } else {
            owned = std::make_unique<EditBuffer>();
            Load(*owned, mirror);
            if (c.spare >= 0) {
                // The gap, at the end, made smaller than a block by typing into it.
                std::string more(
                    static_cast<std::size_t>(owned->Capacity() - owned->Length() - c.spare), 'm');
                for (std::size_t i = 0; i < more.size(); i += 1 + random() % 30) {
                    more[i] = '\n';
                }
                ASSERT_EQ(
                    owned->Insert(owned->Length(), more.data(), static_cast<Position>(more.size())),
                    static_cast<Position>(more.size()));
                mirror += more;
                ASSERT_EQ(owned->Capacity() - owned->Length(), c.spare);
            }
        }
        EditBuffer& b = *owned;
        Position gapStart = b.Length();  // where the last edit left the gap
        for (int step = 0; step < 400; ++step) {
            // The storage edges as text positions: as they are before the gap, and shifted by
            // the gap's size after it.
            const Position gap = b.Capacity() - b.Length();
            std::vector<Position> edges;
            for (Position k = 1; k * block < b.Capacity(); ++k) {
                if (k * block <= gapStart) {
                    edges.push_back(k * block);
                }
                if (k * block - gap >= gapStart && k * block - gap <= b.Length()) {
                    edges.push_back(k * block - gap);
                }
            }
            const auto size = static_cast<Position>(mirror.size());
            Position at = edges[random() % edges.size()] + static_cast<Position>(random() % 7) - 3;
            at = std::max<Position>(0, std::min(at, size));
            if (random() % 2 == 0) {
                // A few characters, or a run beginning before the edge and ending after it.
                const bool straddle = random() % 3 == 0;
                const Position count = straddle ? 12 : 1 + static_cast<Position>(random() % 4);
                if (straddle) {
                    at = std::max<Position>(0, at - 6);
                }
                std::string chars(static_cast<std::size_t>(count), 'x');
                for (char& ch : chars) {
                    ch = "\n\nab"[random() % 4];
                }
                const Position got = b.Insert(at, chars.data(), count);
                ASSERT_EQ(got, c.fixed ? std::min(count, b.Capacity() - size) : count) << c.name;
                mirror.insert(static_cast<std::size_t>(at), chars, 0,
                              static_cast<std::size_t>(got));
                gapStart = c.fixed ? b.Length() : at + got;
            } else {
                const Position count = 1 + static_cast<Position>(random() % 14);
                const Position removed = std::min(count, size - at);
                ASSERT_EQ(b.Delete(at, count), removed) << c.name;
                mirror.erase(static_cast<std::size_t>(at), static_cast<std::size_t>(removed));
                gapStart = c.fixed ? b.Length() : at;
            }
            ASSERT_EQ(b.Length(), static_cast<Position>(mirror.size())) << c.name;
            ASSERT_EQ(b.LineCount(), LineOf(mirror, b.Length()) + 1) << c.name << " step " << step;
            std::vector<Position> before(mirror.size() + 1, 0);
            for (std::size_t i = 0; i < mirror.size(); ++i) {
                before[i + 1] = before[i] + (mirror[i] == '\n' ? 1 : 0);
            }
            // The edges, and the gap where the edit left it.
            edges.push_back(gapStart);
            for (const Position edge : edges) {
                for (Position p = std::max<Position>(0, edge - 1);
                     p <= std::min(edge + 1, b.Length()); ++p) {
                    const auto line = before[static_cast<std::size_t>(p)];
                    ASSERT_EQ(b.LineNumberOf(p), line) << c.name << " step " << step << " @" << p;
                    ASSERT_EQ(b.PositionOfLine(line), StartOf(mirror, p))
                        << c.name << " step " << step << " line " << line;
                    ASSERT_EQ(b.LineStart(p), StartOf(mirror, p)) << c.name << " step " << step;
                }
            }
        }
        ASSERT_EQ(Contents(b), mirror) << c.name;
    }
}

// Texts past every 16-bit limit, made at test time: many lines, one very long line, and both.
// Each is checked at its ends, then edited in the middle and checked again.
TEST(EditBufferGrowing, TextsBeyondSixteenBitSizes) {
    struct Case {
        const char* name;
        Position lines;     // newline-ended short lines first
        Position longLine;  // then one line of this many characters without a newline
    } cases[] = {
        {"45 000 lines", 45000, 0},
        {"a line of 70 000 characters", 0, 70000},
        {"40 000 lines, then 100 000 characters", 40000, 100000},
        {"a megabyte in one line", 0, 1 << 20},
    };
    for (const auto& c : cases) {
        std::string s;
        for (Position i = 0; i < c.lines; ++i) {
            s += "line " + std::to_string(i) + "\n";
        }
        const auto longStart = static_cast<Position>(s.size());
        s.append(static_cast<std::size_t>(c.longLine), 'w');
        EditBuffer b;
        Load(b, s);
        const Position length = static_cast<Position>(s.size());
        ASSERT_EQ(b.Length(), length) << c.name;
        EXPECT_EQ(b.LineCount(), c.lines + 1) << c.name;
        EXPECT_EQ(b.LineNumberOf(length), c.lines) << c.name;
        EXPECT_EQ(b.PositionOfLine(c.lines), longStart) << c.name;
        EXPECT_EQ(b.PositionOfLine(c.lines + 5), length) << c.name;
        EXPECT_EQ(b.LineStart(length), longStart) << c.name;
        EXPECT_EQ(b.LineEnd(longStart), length) << c.name;
        EXPECT_EQ(b.ColumnOf(length), c.longLine) << c.name;
        EXPECT_EQ(b.LongestLineLength(), std::max<Position>(c.longLine, c.lines > 0 ? 10 : 0))
            << c.name;
        // A newline typed into the middle, and the text's end seen again.
        const Position middle = length / 2;
        ASSERT_EQ(b.Insert(middle, "\n", 1), 1);
        s.insert(static_cast<std::size_t>(middle), 1, '\n');
        EXPECT_EQ(b.LineCount(), c.lines + 2) << c.name;
        EXPECT_EQ(b.LineNumberOf(length + 1), c.lines + 1) << c.name;
        ExpectLineQueries(b, s, middle + 1, 0);
        ExpectLineQueries(b, s, length + 1, 0);
        ASSERT_EQ(b.Delete(middle + 1, -1), -1);
        EXPECT_EQ(b.LineCount(), c.lines + 1) << c.name;
        EXPECT_EQ(b.PositionOfLine(c.lines), longStart) << c.name;
    }
}

// The gap seen from outside: the two pieces, a span across it, copies across it, and
// insertions from the buffer's own text.
TEST(EditBufferGrowing, TheGapIsInvisible) {
    EditBuffer b;
    Load(b, "hello world\nsecond line\n");
    ASSERT_EQ(b.Insert(5, ",", 1), 1);  // the gap now follows the comma
    const char* first;
    const char* second;
    Position firstLength;
    Position secondLength;
    b.Pieces(first, firstLength, second, secondLength);
    EXPECT_EQ(std::string(first, static_cast<std::size_t>(firstLength)) +
                  std::string(second, static_cast<std::size_t>(secondLength)),
              "hello, world\nsecond line\n");
    char out[8] = {};
    EXPECT_EQ(b.CopyOut(3, out, 6), 6);
    EXPECT_EQ(std::string(out, 6), "lo, wo");
    EXPECT_EQ(std::string(b.Span(2, 8), 8), "llo, wor");
    EXPECT_EQ(std::string(b.Span(20, 50), 5), "line\n");  // cut at the end
    // Characters taken from the text itself are those it held before the insertion.
    const char* own = b.Span(0, 5);
    EXPECT_EQ(b.Insert(13, own, 5), 5);
    EXPECT_EQ(Contents(b), "hello, world\nhellosecond line\n");
    EXPECT_EQ(std::string(b.TextAt(0)), "hello, world\nhellosecond line\n");
    // Room appended but only partly used leaves no trace.
    char* room = b.AppendRoom(100);
    ASSERT_NE(room, nullptr);
    std::memset(room, '\n', 100);
    b.Appended(2);
    EXPECT_EQ(b.LineCount(), 5);
    EXPECT_EQ(std::string(b.TextAt(0)), "hello, world\nhellosecond line\n\n\n");
    EXPECT_EQ(b.AppendRoom(-1), nullptr);
}

// The searches over a text far past 16-bit positions: matches on lines far in, their
// ends, and a line that crosses the gap.
TEST(EditBufferGrowing, SearchesReachTheEndOfALongText) {
    std::string s;
    for (int i = 0; i < 20000; ++i) {
        s += "filler line\n";
    }
    const auto needle = static_cast<Position>(s.size()) + 7;
    s += "last a needle here";
    EditBuffer b;
    Load(b, s);
    RegexPattern pattern("needle");
    Position matchStart = -1;
    EXPECT_EQ(b.SearchForward(pattern, 0, &matchStart), needle + 6);
    EXPECT_EQ(matchStart, needle);
    EXPECT_EQ(b.SearchForward(pattern, needle + 1), -1);
    EXPECT_EQ(b.SearchRange(pattern, 100, b.Length(), b.Length()), needle);
    EXPECT_EQ(b.SearchRange(pattern, 100, needle - 200, b.Length()), -1);  // line starts later
    EXPECT_EQ(b.MatchAt(pattern, needle - 3, b.Length()), b.Length() - needle + 3);
    EXPECT_EQ(b.MatchForward(pattern, needle + 1), 0);
    EXPECT_EQ(b.MatchBackward(pattern, b.Length()), 1);
    RegexPattern start("^filler");
    EXPECT_EQ(b.SearchRange(start, 12 * 15000, 100, b.Length()), 12 * 15000 + 12);
    // The gap in the middle of the matching line.
    ASSERT_EQ(b.Insert(needle + 2, "e", 1), 1);
    RegexPattern longer("neeedle");
    EXPECT_EQ(b.SearchForward(longer, 5), needle + 7);
}

}  // namespace
