// Folding CR-LF pairs into newlines, and the per-end record kept in step
// with the text's edits.
#include "LineEnds.h"

#include <cstring>

LineEnds::LineEnds(std::size_t newlines) : alike(newlines) {}

// The flags are dropped only when all agree, so the first difference ends the scan with them kept.
// No flags at all count as alike: zero ends, LF.
void LineEnds::Uniform() {
    bool first = !crlf.empty() && crlf[0];
    for (std::size_t i = 1; i < crlf.size(); ++i) {
        if (crlf[i] != first) {
            mixed = true;
            return;
        }
    }
    alike = crlf.size();
    allCrLf = first;
    mixed = false;
    crlf.clear();
    crlf.shrink_to_fit();
}

std::size_t LineEnds::Fold(char* bytes, std::size_t length) {
    crlf.clear();
    mixed = true;
    if (bytes == nullptr) {
        Uniform();
        return 0;
    }
    std::size_t out = 0;
    std::size_t in = 0;
    while (in < length) {
        // Runs without a newline move as blocks.
        const void* found = std::memchr(bytes + in, '\n', length - in);
        const std::size_t stop =
            found != nullptr ? static_cast<std::size_t>(static_cast<const char*>(found) - bytes)
                             : length;
        // Only the CR directly before the newline is dropped, so "\r\r\n" keeps its first CR. The
        // test against in keeps the look back within the unread bytes.
        const bool pair = found != nullptr && stop > in && bytes[stop - 1] == '\r';
        const std::size_t run = stop - in - (pair ? 1 : 0);
        // Output never gets ahead of input, so folding in place is sound, but the ranges may
        // overlap, hence memmove. "a\r\nb\n" becomes "a\nb\n", length 4, with flags true, false.
        if (out != in && run > 0) {
            std::memmove(bytes + out, bytes + in, run);
        }
        out += run;
        if (found == nullptr) {
            break;
        }
        bytes[out++] = '\n';
        crlf.push_back(pair);
        in = stop + 1;
    }
    Uniform();
    return out;
}

void LineEnds::Inserted(std::size_t first, std::size_t count) {
    if (count == 0) {
        return;
    }
    if (!mixed) {
        // They take the one end there is; the first ends of an empty text are LF.
        allCrLf = alike > 0 && allCrLf;
        // allCrLf is settled first, while alike is still the old count: Deleted can bring that to
        // 0 and leave allCrLf set.
        alike += count;
        return;
    }
    if (first > crlf.size()) {
        first = crlf.size();
    }
    bool style = false;
    if (first < crlf.size()) {
        style = crlf[first];
    } else if (first > 0) {
        style = crlf[first - 1];
    }
    // Later flags move up by count. Two ends put in at 1 of {true, false} take the false there and
    // give {true, false, false, false}.
    crlf.insert(crlf.begin() + static_cast<std::ptrdiff_t>(first), count, style);
}

void LineEnds::Deleted(std::size_t first, std::size_t count) {
    if (first >= Count()) {
        return;
    }
    if (!mixed) {
        // Comparing with what is left avoids adding first and count, which could overflow. Of 5
        // ends, deleting 9 from 3 takes 2.
        alike -= count < alike - first ? count : alike - first;
        return;
    }
    const std::size_t last = count < crlf.size() - first ? first + count : crlf.size();
    crlf.erase(crlf.begin() + static_cast<std::ptrdiff_t>(first),
               crlf.begin() + static_cast<std::ptrdiff_t>(last));
}

void LineEnds::Set(std::size_t end, bool isCrLf) {
    if (end >= Count()) {
        return;
    }
    if (!mixed) {
        if (isCrLf == allCrLf) {
            return;
        }
        // The first differing end turns the count into one flag per end, which must exist before
        // the assignment below. Set does not go back to counting.
        crlf.assign(alike, allCrLf);
        mixed = true;
    }
    crlf[end] = isCrLf;
}

std::vector<bool> LineEnds::Flags(std::size_t first, std::size_t count) const {
    std::vector<bool> flags;
    // The difference is compared because first + count could wrap round.
    for (std::size_t end = first; end < Count() && end - first < count; ++end) {
        flags.push_back(IsCrLf(end));
    }
    return flags;
}

void LineEnds::SetFlags(std::size_t first, const std::vector<bool>& flags) {
    for (std::size_t i = 0; i < flags.size(); ++i) {
        // Set ignores ends past Count(), so surplus flags are dropped and the number of ends
        // stays.
        Set(first + i, flags[i]);
    }
}
