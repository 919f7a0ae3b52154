// The pattern searches of EditBuffer, handing the text to a RegexPattern: the searches as the
// two runs around the gap, so nothing is copied; the line matches as one run up to the end of
// the line they read, the gap moved past it first when it lies inside. Either way the pattern's
// match bounds are buffer positions.
#include "text/EditBuffer.h"
#include "text/RegexPattern.h"

using Position = EditBuffer::Position;

Position EditBuffer::SearchRange(RegexPattern& pattern, Position start, Position range,
                                 Position stop) const {
    const Position end = Clamp(stop);
    const Position from = start < 0 ? 0 : (start > end ? end : start);
    const char* first;
    const char* second;
    Position firstLength;
    Position secondLength;
    Pieces(first, firstLength, second, secondLength);
    // Both runs cut at the stop.
    const Position before = firstLength < end ? firstLength : end;
    const Position after = end - before;
    return pattern.Search(first, before, second, after, from, range);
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
    return pattern.MatchEnd(0);
}

Position EditBuffer::SearchBackward(RegexPattern& pattern, Position p) const {
    // A negative range examines no line: a backward search finds nothing.
    const Position from = Clamp(p);
    if (SearchRange(pattern, from, -from, Length()) < 0) {
        return -1;
    }
    return pattern.MatchStart(0);
}

const char* EditBuffer::RunThrough(Position p) const {
    // Moving the gap changes where the text lies, not what it is.
    const Position end = LineEnd(p);
    if (gapStart < end) {
        const_cast<EditBuffer*>(this)->MoveGap(end);
    }
    return text;
}

Position EditBuffer::MatchAt(RegexPattern& pattern, Position start, Position stop) const {
    const Position end = Clamp(stop);
    const Position from = start < 0 ? 0 : (start > end ? end : start);
    const char* run = RunThrough(from);
    return pattern.Match(run, gapStart, from);
}

std::int16_t EditBuffer::MatchForward(RegexPattern& pattern, Position p) const {
    const Position from = Clamp(p);
    const char* run = RunThrough(from);
    return pattern.Match(run, gapStart, from) >= 0 ? 1 : 0;
}

std::int16_t EditBuffer::MatchBackward(RegexPattern& pattern, Position p) const {
    const Position end = Clamp(p);
    const char* run = RunThrough(end);
    return pattern.MatchEndingAt(run, gapStart, end) != 0 ? 1 : 0;
}
