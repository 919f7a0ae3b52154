// The text a framebuffer remembers: lines of characters found by row and column
// with binary searches, forgotten a character at a time as painting covers
// its cell, carried along by plain copies of their pixels.
#include <algorithm>
#include <cstring>

#include "gdi/Framebuffer.h"

namespace platform {

namespace {

using TextChar = Framebuffer::TextChar;
using TextLine = Framebuffer::TextLine;

bool Meets(const Region::Box& a, const Region::Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Inside(const Region::Box& inner, const Region::Box& outer) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

Region::Box Join(const Region::Box& a, const Region::Box& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

long Area(const Region::Box& b) {
    return IsEmpty(b) ? 0 : static_cast<long>(b.right - b.left) * (b.bottom - b.top);
}

long AreaOf(const Region& r) {
    long sum = 0;
    for (const Region::Box& b : r.Boxes()) {
        sum += Area(b);
    }
    return sum;
}

// The fonts' names, once each: lines name their font by index.
std::vector<std::string>& FontNames() {
    static auto* names = new std::vector<std::string>;  // lives as long as any framebuffer
    return *names;
}

int FontIndex(const std::string& name) {
    std::vector<std::string>& names = FontNames();
    for (std::size_t i = names.size(); i-- > 0;) {
        if (names[i] == name) {
            return static_cast<int>(i);
        }
    }
    names.push_back(name);
    return static_cast<int>(names.size() - 1);
}

Region::Box CellOf(const TextLine& line, const TextChar& c) {
    return {c.left, line.top, c.right, line.bottom};
}

// The first character of line whose cell ends beyond column x.
std::size_t FirstCharFrom(const TextLine& line, int x) {
    auto at = std::partition_point(line.chars.begin(), line.chars.end(),
                                   [x](const TextChar& c) { return c.right <= x; });
    return static_cast<std::size_t>(at - line.chars.begin());
}

// Adds part (within cell) to what has been painted over of cell; true when
// that now covers more than half of it, and the character is gone.
bool PaintOver(TextLine& line, const Region::Box& cell, const Region::Box& part) {
    long whole = Area(cell);
    if (Area(part) * 2 > whole) {
        return true;
    }
    long sum = Area(part);
    int before = 0;
    for (const Region::Box& c : line.covered) {
        if (!Meets(c, cell)) {
            continue;
        }
        if (Inside(part, c)) {
            return false;  // painted over there already: a caret taken away again
        }
        sum += Area(c);
        ++before;
    }
    if (before > 0 && sum * 2 > whole) {
        // Only the pixels of the union count, where the parts overlap.
        Region painted(part);
        for (const Region::Box& c : line.covered) {
            if (Meets(c, cell)) {
                painted.Unite(Region(c));
            }
        }
        if (AreaOf(painted) * 2 > whole) {
            return true;
        }
    }
    line.covered.push_back(part);
    return false;
}

// Drops what was painted over of cells no character of line holds now.
void PruneCovered(TextLine& line) {
    auto held = [&](const Region::Box& b) {
        std::size_t i = FirstCharFrom(line, b.left);
        return i < line.chars.size() && line.chars[i].left <= b.left &&
               b.right <= line.chars[i].right;
    };
    line.covered.erase(std::remove_if(line.covered.begin(), line.covered.end(),
                                      [&](const Region::Box& b) { return !held(b); }),
                       line.covered.end());
}

// Takes the characters marked in gone out of line; the one after a gap
// begins a run of its own.
void TakeOut(TextLine& line, const std::vector<char>& gone, std::size_t from) {
    std::size_t out = from;
    bool after = false;
    for (std::size_t i = from; i < line.chars.size(); ++i) {
        if (gone[i - from]) {
            after = true;
            continue;
        }
        if (after) {
            line.chars[i].joined = false;
        }
        after = false;
        line.chars[out++] = line.chars[i];
    }
    line.chars.resize(out);
    if (!line.covered.empty()) {
        PruneCovered(line);
    }
}

// Narrows a line to a box: its rows and its cells' columns.
void CutTo(TextLine& line, const Region::Box& box) {
    line.top = std::max(line.top, box.top);
    line.bottom = std::min(line.bottom, box.bottom);
    for (TextChar& c : line.chars) {
        c.left = std::max(c.left, box.left);
        c.right = std::min(c.right, box.right);
    }
    std::vector<Region::Box> kept;
    for (const Region::Box& c : line.covered) {
        Region::Box m = Meet(c, box);
        if (!IsEmpty(m)) {
            kept.push_back(m);
        }
    }
    line.covered.swap(kept);
}

void AppendRun(const TextLine& line, std::size_t first, std::size_t last,
               std::vector<TextRun>& out) {
    TextRun run;
    run.font = FontNames()[static_cast<std::size_t>(line.font)];
    for (std::size_t i = first; i < last; ++i) {
        const TextChar& c = line.chars[i];
        run.cells.push_back({c.left, c.right, run.text.size()});
        run.text.append(c.utf8, c.size);
    }
    run.box = {line.chars[first].left, line.top, line.chars[last - 1].right, line.bottom};
    for (const Region::Box& b : line.covered) {
        if (Meets(b, run.box)) {
            run.covered.push_back(b);
        }
    }
    out.push_back(std::move(run));
}

}  // namespace

std::size_t Framebuffer::FirstLineBelow(int top) const {
    // A line that meets rows from top on starts at most tallest - 1 rows above.
    auto at = std::partition_point(lines.begin(), lines.end(),
                                   [&](const TextLine& l) { return l.top <= top - tallest; });
    return static_cast<std::size_t>(at - lines.begin());
}

bool Framebuffer::MayHoldText(const Region::Box& box) const {
    if (loan.from) {
        Settle();
    }
    return !lines.empty() && Meets(box, runBounds);
}

void Framebuffer::Touch(const Region::Box& box) {
    AddDamage(box);
    ForgetIn(box, false);
}

void Framebuffer::ForgetCovered(const std::vector<Region::Box>& painted, bool anyPart) {
    ForgetCovered(painted.data(), painted.data() + painted.size(), anyPart);
}

void Framebuffer::ForgetCovered(const Region::Box* first, const Region::Box* last, bool anyPart) {
    for (; first != last; ++first) {
        ForgetIn(*first, anyPart);
    }
}

void Framebuffer::ForgetIn(const Region::Box& box, bool anyPart) {
    if (loan.from) {
        Settle();
    }
    if (lines.empty() || IsEmpty(box) || !Meets(box, runBounds)) {
        return;
    }
    SettleBorrowers();              // they keep the text as it was when they borrowed
    static std::vector<char> gone;  // kept between calls: most painting frees nothing
    for (std::size_t k = FirstLineBelow(box.top); k < lines.size() && lines[k].top < box.bottom;) {
        TextLine& line = lines[k];
        const int rows = std::min(line.bottom, box.bottom) - std::max(line.top, box.top);
        if (rows <= 0) {
            ++k;
            continue;
        }
        const int lineRows = line.bottom - line.top;
        const std::size_t first = FirstCharFrom(line, box.left);
        std::size_t end = first;
        if (anyPart || rows * 2 > lineRows) {
            // Every character within the box's columns goes; those at its
            // ends may stand partly outside.
            while (end < line.chars.size() && line.chars[end].left < box.right) {
                ++end;
            }
            std::size_t from = first, to = end;
            auto stays = [&](std::size_t i) {
                const TextChar& c = line.chars[i];
                if (c.left >= box.left && c.right <= box.right) {
                    return false;
                }
                const int columns = std::min(c.right, box.right) - std::max(c.left, box.left);
                if (anyPart || static_cast<long>(columns) * rows * 2 >
                                   static_cast<long>(c.right - c.left) * lineRows) {
                    return false;
                }
                Region::Box cell = CellOf(line, c);
                return !PaintOver(line, cell, Meet(cell, box));
            };
            if (from < to && stays(from)) {
                ++from;
            }
            if (from < to && to - 1 != first && stays(to - 1)) {
                --to;
            }
            if (from == to) {
                ++k;
                continue;
            }
            auto at = line.chars.begin() + static_cast<std::ptrdiff_t>(from);
            auto after = line.chars.erase(at, at + static_cast<std::ptrdiff_t>(to - from));
            if (after != line.chars.end()) {
                after->joined = false;
            }
            if (!line.covered.empty()) {
                PruneCovered(line);
            }
            if (line.chars.empty()) {
                lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(k));
                continue;
            }
            ++k;
            continue;
        }
        std::size_t lead = 0, last = 0, count = 0;  // the gone characters: first, last, how many
        gone.clear();
        for (; end < line.chars.size() && line.chars[end].left < box.right; ++end) {
            const TextChar& c = line.chars[end];
            const int columns = std::min(c.right, box.right) - std::max(c.left, box.left);
            bool g = false;
            if (columns > 0) {
                g = anyPart || static_cast<long>(columns) * rows * 2 >
                                   static_cast<long>(c.right - c.left) * lineRows;
                if (!g) {
                    Region::Box cell = CellOf(line, c);
                    g = PaintOver(line, cell, Meet(cell, box));
                }
            }
            gone.push_back(g);
            if (g) {
                lead = count++ == 0 ? end : lead;
                last = end;
            }
        }
        if (count == 0) {
            ++k;
            continue;
        }
        if (last - lead + 1 == count) {
            // One stretch of characters, the usual case: its line closes up.
            auto from = line.chars.begin() + static_cast<std::ptrdiff_t>(lead);
            auto after = line.chars.erase(from, from + static_cast<std::ptrdiff_t>(count));
            if (after != line.chars.end()) {
                after->joined = false;
            }
            if (!line.covered.empty()) {
                PruneCovered(line);
            }
        } else {
            gone.resize(line.chars.size() - first, 0);
            TakeOut(line, gone, first);
        }
        if (line.chars.empty()) {
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(k));
            continue;
        }
        ++k;
    }
    if (lines.empty()) {
        ForgetAllText();
    }
}

Framebuffer::CarriedText Framebuffer::TextCarriedTo(const Region& area, int dx, int dy) const {
    if (loan.from) {
        Settle();
    }
    CarriedText carried;
    if (lines.empty() || area.IsEmpty()) {
        return carried;
    }
    const Region::Box bounds = area.Bounds();
    const Region::Box from = bounds.Shifted(-dx, -dy);
    const bool oneBox = area.Boxes().size() == 1;
    for (std::size_t k = FirstLineBelow(from.top); k < lines.size() && lines[k].top < from.bottom;
         ++k) {
        const TextLine& line = lines[k];
        if (line.bottom <= from.top) {
            continue;
        }
        TextLine moved{line.top + dy, line.bottom + dy, line.font, {}, {}};
        std::size_t first = FirstCharFrom(line, from.left);
        std::size_t end = first;
        while (end < line.chars.size() && line.chars[end].left < from.right) {
            ++end;
        }
        if (first == end) {
            continue;
        }
        moved.chars.reserve(end - first);
        const int rows = moved.bottom - moved.top;
        const int rowsInside =
            std::max(0, std::min(moved.bottom, bounds.bottom) - std::max(moved.top, bounds.top));
        const bool quick = oneBox && rowsInside * 2 > rows;
        if (quick) {
            // The characters between the ends lie wholly within the copy's
            // columns and go along; those at the ends if mostly inside.
            auto goes = [&](std::size_t i) {
                const TextChar& c = line.chars[i];
                int columns =
                    std::min(c.right + dx, bounds.right) - std::max(c.left + dx, bounds.left);
                return static_cast<long>(std::max(columns, 0)) * rowsInside * 2 >
                       static_cast<long>(c.right - c.left) * rows;
            };
            std::size_t lead = first, to = end;
            if (!goes(lead)) {
                ++lead;
            }
            if (lead < to && !goes(to - 1)) {
                --to;
            }
            if (lead == to) {
                continue;
            }
            moved.chars.assign(line.chars.begin() + static_cast<std::ptrdiff_t>(lead),
                               line.chars.begin() + static_cast<std::ptrdiff_t>(to));
            for (TextChar& c : moved.chars) {
                c.left += dx;
                c.right += dx;
            }
            moved.chars.front().joined = false;
        }
        bool gap = true;  // the next kept character begins a run
        for (std::size_t i = first; i < end && !quick; ++i) {
            TextChar c = line.chars[i];
            c.left += dx;
            c.right += dx;
            long inside = 0;
            if (oneBox) {
                int columns = std::min(c.right, bounds.right) - std::max(c.left, bounds.left);
                inside = static_cast<long>(std::max(columns, 0)) * rowsInside;
            } else {
                Region::Box cell = CellOf(moved, c);
                // The area's boxes are disjoint, so what they hold adds up.
                for (const Region::Box& b : area.Boxes()) {
                    inside += Area(Meet(cell, b));
                }
            }
            if (inside * 2 <= static_cast<long>(c.right - c.left) * rows) {
                gap = true;
                continue;
            }
            c.joined = c.joined && !gap && !moved.chars.empty();
            gap = false;
            moved.chars.push_back(c);
        }
        if (moved.chars.empty()) {
            continue;
        }
        for (const Region::Box& b : line.covered) {
            Region::Box m = b.Shifted(dx, dy);
            if (Meets(m, bounds)) {
                moved.covered.push_back(m);
            }
        }
        if (moved.top < bounds.top || moved.bottom > bounds.bottom ||
            moved.chars.front().left < bounds.left || moved.chars.back().right > bounds.right) {
            CutTo(moved, bounds);
        }
        if (!oneBox) {
            // Within the bounds, what lies outside the area keeps the pixels
            // that were there: painted over, as far as the character goes.
            for (const TextChar& c : moved.chars) {
                Region outside(CellOf(moved, c));
                outside.Subtract(area);
                for (const Region::Box& b : outside.Boxes()) {
                    moved.covered.push_back(b);
                }
            }
        }
        if (!moved.covered.empty()) {
            PruneCovered(moved);
        }
        carried.lines.push_back(std::move(moved));
    }
    return carried;
}

void Framebuffer::ForgetUnder(const TextLine& line) {
    // Cells side by side taken as one box.
    for (std::size_t i = 0; i < line.chars.size();) {
        std::size_t j = i + 1;
        while (j < line.chars.size() && line.chars[j].left == line.chars[j - 1].right) {
            ++j;
        }
        ForgetIn({line.chars[i].left, line.top, line.chars[j - 1].right, line.bottom}, true);
        i = j;
    }
}

void Framebuffer::AddCarriedText(CarriedText text) {
    for (const TextLine& line : text.lines) {
        ForgetUnder(line);
    }
    for (const TextLine& line : text.lines) {
        AddLine(line);
    }
}

int Framebuffer::TextFontIndex(const std::string& name) {
    return FontIndex(name);
}

void Framebuffer::AddTextLine(const TextLine& line) {
    ForgetUnder(line);
    AddLine(line);
}

void Framebuffer::AddTextRun(const TextRun& run) {
    if (IsEmpty(run.box)) {
        return;
    }
    CarriedText text;
    TextLine line{run.box.top, run.box.bottom, FontIndex(run.font), {}, run.covered};
    auto add = [&](int left, int right, std::size_t start, std::size_t end) {
        TextChar c{left, right, {}, 0, !line.chars.empty()};
        std::size_t n = std::min<std::size_t>(end - start, sizeof c.utf8);
        // Cut at a character's end: continuation bytes are 10xxxxxx.
        while (n > 0 && start + n < run.text.size() && end - start > sizeof c.utf8 &&
               (static_cast<unsigned char>(run.text[start + n]) & 0xC0) == 0x80) {
            --n;
        }
        std::memcpy(c.utf8, run.text.data() + start, n);
        c.size = static_cast<std::uint8_t>(n);
        line.chars.push_back(c);
    };
    if (run.cells.empty()) {
        add(run.box.left, run.box.right, 0, run.text.size());
    }
    for (std::size_t i = 0; i < run.cells.size(); ++i) {
        std::size_t end = i + 1 < run.cells.size() ? run.cells[i + 1].start : run.text.size();
        add(run.cells[i].left, run.cells[i].right, run.cells[i].start, end);
    }
    AddTextLine(line);
}

void Framebuffer::AddLine(const TextLine& add) {
    if (loan.from) {
        Settle();
    }
    if (add.chars.empty()) {
        return;
    }
    SettleBorrowers();
    tallest = std::max(tallest, add.bottom - add.top);
    Region::Box box{add.chars.front().left, add.top, add.chars.back().right, add.bottom};
    runBounds = lines.empty() ? box : Join(runBounds, box);
    // The line of the same rows and font, or a new one after the others of
    // its top row.
    auto after = std::partition_point(lines.begin(), lines.end(),
                                      [&](const TextLine& l) { return l.top <= add.top; });
    auto at = after;
    for (auto k = after; k != lines.begin();) {
        --k;
        if (k->top != add.top) {
            break;
        }
        if (k->bottom == add.bottom && k->font == add.font) {
            at = k;
            break;
        }
    }
    if (at == after) {
        lines.insert(after, add);
        return;
    }
    // Whatever the new characters met is gone, so they fit between the
    // line's characters: as one block, unless some of the line's lie in a
    // gap of theirs.
    std::vector<TextChar>& chars = at->chars;
    std::size_t p = FirstCharFrom(*at, add.chars.front().left);
    bool block = p == chars.size() || chars[p].left >= add.chars.back().right;
    if (block) {
        bool joinsLeft = p > 0 && chars[p - 1].right == add.chars.front().left;
        if (p < chars.size()) {
            chars[p].joined = chars[p].left == add.chars.back().right;
        }
        chars.insert(chars.begin() + static_cast<std::ptrdiff_t>(p), add.chars.begin(),
                     add.chars.end());
        chars[p].joined = joinsLeft;
    } else {
        for (TextChar c : add.chars) {
            std::size_t q = FirstCharFrom(*at, c.left);
            c.joined = c.joined || (q > 0 && chars[q - 1].right == c.left);
            if (q < chars.size() && chars[q].left == c.right) {
                chars[q].joined = true;
            }
            chars.insert(chars.begin() + static_cast<std::ptrdiff_t>(q), c);
        }
    }
    at->covered.insert(at->covered.end(), add.covered.begin(), add.covered.end());
}

std::vector<TextRun> Framebuffer::TextRuns() const {
    if (loan.from) {
        Settle();
    }
    std::vector<TextRun> runs;
    for (const TextLine& line : lines) {
        std::size_t first = 0;
        for (std::size_t i = 1; i <= line.chars.size(); ++i) {
            if (i == line.chars.size() || !line.chars[i].joined) {
                AppendRun(line, first, i, runs);
                first = i;
            }
        }
    }
    std::stable_sort(runs.begin(), runs.end(), [](const TextRun& a, const TextRun& b) {
        return a.box.top != b.box.top ? a.box.top < b.box.top : a.box.left < b.box.left;
    });
    return runs;
}

void Framebuffer::CutRunsTo(const Region::Box& all) {
    std::vector<TextLine> kept;
    std::vector<char> gone;
    for (TextLine& line : lines) {
        gone.assign(line.chars.size(), 0);
        for (std::size_t i = 0; i < line.chars.size(); ++i) {
            Region::Box cell = CellOf(line, line.chars[i]);
            gone[i] = Area(Meet(cell, all)) * 2 <= Area(cell);
        }
        TakeOut(line, gone, 0);
        if (line.chars.empty()) {
            continue;
        }
        CutTo(line, all);
        kept.push_back(std::move(line));
    }
    lines.swap(kept);
    std::stable_sort(lines.begin(), lines.end(),
                     [](const TextLine& a, const TextLine& b) { return a.top < b.top; });
    if (lines.empty()) {
        ForgetAllText();
    }
}

void Framebuffer::ForgetAllText() {
    lines.clear();
    tallest = 0;
    runBounds = {0, 0, 0, 0};
}

}  // namespace platform
