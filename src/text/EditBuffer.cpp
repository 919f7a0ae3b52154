// EditBuffer storage, the gap, editing, the newline counts and the line and word queries; the
// pattern searches are in EditBufferSearch.cpp.
#include "text/EditBuffer.h"

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

namespace {

constexpr unsigned char Newline = '\n';
// A block small enough that a query reads little of it, large enough that the counts stay
// about one percent of the text.
constexpr EditBuffer::Position blockSize = EditBuffer::Position{1} << 10;
// Own storage starts this small and, when it must grow, gains room for this much more typing
// at least, or a sixteenth of the text, so that growing stays rare without wasting much.
constexpr EditBuffer::Position firstStorage = 256;
constexpr EditBuffer::Position leastGrowth = 64 * 1024;

bool IsWordChar(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Newlines among n bytes, eight at a time: a byte of x = word ^ newlines is zero exactly where
// the word holds a newline, and the expression below sets the low bit of each zero byte only.
// The bits are summed bytewise, 255 words at most before the bytes are added up, so no byte
// overflows and no population count instruction is needed.
EditBuffer::Position CountNewlines(const char* p, EditBuffer::Position n) {
    constexpr std::uint64_t newlines = 0x0A0A0A0A0A0A0A0AULL;
    constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7FULL;
    constexpr std::uint64_t evenBytes = 0x00FF00FF00FF00FFULL;
    EditBuffer::Position count = 0;
    while (n >= 8) {
        std::uint64_t sums = 0;
        for (int words = 0; words < 255 && n >= 8; ++words, p += 8, n -= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            const std::uint64_t x = word ^ newlines;
            sums += (~(((x & low7) + low7) | x | low7)) >> 7;
        }
        const std::uint64_t pairs = (sums & evenBytes) + ((sums >> 8) & evenBytes);
        count += static_cast<EditBuffer::Position>((pairs * 0x0001000100010001ULL) >> 48);
    }
    for (; n > 0; ++p, --n) {
        count += *p == '\n' ? 1 : 0;
    }
    return count;
}

}  // namespace

using Position = EditBuffer::Position;

EditBuffer::EditBuffer()
    : text(nullptr), size(0), gapStart(0), gapEnd(0), lineCount(1), owned(true) {
    // One byte beyond the storage, always zero, so a text made one run is always ended.
    text = static_cast<char*>(std::calloc(static_cast<std::size_t>(firstStorage) + 1, 1));
    if (text == nullptr) {
        static char nothing[1] = {0};
        text = nothing;
        owned = false;
        return;
    }
    size = firstStorage;
    gapEnd = size;
    RebuildCounts();
}

EditBuffer::EditBuffer(char* text_, Position length_, Position capacity_)
    : text(text_), size(0), gapStart(0), gapEnd(0), lineCount(1), owned(false) {
    if (text == nullptr || capacity_ < 0) {
        // An empty buffer that can hold nothing, over a byte of its own so that no query or
        // edit has to test for null.
        static char nothing[1] = {0};
        text = nothing;
        return;
    }
    size = capacity_;
    gapStart = length_ < 0 ? 0 : (length_ > size ? size : length_);
    gapEnd = size;
    std::memset(text + gapStart, 0, static_cast<std::size_t>(size - gapStart));
    lineCount = RebuildCounts() + 1;
}

EditBuffer* EditBuffer::Adopt(char* storage, Position length, Position size_) {
    if (storage == nullptr || size_ < 0) {
        std::free(storage);
        return new EditBuffer();
    }
    return new EditBuffer(Adopting{}, storage, length, size_);
}

EditBuffer::EditBuffer(Adopting, char* storage, Position length_, Position size_)
    : text(storage), size(size_), gapStart(0), gapEnd(size_), lineCount(1), owned(true) {
    gapStart = length_ < 0 ? 0 : (length_ > size ? size : length_);
    std::memset(text + gapStart, 0, static_cast<std::size_t>(size - gapStart) + 1);
    lineCount = RebuildCounts() + 1;
}

EditBuffer::~EditBuffer() {
    if (owned) {
        std::free(text);
    }
}

unsigned char EditBuffer::CharAt(Position p) const {
    // A full buffer's terminator byte is the caller's, so nothing at or after the end is read.
    return p >= 0 && p < Length() ? static_cast<unsigned char>(text[Physical(p)]) : 0;
}

void EditBuffer::MoveGap(Position position) {
    const Position gap = gapEnd - gapStart;
    if (position < gapStart) {
        // The text from position to the gap moves up by the gap's size.
        const Position d = gapStart - position;
        CarryCounts(position, gapStart, gap);
        std::memmove(text + gapEnd - d, text + position, static_cast<std::size_t>(d));
        // The moved bytes that the copy did not cover now belong to the gap.
        const Position clearEnd = gapStart < gapEnd - d ? gapStart : gapEnd - d;
        std::memset(text + position, 0, static_cast<std::size_t>(clearEnd - position));
        gapStart = position;
        gapEnd -= d;
    } else if (position > gapStart) {
        // The text after the gap up to position moves down by the gap's size.
        const Position d = position - gapStart;
        CarryCounts(gapEnd, gapEnd + d, -gap);
        std::memmove(text + gapStart, text + gapEnd, static_cast<std::size_t>(d));
        const Position clearStart = gapEnd > gapStart + d ? gapEnd : gapStart + d;
        gapStart += d;
        gapEnd += d;
        std::memset(text + clearStart, 0, static_cast<std::size_t>(gapEnd - clearStart));
    }
}

bool EditBuffer::Reserve(Position count) {
    if (gapEnd - gapStart >= count) {
        return true;
    }
    if (!owned) {
        return false;
    }
    const Position length = Length();
    const Position tail = size - gapEnd;
    const Position needed = length + count;
    const Position spare = needed / 16 > leastGrowth ? needed / 16 : leastGrowth;
    Position newSize = needed + spare;
    void* grown = std::realloc(text, static_cast<std::size_t>(newSize) + 1);
    if (grown == nullptr) {
        newSize = needed;
        grown = std::realloc(text, static_cast<std::size_t>(newSize) + 1);
        if (grown == nullptr) {
            return false;
        }
    }
    text = static_cast<char*>(grown);
    std::memmove(text + newSize - tail, text + gapEnd, static_cast<std::size_t>(tail));
    size = newSize;
    gapEnd = newSize - tail;
    std::memset(text + gapStart, 0, static_cast<std::size_t>(gapEnd - gapStart));
    text[size] = 0;
    RebuildCounts();
    return true;
}

char* EditBuffer::AppendRoom(Position count) {
    if (count < 0) {
        return nullptr;
    }
    MoveGap(Length());
    return Reserve(count) ? text + gapStart : nullptr;
}

void EditBuffer::Appended(Position count) {
    const Position n = count < 0 ? 0 : (count > gapEnd - gapStart ? gapEnd - gapStart : count);
    // The bytes past the accepted ones must stay zero, whatever the writer left there.
    std::memset(text + gapStart + n, 0, static_cast<std::size_t>(gapEnd - gapStart - n));
    lineCount += Tally(gapStart, gapStart + n, 1);
    gapStart += n;
}

Position EditBuffer::CountStored(Position from, Position to) const {
    return to > from ? CountNewlines(text + from, to - from) : 0;
}

Position EditBuffer::CountText(Position from, Position to) const {
    // The gap's bytes are zero, so leaving them out only saves reading them.
    if (from < gapStart) {
        return CountStored(from, to < gapStart ? to : gapStart) +
               (to > gapEnd ? CountStored(gapEnd, to) : 0);
    }
    return CountStored(from > gapEnd ? from : gapEnd, to);
}

Position EditBuffer::TextBytes(Position from, Position to) const {
    const Position low = from > gapStart ? from : gapStart;
    const Position high = to < gapEnd ? to : gapEnd;
    return (to - from) - (high > low ? high - low : 0);
}

Position EditBuffer::RebuildCounts() {
    const std::size_t blocks = static_cast<std::size_t>((size + blockSize - 1) / blockSize);
    blockNewlines.assign(blocks, 0);
    tree.assign(blocks + 1, 0);
    Position total = 0;
    for (std::size_t b = 0; b < blocks; ++b) {
        const Position from = static_cast<Position>(b) * blockSize;
        const Position to = from + blockSize < size ? from + blockSize : size;
        blockNewlines[b] = static_cast<std::uint32_t>(CountStored(from, to));
        total += blockNewlines[b];
        tree[b + 1] += blockNewlines[b];
        const std::size_t parent = (b + 1) + ((b + 1) & (~(b + 1) + 1));
        if (parent <= blocks) {
            tree[parent] += tree[b + 1];
        }
    }
    return total;
}

void EditBuffer::AddToBlock(std::size_t block, Position delta) {
    blockNewlines[block] = static_cast<std::uint32_t>(blockNewlines[block] + delta);
    const std::size_t blocks = blockNewlines.size();
    for (std::size_t i = block + 1; i <= blocks; i += i & (~i + 1)) {
        tree[i] += delta;
    }
}

Position EditBuffer::Tally(Position from, Position to, int sign) {
    Position total = 0;
    while (from < to) {
        const Position block = from / blockSize;
        const Position end = (block + 1) * blockSize < to ? (block + 1) * blockSize : to;
        const Position n = CountStored(from, end);
        if (n != 0) {
            AddToBlock(static_cast<std::size_t>(block), sign * n);
            total += n;
        }
        from = end;
    }
    return total;
}

void EditBuffer::CarryCounts(Position from, Position to, Position distance) {
    // Pieces that neither start nor land across a block edge; a piece that stays in its block
    // changes no count and is not read.
    while (from < to) {
        const Position source = from / blockSize;
        const Position target = (from + distance) / blockSize;
        Position end = (source + 1) * blockSize < to ? (source + 1) * blockSize : to;
        const Position landing = (target + 1) * blockSize - distance;
        end = landing < end ? landing : end;
        if (source != target) {
            const Position n = CountStored(from, end);
            if (n != 0) {
                AddToBlock(static_cast<std::size_t>(source), -n);
                AddToBlock(static_cast<std::size_t>(target), n);
            }
        }
        from = end;
    }
}

Position EditBuffer::NewlinesBefore(Position p) const {
    const Position stored = Physical(p);
    const std::size_t b = static_cast<std::size_t>(stored / blockSize);
    Position count = 0;
    for (std::size_t i = b; i > 0; i -= i & (~i + 1)) {
        count += tree[i];
    }
    if (b >= blockNewlines.size()) {
        return count;  // the end of storage that fills its last block
    }
    // The block is read on whichever side of the position holds less text.
    const Position start = static_cast<Position>(b) * blockSize;
    const Position end = start + blockSize < size ? start + blockSize : size;
    if (TextBytes(start, stored) <= TextBytes(stored, end)) {
        return count + CountText(start, stored);
    }
    return count + blockNewlines[b] - CountText(stored, end);
}

char* EditBuffer::TextAt(Position position) {
    MoveGap(Length());
    return text + Clamp(position);
}

const char* EditBuffer::Span(Position position, Position count) {
    const Position from = Clamp(position);
    const Position to = Clamp(from + (count < 0 ? 0 : count));
    if (from < gapStart && to > gapStart) {
        MoveGap(gapStart - from < to - gapStart ? from : to);
    }
    return text + Physical(from);
}

void EditBuffer::Pieces(const char*& first, Position& firstLength, const char*& second,
                        Position& secondLength) const {
    first = text;
    firstLength = gapStart;
    second = text + gapEnd;
    secondLength = size - gapEnd;
}

Position EditBuffer::Insert(Position position, const char* chars, Position count) {
    if (position < 0 || position > Length() || chars == nullptr) {
        return 0;
    }
    if (count < 0) {
        // The characters go in so that they end at position; a run reaching before 0 is the
        // same out-of-range insertion as above.
        const Position start = position + count;
        if (start < 0) {
            return 0;
        }
        return Insert(start, chars, -count);
    }
    if (count == 0) {
        return 0;
    }
    // Characters from the buffer's own storage are copied first: moving the gap and growing
    // the storage both move them.
    std::string own;
    const std::less<const char*> before;
    if (!before(chars, text) && before(chars, text + size + 1)) {
        const Position available = text + size + 1 - chars;
        own.assign(chars, static_cast<std::size_t>(count < available ? count : available));
        own.resize(static_cast<std::size_t>(count), '\0');
        chars = own.data();
    }
    MoveGap(position);
    Reserve(count);
    const Position room = gapEnd - gapStart;
    const Position n = count < room ? count : room;
    if (n > 0) {
        std::memcpy(text + gapStart, chars, static_cast<std::size_t>(n));
        lineCount += Tally(gapStart, gapStart + n, 1);
        gapStart += n;
    }
    if (!owned) {
        MoveGap(Length());  // the creator reads its storage as one run
    }
    return n;
}

Position EditBuffer::Delete(Position position, Position count) {
    if (position < 0 || position > Length()) {
        return 0;
    }
    if (count < 0) {
        const Position start = position + count;
        if (start < 0) {
            return 0;
        }
        return -Delete(start, -count);
    }
    const Position n = count < Length() - position ? count : Length() - position;
    if (n == 0) {
        return 0;
    }
    MoveGap(position);
    lineCount -= Tally(gapEnd, gapEnd + n, -1);
    std::memset(text + gapEnd, 0, static_cast<std::size_t>(n));
    gapEnd += n;
    if (!owned) {
        MoveGap(Length());
    }
    return n;
}

Position EditBuffer::CopyOut(Position position, char* destination, Position count) const {
    if (position < 0 || position > Length() || destination == nullptr) {
        return 0;
    }
    if (count < 0) {
        const Position start = position + count;
        if (start < 0) {
            return 0;
        }
        return CopyOut(start, destination, -count);
    }
    const Position n = count < Length() - position ? count : Length() - position;
    const Position beforeGap =
        position < gapStart ? (gapStart - position < n ? gapStart - position : n) : 0;
    std::memcpy(destination, text + position, static_cast<std::size_t>(beforeGap));
    std::memcpy(destination + beforeGap, text + Physical(position + beforeGap),
                static_cast<std::size_t>(n - beforeGap));
    return n;
}

std::int16_t EditBuffer::IsLineStart(Position p) const {
    const Position q = Clamp(p);
    return q == 0 || CharAt(q - 1) == Newline;
}

std::int16_t EditBuffer::IsLineEnd(Position p) const {
    const Position q = Clamp(p);
    return q == Length() || CharAt(q) == Newline;
}

Position EditBuffer::FindNewline(Position p) const {
    // The run before the gap, then the run after it.
    if (p < gapStart) {
        const void* hit = std::memchr(text + p, Newline, static_cast<std::size_t>(gapStart - p));
        if (hit != nullptr) {
            return static_cast<const char*>(hit) - text;
        }
        p = gapStart;
    }
    const Position stored = Physical(p);
    const void* hit = std::memchr(text + stored, Newline, static_cast<std::size_t>(size - stored));
    return hit == nullptr ? Length() : static_cast<const char*>(hit) - text - (gapEnd - gapStart);
}

Position EditBuffer::FindNewlineBefore(Position p) const {
    const Position rank = NewlinesBefore(p);
    return rank == 0 ? -1 : NewlineOfRank(rank);
}

Position EditBuffer::NewlineOfRank(Position rank) const {
    // The block holding it is found by descending the tree, then read up to it.
    const std::size_t blocks = blockNewlines.size();
    std::size_t top = 1;
    while (top * 2 <= blocks) {
        top *= 2;
    }
    std::size_t b = 0;
    Position left = rank;
    for (std::size_t step = top; step > 0; step /= 2) {
        if (b + step <= blocks && tree[b + step] < left) {
            b += step;
            left -= tree[b];
        }
    }
    const Position blockStart = static_cast<Position>(b) * blockSize;
    const Position blockEnd = blockStart + blockSize < size ? blockStart + blockSize : size;
    const char* scan = text + blockStart;
    for (;;) {
        scan = static_cast<const char*>(
            std::memchr(scan, Newline, static_cast<std::size_t>(text + blockEnd - scan)));
        if (--left == 0) {
            break;
        }
        ++scan;
    }
    const Position stored = scan - text;
    return stored < gapStart ? stored : stored - (gapEnd - gapStart);
}

Position EditBuffer::LineStart(Position p) const {
    return FindNewlineBefore(Clamp(p)) + 1;
}

Position EditBuffer::LineEnd(Position p) const {
    return FindNewline(Clamp(p));
}

Position EditBuffer::NextLineStart(Position p) const {
    const Position end = LineEnd(p);
    return end == Length() ? Length() : end + 1;
}

Position EditBuffer::PreviousLineEnd(Position p) const {
    const Position at = FindNewlineBefore(Clamp(p));
    return at < 0 ? 0 : at;
}

Position EditBuffer::ColumnOf(Position p) const {
    if (p < 0 || p > Length()) {
        return 0;
    }
    return p - LineStart(p);
}

Position EditBuffer::LineNumberOf(Position p) const {
    return NewlinesBefore(Clamp(p));
}

Position EditBuffer::PositionOfLine(Position n) const {
    if (n <= 0) {
        return 0;
    }
    return n >= lineCount ? Length() : NewlineOfRank(n) + 1;
}

Position EditBuffer::NewlinesBetween(Position a, Position b) const {
    return NewlinesBefore(Clamp(b)) - NewlinesBefore(Clamp(a));
}

Position EditBuffer::LongestLineLength() const {
    Position longest = 0;
    Position p = 0;
    const Position length = Length();
    while (p < length) {
        const Position end = FindNewline(p);
        if (end - p > longest) {
            longest = end - p;
        }
        p = end == length ? length : end + 1;
    }
    return longest;
}

std::int16_t EditBuffer::IsWordStart(Position p) const {
    const Position q = Clamp(p);
    return q == 0 || (!IsWordChar(CharAt(q - 1)) && IsWordChar(CharAt(q)));
}

std::int16_t EditBuffer::IsWordEnd(Position p) const {
    const Position q = Clamp(p);
    return q == Length() || (IsWordChar(CharAt(q - 1)) && !IsWordChar(CharAt(q)));
}

Position EditBuffer::WordStart(Position p) const {
    Position q = Clamp(p);
    while (IsWordStart(q) == 0) {
        --q;
    }
    return q;
}

Position EditBuffer::WordEnd(Position p) const {
    Position q = Clamp(p);
    while (IsWordEnd(q) == 0) {
        ++q;
    }
    return q;
}

Position EditBuffer::NextWordStart(Position p) const {
    for (Position q = Clamp(p) + 1; q < Length(); ++q) {
        if (IsWordStart(q) != 0) {
            return q;
        }
    }
    return Length();
}

Position EditBuffer::PreviousWordEnd(Position p) const {
    for (Position q = Clamp(p) - 1; q > 0; --q) {
        if (IsWordEnd(q) != 0) {
            return q;
        }
    }
    return 0;
}
