// The pattern searches of EditBuffer, handing the text to a RegexPattern.
//
// The pattern takes 16-bit texts. A text that fits is handed over whole, as one run, so the
// pattern's match bounds are buffer positions. A longer text is handed over in windows of whole
// lines of at most windowSize bytes, each searched as a text of its own; a match never spans a
// newline, so the answers are the same, but the pattern's own match bounds are then relative to
// the window. FIXME: a line longer than a window is searched in window-sized pieces, which can
// miss a match across a cut; both go once the pattern reads wide positions and two pieces.
#include <string>

#include "text/EditBuffer.h"
#include "text/RegexPattern.h"

namespace {

using Position = EditBuffer::Position;
constexpr Position windowSize = 32767;

// Characters from..to of a buffer as one run: pointed into the buffer when they lie on one side
// of its gap, else copied.
class Window {
  public:
    Window(const EditBuffer& buffer, Position from, Position to) : start(from), length(to - from) {
        const char* first;
        const char* second;
        Position firstLength;
        Position secondLength;
        buffer.Pieces(first, firstLength, second, secondLength);
        if (to <= firstLength) {
            chars = first + from;
        } else if (from >= firstLength) {
            chars = second + (from - firstLength);
        } else {
            copy.resize(static_cast<std::size_t>(length));
            buffer.CopyOut(from, &copy[0], length);
            chars = copy.data();
        }
    }
    const char* chars = nullptr;
    Position start;   // buffer position of chars[0]
    Position length;  // at most windowSize

  private:
    std::string copy;
};

// The window of whole lines (cut at windowSize) that starts at from and ends by stop.
Position WindowEnd(const EditBuffer& buffer, Position from, Position stop) {
    if (stop - from <= windowSize) {
        return stop;
    }
    const Position cut = from + windowSize;
    const Position lineStart = buffer.LineStart(cut);
    return lineStart > from ? lineStart : cut;
}

// The window around position p's line for the line matches: the whole line when it fits.
void LineWindow(const EditBuffer& buffer, Position p, Position& from, Position& to) {
    from = buffer.LineStart(p);
    to = buffer.LineEnd(p);
    if (to - from > windowSize) {
        from = p - from > windowSize / 2 ? p - windowSize / 2 : from;
        to = to - from > windowSize ? from + windowSize : to;
    }
}

std::int16_t Narrow(Position v) {
    return static_cast<std::int16_t>(v);
}

}  // namespace

Position EditBuffer::SearchRange(RegexPattern& pattern, Position start, Position range,
                                 Position stop) const {
    const Position end = Clamp(stop);
    const Position from = start < 0 ? 0 : (start > end ? end : start);
    if (end <= windowSize) {
        const Window whole(*this, 0, end);
        return pattern.Search(whole.chars, Narrow(end), Narrow(from), Narrow(range));
    }
    if (range <= 0) {
        return -1;
    }
    const Position last = from + range;  // lines starting before this are searched
    // The first window starts on from's line; when from is itself a line start other than 0,
    // one character before it, so that a `^` pattern starts with the next line as it does
    // over the whole text.
    Position windowStart = LineStart(from);
    if (windowStart == from && from > 0) {
        --windowStart;
    }
    while (windowStart < end && windowStart < last) {
        const Position windowEnd = WindowEnd(*this, windowStart, end);
        const Window window(*this, windowStart, windowEnd);
        const Position index = from > windowStart ? from - windowStart : 0;
        const Position localRange = last - windowStart - index;
        const std::int16_t found =
            pattern.Search(window.chars, Narrow(window.length), Narrow(index),
                           Narrow(localRange > windowSize ? windowSize : localRange));
        if (found >= 0) {
            return windowStart + found;
        }
        windowStart = windowEnd;
    }
    return -1;
}

Position EditBuffer::SearchForward(RegexPattern& pattern, Position p, Position* start) const {
    const Position from = Clamp(p);
    const Position found = SearchRange(pattern, from, Length() - from, Length());
    if (found < 0) {
        return -1;
    }
    if (start != nullptr) {
        *start = found;
    }
    return found + (pattern.MatchEnd(0) - pattern.MatchStart(0));
}

Position EditBuffer::SearchBackward(RegexPattern& pattern, Position p) const {
    // A negative range examines no line: a backward search finds nothing.
    const Position from = Clamp(p);
    if (Length() <= windowSize) {
        const Window whole(*this, 0, Length());
        if (pattern.Search(whole.chars, Narrow(Length()), Narrow(from), Narrow(-from)) < 0) {
            return -1;
        }
        return pattern.MatchStart(0);
    }
    return -1;
}

Position EditBuffer::MatchAt(RegexPattern& pattern, Position start, Position stop) const {
    const Position end = Clamp(stop);
    const Position from = start < 0 ? 0 : (start > end ? end : start);
    if (Length() <= windowSize) {
        const Window whole(*this, 0, Length());
        return pattern.Match(whole.chars, Narrow(Length()), Narrow(from));
    }
    Position lineFrom;
    Position lineTo;
    LineWindow(*this, from, lineFrom, lineTo);
    const Window window(*this, lineFrom, lineTo);
    const std::int16_t matched =
        pattern.Match(window.chars, Narrow(window.length), Narrow(from - lineFrom));
    // The whole rest of the line is the match, beyond the window too.
    return matched < 0 ? -1 : LineEnd(from) - from;
}

std::int16_t EditBuffer::MatchForward(RegexPattern& pattern, Position p) const {
    return MatchAt(pattern, Clamp(p), Length()) >= 0 ? 1 : 0;
}

std::int16_t EditBuffer::MatchBackward(RegexPattern& pattern, Position p) const {
    const Position end = Clamp(p);
    if (Length() <= windowSize) {
        const Window whole(*this, 0, Length());
        return pattern.MatchEndingAt(whole.chars, Narrow(Length()), Narrow(end));
    }
    // Only a line that ends at end can hold such a match.
    if (IsLineEnd(end) == 0) {
        return 0;
    }
    Position lineFrom;
    Position lineTo;
    LineWindow(*this, end, lineFrom, lineTo);
    const Window window(*this, lineFrom, lineTo);
    return pattern.MatchEndingAt(window.chars, Narrow(window.length), Narrow(end - lineFrom));
}
