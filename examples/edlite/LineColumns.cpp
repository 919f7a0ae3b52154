// Counting a line's columns by its characters, a block of its bytes at a
// time.
#include "LineColumns.h"

#include <algorithm>
#include <cstring>

#include "text/EditBuffer.h"
#include "utf8.h"

namespace {

constexpr std::int64_t chunk = 4096;  // bytes read from the buffer at a time
constexpr std::int64_t longest = 4;   // bytes of the longest UTF-8 sequence

}  // namespace

LineColumns::LineColumns(const EditBuffer& text, bool isUtf8, std::int64_t tabStop)
    : buffer(text), utf8(isUtf8), tab(tabStop > 0 ? tabStop : 1) {}

template <typename Step>
std::int64_t LineColumns::Walk(std::int64_t p, std::int64_t end, std::int64_t column,
                               bool lineStart, Step step) const {
    char bytes[chunk];
    std::int64_t held = 0;  // bytes at the front of bytes, from p on, not yet read
    while (p < end) {
        const std::int64_t got =
            buffer.CopyOut(p + held, bytes + held, std::min(chunk - held, end - p - held));
        const std::int64_t n = held + std::max<std::int64_t>(got, 0);
        if (n == 0) {
            break;
        }
        // Near the end of a block a sequence may go on in the next one.
        const bool last = got <= 0 || p + n >= end;
        std::int64_t i = 0;
        while (i < n) {
            const auto b = static_cast<unsigned char>(bytes[i]);
            int length = 1;
            std::int64_t next = column + 1;
            if (b == '\t') {
                next = (column / tab + 1) * tab;
            } else if (utf8 && b >= 0x80) {
                if (!last && n - i < longest) {
                    break;
                }
                char32_t c;
                length = utf8::SequenceAt(bytes + i, n - i, &c);
                if (length == 0) {
                    length = 1;  // a byte that begins no character is one
                } else if (!lineStart && utf8::IsCombiningMark(c)) {
                    next = column;
                }
            }
            if (!step(p + i, next, b == '\t')) {
                return column;
            }
            column = next;
            lineStart = false;
            i += length;
        }
        held = n - i;
        std::memmove(bytes, bytes + i, static_cast<std::size_t>(held));
        p += i;
    }
    return column;
}

std::int64_t LineColumns::ColumnOf(std::int64_t p) const {
    p = std::clamp<std::int64_t>(p, 0, buffer.Length());
    return ColumnAfter(buffer.LineStart(p), 0, p);
}

std::int64_t LineColumns::PositionAt(std::int64_t lineStart, std::int64_t column) const {
    const std::int64_t end = buffer.LineEnd(lineStart);
    std::int64_t at = end;
    Walk(lineStart, end, 0, true, [&](std::int64_t position, std::int64_t next, bool) {
        if (next > column) {
            at = position;
            return false;
        }
        return true;
    });
    return at;
}

std::int64_t LineColumns::ColumnAfter(std::int64_t from, std::int64_t fromColumn,
                                      std::int64_t p) const {
    p = std::clamp<std::int64_t>(p, from, buffer.Length());
    return Walk(from, p, fromColumn, buffer.IsLineStart(from) != 0,
                [](std::int64_t, std::int64_t, bool) { return true; });
}

std::int64_t LineColumns::WidthWithoutTabs(std::int64_t from, std::int64_t p) const {
    bool tabs = false;
    const std::int64_t width = Walk(from, p, 0, false, [&](std::int64_t, std::int64_t, bool isTab) {
        tabs = isTab;
        return !isTab;
    });
    return tabs ? -1 : width;
}
