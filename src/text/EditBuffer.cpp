// EditBuffer storage, editing and the line and word queries; the pattern searches are in
// EditBufferSearch.cpp.
#include "text/EditBuffer.h"

#include <cstring>
#include <functional>

namespace {

constexpr unsigned char Newline = '\n';

bool IsWordChar(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

}  // namespace

EditBuffer::EditBuffer(char* text_, std::int16_t length_, std::int16_t capacity_)
    : text(text_), length(0), capacity(0), lineCount(1), cachedLine(0), cachedLineStart(0) {
    if (text == nullptr || capacity_ < 0) {
        // An empty buffer that can hold nothing, over a byte of its own so that no query or
        // edit has to test for null.
        static char nothing[1] = {0};
        text = nothing;
        return;
    }
    capacity = capacity_;
    length = length_ < 0 ? 0 : (length_ > capacity ? capacity : length_);
    std::memset(text + length, 0, static_cast<std::size_t>(capacity - length));
    lineCount = static_cast<std::int16_t>(NewlinesBetween(0, length) + 1);
}

std::int16_t EditBuffer::Clamp(int p) const {
    return static_cast<std::int16_t>(p < 0 ? 0 : (p > length ? length : p));
}

unsigned char EditBuffer::CharAt(int p) const {
    // The byte at length is zero while the buffer is not full, but a full buffer's terminator
    // byte is the caller's, so nothing at or after length is read.
    return p >= 0 && p < length ? static_cast<unsigned char>(text[p]) : 0;
}

char* EditBuffer::TextAt(std::int16_t position) const {
    return text + Clamp(position);
}

std::int16_t EditBuffer::Insert(std::int16_t position, const char* chars, std::int16_t count) {
    if (position < 0 || position > length || chars == nullptr)
        return 0;
    if (count < 0) {
        // The characters go in so that they end at position; a run reaching before 0 is the
        // same out-of-range insertion as above.
        int start = position + count;
        if (start < 0)
            return 0;
        return Insert(static_cast<std::int16_t>(start), chars, static_cast<std::int16_t>(-count));
    }
    int room = capacity - length;
    int n = count < room ? count : room;
    if (n == 0)
        return 0;
    // chars may lie in the buffer's own storage, which the move changes: a source byte before
    // position stays, one in the old text has moved up by n, one in the old free space was zero.
    int oldLength = length;
    bool inside =
        !std::less<const char*>()(chars, text) && !std::less<const char*>()(text + capacity, chars);
    int from = inside ? static_cast<int>(chars - text) : 0;
    std::memmove(text + position + n, text + position,
                 static_cast<std::size_t>(oldLength - position));
    if (inside) {
        for (int i = 0; i < n; ++i) {
            int o = from + i;
            char c = o < position ? text[o]
                                  : (o < oldLength ? text[o + n] : (o < capacity ? 0 : text[o]));
            text[position + i] = c;
        }
    } else {
        std::memcpy(text + position, chars, static_cast<std::size_t>(n));
    }
    length = static_cast<std::int16_t>(length + n);
    std::int16_t newlines = NewlinesBetween(position, static_cast<std::int16_t>(position + n));
    lineCount = static_cast<std::int16_t>(lineCount + newlines);
    // An insertion exactly at the remembered line's start leaves the text before it unchanged.
    if (position < cachedLineStart) {
        cachedLineStart = static_cast<std::int16_t>(cachedLineStart + n);
        cachedLine = static_cast<std::int16_t>(cachedLine + newlines);
    }
    return static_cast<std::int16_t>(n);
}

std::int16_t EditBuffer::Delete(std::int16_t position, std::int16_t count) {
    if (position < 0 || position > length)
        return 0;
    if (count < 0) {
        int start = position + count;
        if (start < 0)
            return 0;
        std::int16_t removed =
            Delete(static_cast<std::int16_t>(start), static_cast<std::int16_t>(-count));
        return static_cast<std::int16_t>(-removed);
    }
    int n = count < length - position ? count : length - position;
    if (n == 0)
        return 0;
    int end = position + n;
    std::int16_t newlines = NewlinesBetween(position, static_cast<std::int16_t>(end));
    if (end < cachedLineStart) {
        cachedLineStart = static_cast<std::int16_t>(cachedLineStart - n);
        cachedLine = static_cast<std::int16_t>(cachedLine - newlines);
    } else if (cachedLineStart >= position) {
        // Still on the old text, whose part before position does not change.
        LineNumberOf(position);
    }
    std::memmove(text + position, text + end, static_cast<std::size_t>(length - end));
    length = static_cast<std::int16_t>(length - n);
    std::memset(text + length, 0, static_cast<std::size_t>(n));
    lineCount = static_cast<std::int16_t>(lineCount - newlines);
    return static_cast<std::int16_t>(n);
}

std::int16_t EditBuffer::CopyOut(std::int16_t position, char* destination,
                                 std::int16_t count) const {
    if (position < 0 || position > length || destination == nullptr)
        return 0;
    if (count < 0) {
        int start = position + count;
        if (start < 0)
            return 0;
        return CopyOut(static_cast<std::int16_t>(start), destination,
                       static_cast<std::int16_t>(-count));
    }
    int n = count < length - position ? count : length - position;
    std::memcpy(destination, text + position, static_cast<std::size_t>(n));
    return static_cast<std::int16_t>(n);
}

std::int16_t EditBuffer::IsLineStart(std::int16_t p) const {
    int q = Clamp(p);
    return q == 0 || CharAt(q - 1) == Newline;
}

std::int16_t EditBuffer::IsLineEnd(std::int16_t p) const {
    int q = Clamp(p);
    return q == length || CharAt(q) == Newline;
}

std::int16_t EditBuffer::LineStart(std::int16_t p) const {
    int q = Clamp(p);
    while (q > 0 && CharAt(q - 1) != Newline)
        --q;
    return static_cast<std::int16_t>(q);
}

std::int16_t EditBuffer::LineEnd(std::int16_t p) const {
    int q = Clamp(p);
    const void* hit = std::memchr(text + q, Newline, static_cast<std::size_t>(length - q));
    return hit == nullptr ? length
                          : static_cast<std::int16_t>(static_cast<const char*>(hit) - text);
}

std::int16_t EditBuffer::NextLineStart(std::int16_t p) const {
    std::int16_t end = LineEnd(p);
    return end == length ? length : static_cast<std::int16_t>(end + 1);
}

std::int16_t EditBuffer::PreviousLineEnd(std::int16_t p) const {
    int q = Clamp(p) - 1;
    while (q > 0 && CharAt(q) != Newline)
        --q;
    return static_cast<std::int16_t>(q < 0 ? 0 : q);
}

std::int16_t EditBuffer::ColumnOf(std::int16_t p) const {
    if (p < 0 || p > length)
        return 0;
    return static_cast<std::int16_t>(p - LineStart(p));
}

std::int16_t EditBuffer::LineNumberOf(std::int16_t p) {
    cachedLine = static_cast<std::int16_t>(cachedLine + NewlinesBetween(cachedLineStart, p));
    cachedLineStart = LineStart(p);
    return cachedLine;
}

std::int16_t EditBuffer::PositionOfLine(std::int16_t n) {
    int target = n < 0 ? 0 : (n >= lineCount ? lineCount - 1 : n);
    // Walking from whichever known line is nearest gives the same remembered line as walking
    // from the old one, and keeps a jump across a long text from costing a walk back over it.
    if (target < cachedLine && target < cachedLine - target) {
        cachedLine = 0;
        cachedLineStart = 0;
    } else if (target > cachedLine && lineCount - 1 - target < target - cachedLine) {
        cachedLine = static_cast<std::int16_t>(lineCount - 1);
        cachedLineStart = LineStart(length);
    }
    while (target < cachedLine) {
        cachedLine = static_cast<std::int16_t>(cachedLine - 1);
        cachedLineStart = LineStart(PreviousLineEnd(cachedLineStart));
    }
    while (target > cachedLine) {
        cachedLine = static_cast<std::int16_t>(cachedLine + 1);
        cachedLineStart = NextLineStart(cachedLineStart);
    }
    return n >= lineCount ? length : cachedLineStart;
}

std::int16_t EditBuffer::NewlinesBetween(std::int16_t a, std::int16_t b) const {
    int from = Clamp(a);
    int to = Clamp(b);
    if (from == to)
        return 0;
    if (to < from)
        return static_cast<std::int16_t>(
            -NewlinesBetween(static_cast<std::int16_t>(to), static_cast<std::int16_t>(from)));
    int count = 0;
    const char* scan = text + from;
    const char* stop = text + to;
    while (scan < stop) {
        const void* hit = std::memchr(scan, Newline, static_cast<std::size_t>(stop - scan));
        if (hit == nullptr)
            break;
        ++count;
        scan = static_cast<const char*>(hit) + 1;
    }
    return static_cast<std::int16_t>(count);
}

std::int16_t EditBuffer::LongestLineLength() const {
    int longest = 0;
    int p = 0;
    while (p < length) {
        int end = LineEnd(static_cast<std::int16_t>(p));
        if (end - p > longest)
            longest = end - p;
        p = end == length ? length : end + 1;
    }
    return static_cast<std::int16_t>(longest);
}

std::int16_t EditBuffer::IsWordStart(std::int16_t p) const {
    int q = Clamp(p);
    return q == 0 || (!IsWordChar(CharAt(q - 1)) && IsWordChar(CharAt(q)));
}

std::int16_t EditBuffer::IsWordEnd(std::int16_t p) const {
    int q = Clamp(p);
    return q == length || (IsWordChar(CharAt(q - 1)) && !IsWordChar(CharAt(q)));
}

std::int16_t EditBuffer::WordStart(std::int16_t p) const {
    int q = Clamp(p);
    while (!IsWordStart(static_cast<std::int16_t>(q)))
        --q;
    return static_cast<std::int16_t>(q);
}

std::int16_t EditBuffer::WordEnd(std::int16_t p) const {
    int q = Clamp(p);
    while (!IsWordEnd(static_cast<std::int16_t>(q)))
        ++q;
    return static_cast<std::int16_t>(q);
}

std::int16_t EditBuffer::NextWordStart(std::int16_t p) const {
    for (int q = Clamp(p) + 1; q < length; ++q) {
        if (IsWordStart(static_cast<std::int16_t>(q)))
            return static_cast<std::int16_t>(q);
    }
    return length;
}

std::int16_t EditBuffer::PreviousWordEnd(std::int16_t p) const {
    for (int q = Clamp(p) - 1; q > 0; --q) {
        if (IsWordEnd(static_cast<std::int16_t>(q)))
            return static_cast<std::int16_t>(q);
    }
    return 0;
}
