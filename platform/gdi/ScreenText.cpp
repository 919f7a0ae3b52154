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
    Region painted(part);
    bool before = false;
    for (const Region::Box& c : run.covered) {
        if (!Meets(c, cell))
            continue;
        if (Inside(part, c))
            return false;  // painted over there already: a caret taken away again
        painted.Unite(Region(c));
        before = true;
    }
    if (before && AreaOf(painted) * 2 > whole)
        return true;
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
    if (runBoundsStale) {
        runBoundsStale = false;
        runBounds = {0, 0, 0, 0};
        for (std::size_t i = 0; i < runs.size(); ++i)
            runBounds = i == 0 ? runs[i].box : Join(runBounds, runs[i].box);
    }
    return runBounds;
}

std::size_t Surface::FirstRunBelow(int top) const {
    // A run that meets rows from top on starts at most tallest - 1 rows above.
    auto at = std::partition_point(runs.begin(), runs.end(),
                                   [&](const TextRun& r) { return r.box.top <= top - tallest; });
    return static_cast<std::size_t>(at - runs.begin());
}

bool Surface::MayHoldText(const Region::Box& box) const {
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
        std::vector<TextRun> pieces;
        SplitAround(r, gone, pieces);
        // The pieces lie within the run's columns, so they keep its place in
        // the order.
        runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(k));
        runs.insert(runs.begin() + static_cast<std::ptrdiff_t>(k),
                    std::make_move_iterator(pieces.begin()), std::make_move_iterator(pieces.end()));
        k += pieces.size();
        runBoundsStale = true;
    }
    if (runs.empty())
        ForgetAllText();
}

std::vector<TextRun> Surface::RunsCarriedTo(const Region& area, int dx, int dy) const {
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
    // Join the runs it meets end to end, on either side: a character redrawn
    // between two pieces of a line mends it. Runs of the same rows sit side
    // by side in the order.
    for (bool joined = true; joined;) {
        joined = false;
        auto at = std::lower_bound(runs.begin(), runs.end(), run, Before);
        std::size_t pos = static_cast<std::size_t>(at - runs.begin());
        for (std::size_t k = pos; k-- > 0 && runs[k].box.top == run.box.top;) {
            TextRun& r = runs[k];
            if (r.box.right != run.box.left || r.box.bottom != run.box.bottom || r.font != run.font)
                continue;
            for (TextRun::Cell c : run.cells) {
                c.start += r.text.size();
                r.cells.push_back(c);
            }
            r.text += run.text;
            r.box.right = run.box.right;
            r.covered.insert(r.covered.end(), run.covered.begin(), run.covered.end());
            run = std::move(r);
            runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(k));
            joined = true;
            break;
        }
        if (joined)
            continue;
        for (std::size_t k = pos; k < runs.size() && runs[k].box.top == run.box.top; ++k) {
            TextRun& r = runs[k];
            if (r.box.left != run.box.right || r.box.bottom != run.box.bottom || r.font != run.font)
                continue;
            for (TextRun::Cell c : r.cells) {
                c.start += run.text.size();
                run.cells.push_back(c);
            }
            run.text += r.text;
            run.box.right = r.box.right;
            run.covered.insert(run.covered.end(), r.covered.begin(), r.covered.end());
            runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(k));
            joined = true;
            break;
        }
    }
    tallest = std::max(tallest, run.box.bottom - run.box.top);
    const Region::Box& b = RunBounds();
    runBounds = runs.empty() ? run.box : Join(b, run.box);
    auto at = std::lower_bound(runs.begin(), runs.end(), run, Before);
    runs.insert(at, std::move(run));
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
    runBoundsStale = true;
    if (runs.empty())
        ForgetAllText();
}

void Surface::ForgetAllText() {
    runs.clear();
    tallest = 0;
    runBounds = {0, 0, 0, 0};
    runBoundsStale = false;
}

}  // namespace platform
