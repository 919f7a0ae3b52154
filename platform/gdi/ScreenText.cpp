// The text runs a surface remembers: found by row and column with binary
// searches, forgotten a character at a time as painting covers its cell,
// carried along by plain copies of their pixels.
#include <algorithm>

#include "gdi/Surface.h"

namespace platform {

namespace {

bool Meets(const Region::Box& a, const Region::Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Inside(const Region::Box& inner, const Region::Box& outer) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

bool IsEmpty(const Region::Box& b) {
    return b.left >= b.right || b.top >= b.bottom;
}

Region::Box Meet(const Region::Box& a, const Region::Box& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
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
    for (const Region::Box& b : r.Boxes())
        sum += Area(b);
    return sum;
}

Region::Box CellBox(const TextRun& run, const TextRun::Cell& c) {
    return {c.left, run.box.top, c.right, run.box.bottom};
}

// The first cell of run whose right edge lies beyond x.
std::size_t FirstCellFrom(const TextRun& run, int x) {
    auto at = std::partition_point(run.cells.begin(), run.cells.end(),
                                   [x](const TextRun::Cell& c) { return c.right <= x; });
    return static_cast<std::size_t>(at - run.cells.begin());
}

// Adds part (within cell) to what has been painted over of cell; true when
// that now covers more than half of it, and the character is gone.
bool PaintOver(TextRun& run, const Region::Box& cell, const Region::Box& part) {
    long whole = Area(cell);
    if (Area(part) * 2 > whole)
        return true;
    long sum = Area(part);
    int before = 0;
    for (const Region::Box& c : run.covered) {
        if (!Meets(c, cell))
            continue;
        if (Inside(part, c))
            return false;  // painted over there already: a caret taken away again
        sum += Area(c);
        ++before;
    }
    if (before > 0 && sum * 2 > whole) {
        // Only the pixels of the union count, where the parts overlap.
        Region painted(part);
        for (const Region::Box& c : run.covered) {
            if (Meets(c, cell))
                painted.Unite(Region(c));
        }
        if (AreaOf(painted) * 2 > whole)
            return true;
    }
    run.covered.push_back(part);
    return false;
}

// The characters of run from cell first up to last (exclusive) as a run of
// their own, its box narrowed to them, with what was painted over of them.
TextRun Piece(const TextRun& run, std::size_t first, std::size_t last) {
    TextRun p;
    p.font = run.font;
    std::size_t from = run.cells[first].start;
    std::size_t to = last < run.cells.size() ? run.cells[last].start : run.text.size();
    p.text = run.text.substr(from, to - from);
    p.cells.assign(run.cells.begin() + static_cast<std::ptrdiff_t>(first),
                   run.cells.begin() + static_cast<std::ptrdiff_t>(last));
    for (TextRun::Cell& c : p.cells)
        c.start -= from;
    p.box = {p.cells.front().left, run.box.top, p.cells.back().right, run.box.bottom};
    for (const Region::Box& c : run.covered) {
        if (Meets(c, p.box))
            p.covered.push_back(c);
    }
    return p;
}

// Keeps only the characters of run before cell last.
void Truncate(TextRun& run, std::size_t last) {
    run.text.resize(run.cells[last].start);
    run.cells.resize(last);
    run.box.right = run.cells.back().right;
    run.covered.erase(std::remove_if(run.covered.begin(), run.covered.end(),
                                     [&](const Region::Box& c) { return c.left >= run.box.right; }),
                      run.covered.end());
}

// Appends to out the pieces of run left when the characters marked in gone
// are taken out.
void SplitAround(const TextRun& run, const std::vector<char>& gone, std::vector<TextRun>& out) {
    std::size_t i = 0;
    while (i < run.cells.size()) {
        if (gone[i]) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < run.cells.size() && !gone[j])
            ++j;
        out.push_back(Piece(run, i, j));
        i = j;
    }
}

// Narrows a run to a box: its rows and its cells' columns, dropping cells
// left with nothing and the parts painted over outside.
void CutTo(TextRun& run, const Region::Box& box) {
    run.box.top = std::max(run.box.top, box.top);
    run.box.bottom = std::min(run.box.bottom, box.bottom);
    for (TextRun::Cell& c : run.cells) {
        c.left = std::max(c.left, box.left);
        c.right = std::min(c.right, box.right);
    }
    run.box.left = run.cells.front().left;
    run.box.right = run.cells.back().right;
    std::vector<Region::Box> kept;
    for (const Region::Box& c : run.covered) {
        Region::Box m = Meet(c, run.box);
        if (!IsEmpty(m))
            kept.push_back(m);
    }
    run.covered.swap(kept);
}

bool Before(const TextRun& a, const TextRun& b) {
    return a.box.top != b.box.top ? a.box.top < b.box.top : a.box.left < b.box.left;
}

}  // namespace

const Region::Box& Surface::RunBounds() const {
    return runBounds;
}

std::size_t Surface::FirstRunBelow(int top) const {
    // A run that meets rows from top on starts at most tallest - 1 rows above.
    auto at = std::partition_point(runs.begin(), runs.end(),
                                   [&](const TextRun& r) { return r.box.top <= top - tallest; });
    return static_cast<std::size_t>(at - runs.begin());
}

bool Surface::MayHoldText(const Region::Box& box) const {
    if (loan.from)
        Settle();
    return !runs.empty() && Meets(box, RunBounds());
}

void Surface::Touch(const Region::Box& box) {
    AddDamage(box);
    ForgetIn(box, false);
}

void Surface::ForgetCovered(const std::vector<Region::Box>& painted, bool anyPart) {
    for (const Region::Box& b : painted)
        ForgetIn(b, anyPart);
}

void Surface::ForgetIn(const Region::Box& box, bool anyPart) {
    if (loan.from)
        Settle();
    SettleBorrowers();  // they keep the text as it was when they borrowed
    if (runs.empty() || IsEmpty(box) || !Meets(box, RunBounds()))
        return;
    std::vector<char> gone;
    for (std::size_t k = FirstRunBelow(box.top); k < runs.size() && runs[k].box.top < box.bottom;) {
        TextRun& r = runs[k];
        if (!Meets(r.box, box)) {
            ++k;
            continue;
        }
        bool any = false;
        for (std::size_t i = FirstCellFrom(r, box.left);
             i < r.cells.size() && r.cells[i].left < box.right; ++i) {
            Region::Box cell = CellBox(r, r.cells[i]);
            Region::Box part = Meet(cell, box);
            if (IsEmpty(part))
                continue;
            if (!anyPart && !PaintOver(r, cell, part))
                continue;
            if (!any)
                gone.assign(r.cells.size(), 0);
            gone[i] = 1;
            any = true;
        }
        if (!any) {
            ++k;
            continue;
        }
        // The run keeps its first characters in place; the pieces after a
        // gap lie within its columns, so they take the places after it.
        std::size_t lead = 0;
        while (lead < r.cells.size() && !gone[lead])
            ++lead;
        std::vector<TextRun> pieces;
        std::size_t rest = lead;
        while (rest < r.cells.size() && gone[rest])
            ++rest;
        if (rest < r.cells.size()) {
            std::fill(gone.begin(), gone.begin() + static_cast<std::ptrdiff_t>(rest), 1);
            SplitAround(r, gone, pieces);
        }
        auto at = runs.begin() + static_cast<std::ptrdiff_t>(k);
        if (lead > 0) {
            Truncate(r, lead);
            ++at;
            ++k;
        } else {
            at = runs.erase(at);
        }
        runs.insert(at, std::make_move_iterator(pieces.begin()),
                    std::make_move_iterator(pieces.end()));
        k += pieces.size();
    }
    if (runs.empty())
        ForgetAllText();
}

std::vector<TextRun> Surface::RunsCarriedTo(const Region& area, int dx, int dy) const {
    if (loan.from)
        Settle();
    std::vector<TextRun> carried;
    if (runs.empty() || area.IsEmpty())
        return carried;
    const Region::Box bounds = area.Bounds();
    const Region::Box from = bounds.Shifted(-dx, -dy);
    const bool oneBox = area.Boxes().size() == 1;
    std::vector<char> gone;
    for (std::size_t k = FirstRunBelow(from.top); k < runs.size() && runs[k].box.top < from.bottom;
         ++k) {
        const TextRun& r = runs[k];
        if (!Meets(r.box, from))
            continue;
        // Only the cells the copy's bounds meet, moved to where they land.
        std::size_t first = FirstCellFrom(r, from.left);
        std::size_t last = first;
        while (last < r.cells.size() && r.cells[last].left < from.right)
            ++last;
        if (first == last)
            continue;
        TextRun moved = Piece(r, first, last);
        moved.box = moved.box.Shifted(dx, dy);
        for (TextRun::Cell& c : moved.cells) {
            c.left += dx;
            c.right += dx;
        }
        for (Region::Box& c : moved.covered)
            c = c.Shifted(dx, dy);
        // The area's boxes are disjoint, so what they hold of a cell adds up.
        gone.assign(moved.cells.size(), 0);
        for (std::size_t i = 0; i < moved.cells.size(); ++i) {
            Region::Box cell = CellBox(moved, moved.cells[i]);
            long inside = 0;
            for (const Region::Box& b : area.Boxes())
                inside += Area(Meet(cell, b));
            gone[i] = inside * 2 <= Area(cell);
        }
        std::size_t start = carried.size();
        SplitAround(moved, gone, carried);
        for (std::size_t i = start; i < carried.size(); ++i) {
            TextRun& piece = carried[i];
            CutTo(piece, bounds);
            if (oneBox)
                continue;
            // Within the bounds, what lies outside the area keeps the pixels
            // that were there: painted over, as far as the character goes.
            for (const TextRun::Cell& c : piece.cells) {
                Region outside(CellBox(piece, c));
                outside.Subtract(area);
                for (const Region::Box& b : outside.Boxes())
                    piece.covered.push_back(b);
            }
        }
    }
    return carried;
}

void Surface::AddTextRun(TextRun run) {
    if (IsEmpty(run.box))
        return;
    if (run.cells.empty())
        run.cells.push_back({run.box.left, run.box.right, 0});
    // What the new cells meet of other runs goes, cells side by side taken
    // as one box.
    for (std::size_t i = 0; i < run.cells.size();) {
        std::size_t j = i + 1;
        while (j < run.cells.size() && run.cells[j].left == run.cells[j - 1].right)
            ++j;
        ForgetIn({run.cells[i].left, run.box.top, run.cells[j - 1].right, run.box.bottom}, true);
        i = j;
    }
    InsertRun(std::move(run));
}

void Surface::InsertRun(TextRun run) {
    if (loan.from)
        Settle();
    SettleBorrowers();
    tallest = std::max(tallest, run.box.bottom - run.box.top);
    runBounds = runs.empty() ? run.box : Join(runBounds, run.box);
    // Join the runs it meets end to end, on either side: a character redrawn
    // between two pieces of a line mends it. Runs of the same top row never
    // overlap and sit in column order, so the one on its right is at its
    // place in the order, and the one on its left before it.
    auto pos = std::lower_bound(runs.begin(), runs.end(), run, Before);
    auto joins = [&](const TextRun& left, const TextRun& right) {
        return left.box.top == right.box.top && left.box.right == right.box.left &&
               left.box.bottom == right.box.bottom && left.font == right.font;
    };
    auto append = [](TextRun& to, TextRun& from) {
        std::size_t shift = to.text.size();
        for (TextRun::Cell c : from.cells) {
            c.start += shift;
            to.cells.push_back(c);
        }
        to.text += from.text;
        to.box.right = from.box.right;
        to.covered.insert(to.covered.end(), from.covered.begin(), from.covered.end());
    };
    auto left = runs.end();
    for (auto k = pos; k != runs.begin();) {
        --k;
        if (k->box.top != run.box.top)
            break;
        if (joins(*k, run)) {
            left = k;
            break;
        }
    }
    auto right = runs.end();
    for (auto k = pos; k != runs.end() && k->box.top == run.box.top; ++k) {
        if (joins(run, *k)) {
            right = k;
            break;
        }
    }
    if (left != runs.end()) {
        append(*left, run);
        if (right != runs.end()) {
            append(*left, *right);
            runs.erase(right);
        }
        return;
    }
    if (right != runs.end()) {
        append(run, *right);
        *right = std::move(run);
        return;
    }
    runs.insert(pos, std::move(run));
}

void Surface::CutRunsTo(const Region::Box& all) {
    std::vector<TextRun> kept;
    std::vector<char> gone;
    for (TextRun& r : runs) {
        if (Inside(r.box, all)) {
            kept.push_back(std::move(r));
            continue;
        }
        gone.assign(r.cells.size(), 0);
        for (std::size_t i = 0; i < r.cells.size(); ++i) {
            Region::Box cell = CellBox(r, r.cells[i]);
            gone[i] = Area(Meet(cell, all)) * 2 <= Area(cell);
        }
        std::size_t first = kept.size();
        SplitAround(r, gone, kept);
        for (std::size_t i = first; i < kept.size(); ++i)
            CutTo(kept[i], all);
    }
    runs.swap(kept);
    std::stable_sort(runs.begin(), runs.end(), Before);
    if (runs.empty())
        ForgetAllText();
}

void Surface::ForgetAllText() {
    runs.clear();
    tallest = 0;
    runBounds = {0, 0, 0, 0};
}

}  // namespace platform
