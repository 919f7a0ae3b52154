// The pattern searches of EditBuffer, each handing the whole text to a RegexPattern.
#include "text/EditBuffer.h"
#include "text/RegexPattern.h"

std::int16_t EditBuffer::SearchRange(RegexPattern& pattern, std::int16_t start, std::int16_t range,
                                     std::int16_t stop) const {
    std::int16_t end = Clamp(stop);
    std::int16_t from = start < 0 ? 0 : (start > end ? end : start);
    // range limits where a line's search may begin, not where its match lies: from 5 with range
    // 10, lines starting at 5 to 14 are tried, and a match may reach past 14.
    return pattern.Search(text, end, from, range);
}

std::int16_t EditBuffer::SearchForward(RegexPattern& pattern, std::int16_t p) const {
    std::int16_t from = Clamp(p);
    // At p == Length() the range is 0, so the search fails even for a pattern that matches empty
    // text.
    if (pattern.Search(text, length, from, static_cast<std::int16_t>(length - from)) < 0)
        return -1;
    return pattern.MatchEnd(0);
}

std::int16_t EditBuffer::SearchBackward(RegexPattern& pattern, std::int16_t p) const {
    // A negative range examines no line: a backward search finds nothing.
    std::int16_t from = Clamp(p);
    // With p = 12 the limit is 12 - 12 = 0, which the first line tried already reaches.
    if (pattern.Search(text, length, from, static_cast<std::int16_t>(-from)) < 0)
        return -1;
    return pattern.MatchStart(0);
}

std::int16_t EditBuffer::MatchAt(RegexPattern& pattern, std::int16_t start,
                                 std::int16_t stop) const {
    std::int16_t end = Clamp(stop);
    std::int16_t from = start < 0 ? 0 : (start > end ? end : start);
    // stop bounds only the start; the line itself may run past it.
    return pattern.Match(text, length, from);
}

std::int16_t EditBuffer::MatchForward(RegexPattern& pattern, std::int16_t p) const {
    // A match on an empty rest of line returns 0, hence >= 0.
    return pattern.Match(text, length, Clamp(p)) >= 0 ? 1 : 0;
}

std::int16_t EditBuffer::MatchBackward(RegexPattern& pattern, std::int16_t p) const {
    return pattern.MatchEndingAt(text, length, Clamp(p));
}
