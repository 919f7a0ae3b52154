// The framebuffer with its damage record and screen-text runs.
#include "gdi/Surface.h"

#include <algorithm>

#include "gdi/HandleTable.h"

namespace platform {

namespace {

// Keeps a surface's pixels together with what a display still has to show and the text runs
// visible on it. Drawing code reports changed areas through AddDamage, Touch or AddMove, and a
// display collects them with TakeMoves and TakeDamage. Painting over text removes the characters
// it covers from the runs, and AddTextRun puts new ones in. Resize, Clear, AddDamage and AddMove
// also raise a version number, by which HoldsCopyOf can tell whether a noted copy still matches
// its source.
bool keepScreenText = true;
// Counted up before use, so the first surface gets 1 and 0 is left to mean that no copy was noted.
std::uint64_t lastIdentity = 0;

// Moves kept before they all become damage: a display takes them at each
// wait, so only one that never takes them (headless) reaches this.
constexpr std::size_t maxMoves = 8;
constexpr std::size_t maxDamageBoxes = 64;

// The comparisons are strict because boxes are half-open: two that only share an edge have no
// pixel in common.
bool Meets(const Region::Box& a, const Region::Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Inside(const Region::Box& inner, const Region::Box& outer) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

Region::Box Clamp(const Region::Box& b, int w, int h) {
    return {std::max(b.left, 0), std::max(b.top, 0), std::min(b.right, w), std::min(b.bottom, h)};
}

bool IsEmpty(const Region::Box& b) {
    return b.left >= b.right || b.top >= b.bottom;
}

Region::Box Meet(const Region::Box& a, const Region::Box& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

long Area(const Region::Box& b) {
    return IsEmpty(b) ? 0 : static_cast<long>(b.right - b.left) * (b.bottom - b.top);
}

Region::Box CellBox(const TextRun& run, const TextRun::Cell& c) {
    return {c.left, run.box.top, c.right, run.box.bottom};
}

// Whether boxes (which may overlap) cover more than half of cell together.
bool MostlyCovered(const Region::Box& cell, const std::vector<Region::Box>& boxes) {
    long whole = Area(cell);
    long sum = 0;
    int meeting = 0;
    for (const Region::Box& b : boxes) {
        long a = Area(Meet(cell, b));
        if (a > 0) {
            sum += a;
            ++meeting;
        }
    }
    // The sum is never less than the area really covered, so if it is not above half, the union is
    // not either.
    if (sum * 2 <= whole)
        return false;
    // One box cannot overlap itself, so the sum is already exact and the region need not be built.
    if (meeting == 1)
        return true;
    // Overlaps would be counted twice; only the pixels of the union count.
    Region u;
    // Two equal boxes of 30 pixels on a cell of 100 sum to 60 and pass the first test, but their
    // union is 30 and the cell counts as uncovered.
    for (const Region::Box& b : boxes) {
        Region::Box m = Meet(cell, b);
        if (!IsEmpty(m))
            u.Unite(Region(m));
    }
    long covered = 0;
    for (const Region::Box& b : u.Boxes())
        covered += Area(b);
    return covered * 2 > whole;
}

// The characters of run from cell first up to last (exclusive) as a run of
// their own, its box narrowed to them.
TextRun Piece(const TextRun& run, std::size_t first, std::size_t last) {
    // Needs first < last, since the box is taken from the first and last cells copied.
    TextRun p;
    p.font = run.font;
    std::size_t from = run.cells[first].start;
    std::size_t to = last < run.cells.size() ? run.cells[last].start : run.text.size();
    p.text = run.text.substr(from, to - from);
    for (std::size_t i = first; i < last; ++i) {
        p.cells.push_back(run.cells[i]);
        // Start is an offset into the run's own text, so it is rebased: cells 1 and 2 of "Hello"
        // give "el" with starts 0 and 1.
        p.cells.back().start -= from;
    }
    p.box = {p.cells.front().left, run.box.top, p.cells.back().right, run.box.bottom};
    return p;
}

// Appends to out the pieces of run left when the characters marked in gone
// are taken out.
void SplitAround(const TextRun& run, const std::vector<bool>& gone, std::vector<TextRun>& out) {
    // Expects one flag per cell. With only the third cell of "Hello" gone, the pieces are "He" and
    // "lo"; with all of them gone nothing is appended.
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
// left with nothing.
void CutTo(TextRun& run, const Region::Box& box) {
    // The run must have at least one cell. Callers first take out the cells that are not more than
    // half inside the box, so those that remain keep some width and height.
    run.box.top = std::max(run.box.top, box.top);
    run.box.bottom = std::min(run.box.bottom, box.bottom);
    for (TextRun::Cell& c : run.cells) {
        c.left = std::max(c.left, box.left);
        c.right = std::min(c.right, box.right);
    }
    run.box.left = run.cells.front().left;
    run.box.right = run.cells.back().right;
}

}  // namespace

// Only stores the setting. AddTextRun does not look at it, so a caller that wants to honour it has
// to ask ScreenTextKept.
void KeepScreenText(bool keep) {
    keepScreenText = keep;
}

bool ScreenTextKept() {
    return keepScreenText;
}

// Negative sizes become 0. The pixel count is computed from the members, so width and height must
// be declared before pixels in the class. A tracking surface starts with all of itself as damage.
Surface::Surface(int w, int h, std::uint32_t fill, bool track, bool mono)
    : width(std::max(w, 0)),
      height(std::max(h, 0)),
      tracking(track),
      monochrome(mono),
      pixels(static_cast<std::size_t>(width) * height),  // zero, at memory speed
      identity(++lastIdentity) {
    if (fill != 0)
        std::fill(pixels.begin(), pixels.end(), fill);
    if (tracking)
        DamageAll();
}

// Only a tracking surface walks the handle table; others return at once.
Surface::~Surface() {
    if (!tracking)
        return;
    // Window contexts on this store must not draw into freed memory.
    Handles().ForEach([this](GdiObject& o) {
        if (o.kind != ObjectKind::DeviceContext)
            return;
        auto& dc = static_cast<DeviceContextObject&>(o);
        if (dc.windowSurface == this)
            dc.windowSurface = nullptr;
    });
}

// Keeps the pixels and text of the area common to both sizes and fills the rest. All of a tracking
// surface is damaged afterwards, which also drops the moves still waiting.
void Surface::Resize(int newWidth, int newHeight, std::uint32_t fill) {
    newWidth = std::max(newWidth, 0);
    newHeight = std::max(newHeight, 0);
    std::vector<std::uint32_t> next(static_cast<std::size_t>(newWidth) * newHeight, fill);
    int w = std::min(width, newWidth);
    int h = std::min(height, newHeight);
    for (int y = 0; y < h; ++y) {
        // Copied row by row because the rows have different lengths in the two buffers. This must
        // come before the swap and the new width and height, while the old layout still holds.
        std::copy(Row(y), Row(y) + w, next.data() + static_cast<std::size_t>(y) * newWidth);
    }
    pixels.swap(next);
    ++version;
    width = newWidth;
    height = newHeight;
    Region::Box all = Bounds();
    std::vector<TextRun> kept;
    for (const TextRun& r : runs) {
        if (Inside(r.box, all)) {
            kept.push_back(r);
            continue;
        }
        std::vector<bool> gone(r.cells.size());
        for (std::size_t i = 0; i < r.cells.size(); ++i) {
            Region::Box cell = CellBox(r, r.cells[i]);
            // A character stays only if more than half of it is still on the surface: of a cell 8
            // wide, 5 columns are enough and 4 are not.
            gone[i] = Area(Meet(cell, all)) * 2 <= Area(cell);
        }
        std::size_t first = kept.size();
        SplitAround(r, gone, kept);
        for (std::size_t i = first; i < kept.size(); ++i)
            CutTo(kept[i], all);
    }
    runs.swap(kept);
    RecomputeRunBounds();
    if (tracking)
        DamageAll();
}

void Surface::Clear(std::uint32_t fill) {
    std::fill(pixels.begin(), pixels.end(), fill);
    ++version;
    runs.clear();
    runBounds = {0, 0, 0, 0};
    if (tracking)
        DamageAll();
}

// Reports changed pixels. The version rises even without tracking, so copies noted with NoteCopyOf
// go stale on every kind of surface.
void Surface::AddDamage(const Region::Box& box) {
    ++version;
    Damage(box);
}

// Records an area to be shown without raising the version, so SettleMoves can use it when no pixel
// has changed. Boxes in the list may overlap; TakeDamage sorts that out.
void Surface::Damage(const Region::Box& box) {
    if (!tracking)
        return;
    Region::Box b = Clamp(box, width, height);
    if (IsEmpty(b))
        return;
    // Most drawing repeats into the same area; swallow boxes already covered
    // and keep the list short so taking it stays cheap.
    for (Region::Box& d : damage) {
        if (Inside(b, d))
            return;
        if (Inside(d, b)) {
            d = b;
            return;
        }
    }
    // A full list collapses into its bounding box, which may show more than needed but never less.
    // The call below then finds a single entry, so it does not collapse the list again.
    if (damage.size() >= maxDamageBoxes) {
        Region::Box u = damage.front();
        for (const Region::Box& d : damage) {
            u = {std::min(u.left, d.left), std::min(u.top, d.top), std::max(u.right, d.right),
                 std::max(u.bottom, d.bottom)};
        }
        damage.clear();
        damage.push_back(u);
        Damage(b);
        return;
    }
    damage.push_back(b);
}

void Surface::SetDamage(const Region& region) {
    damage = region.Boxes();
    if (damage.size() > maxDamageBoxes) {
        damage.assign(1, region.Bounds());
    }
}

// Records that pixels were shifted within the surface, so that a display can shift its own copy
// instead of being sent them again.
void Surface::AddMove(const Region::Box& from, int dx, int dy) {
    ++version;
    if (!tracking)
        return;
    // Only the part that comes from the surface and lands on it.
    Region::Box to = Clamp(Clamp(from, width, height).Shifted(dx, dy), width, height);
    if (IsEmpty(to) || (dx == 0 && dy == 0))
        return;
    Region::Box source = to.Shifted(-dx, -dy);
    if (!damage.empty()) {
        // What was still to be shown is still to be shown where it went.
        Region stale;
        for (const Region::Box& d : damage)
            stale.Unite(Region(d));
        // Damage is kept in the coordinates that hold after the move. With rows 10 to 100 moved up
        // by 10, damage on rows 50 to 60 becomes damage on rows 40 to 50.
        Region carried = stale;
        carried.Intersect(source);
        carried.Offset(dx, dy);
        // Old damage under the destination has been overwritten, so it goes first. Uniting the
        // carried part before this would remove that as well.
        stale.Subtract(to);
        stale.Unite(carried);
        SetDamage(stale);
    }
    moves.push_back({source, dx, dy});
    if (moves.size() > maxMoves)
        SettleMoves();
}

// Hands over the moves, oldest first, and empties the list. They have to be applied in that order
// and before the damage, which already allows for them.
std::vector<Surface::Move> Surface::TakeMoves() {
    std::vector<Move> taken;
    taken.swap(moves);
    return taken;
}

void Surface::SettleMoves() {
    for (const Move& m : moves)
        Damage(m.To());
    moves.clear();
}

// Call this after the copied pixels have been written and reported, because it records this
// surface's version as it is now.
void Surface::NoteCopyOf(const Surface& source, const Region::Box& box, int dx, int dy) {
    copyOrigin = {source.identity, source.version, version, box, dx, dy};
}

bool Surface::HoldsCopyOf(const Surface& source, const Region::Box& box, int* dx, int* dy) const {
    const CopyOrigin& o = copyOrigin;
    // Any change reported on either surface since the note makes the copy invalid, even one
    // outside the box. On false, *dx and *dy are left unwritten.
    if (o.source == 0 || o.source != source.identity || o.sourceVersion != source.version ||
        o.version != version || !Inside(box, o.box)) {
        return false;
    }
    *dx = o.dx;
    *dy = o.dy;
    return true;
}

// For painting that may hide text: it reports the damage and also removes the characters mostly
// covered by the box.
void Surface::Touch(const Region::Box& box) {
    AddDamage(box);
    ForgetCovered({box});
}

// A quick test against the bounds of all runs. It can be true where no run lies, but false is
// certain.
bool Surface::MayHoldText(const Region::Box& box) const {
    return !runs.empty() && Meets(box, runBounds);
}

// Removes characters hidden by the painted boxes, splitting runs where needed. Normally more than
// half of a character must be covered; with anyPart a single shared pixel is enough.
void Surface::ForgetCovered(const std::vector<Region::Box>& painted, bool anyPart) {
    if (runs.empty() || painted.empty())
        return;
    Region::Box bounds = painted.front();
    for (const Region::Box& b : painted) {
        bounds = {std::min(bounds.left, b.left), std::min(bounds.top, b.top),
                  std::max(bounds.right, b.right), std::max(bounds.bottom, b.bottom)};
    }
    if (!Meets(bounds, runBounds))
        return;
    // Most painting covers no character; the list is rebuilt only from the
    // first run that loses one.
    std::vector<TextRun> kept;
    bool changed = false;
    std::vector<Region::Box> near;
    std::vector<bool> gone;
    for (std::size_t k = 0; k < runs.size(); ++k) {
        TextRun& r = runs[k];
        near.clear();
        if (Meets(r.box, bounds)) {
            // Boxes are clipped to the run and those that miss it are left out. If none remains,
            // the cell loop below does not run and the whole run is kept.
            for (const Region::Box& b : painted) {
                if (Meets(r.box, b))
                    near.push_back(Meet(r.box, b));
            }
        }
        gone.assign(r.cells.size(), false);
        bool any = false;
        for (std::size_t i = 0; i < r.cells.size() && !near.empty(); ++i) {
            const Region::Box cell = CellBox(r, r.cells[i]);
            gone[i] = anyPart ? std::any_of(near.begin(), near.end(),
                                            [&](const Region::Box& b) { return Meets(cell, b); })
                              : MostlyCovered(cell, near);
            any = any || gone[i];
        }
        if (any && !changed) {
            changed = true;
            kept.reserve(runs.size() + 1);
            // The runs before this one lost nothing and were not copied while nothing had changed,
            // so they are moved over now to keep the order.
            for (std::size_t j = 0; j < k; ++j)
                kept.push_back(std::move(runs[j]));
        }
        if (!changed)
            continue;
        if (any)
            SplitAround(r, gone, kept);
        else
            kept.push_back(std::move(r));
    }
    if (!changed)
        return;
    runs.swap(kept);
    RecomputeRunBounds();
}

// Returns copies of the runs shifted by dx and dy, limited to the characters that lie mostly
// within area. Neither the shift nor the clipping touches this surface's own runs.
std::vector<TextRun> Surface::RunsCarriedTo(const Region& area, int dx, int dy) const {
    std::vector<TextRun> carried;
    if (runs.empty() || area.IsEmpty())
        return carried;
    Region::Box bounds = area.Bounds();
    for (const TextRun& r : runs) {
        TextRun moved = r;
        moved.box = {r.box.left + dx, r.box.top + dy, r.box.right + dx, r.box.bottom + dy};
        if (!Meets(moved.box, bounds))
            continue;
        for (TextRun::Cell& c : moved.cells) {
            c.left += dx;
            c.right += dx;
        }
        // The area's boxes are disjoint, so what they hold of a cell adds up.
        std::vector<bool> gone(moved.cells.size());
        for (std::size_t i = 0; i < moved.cells.size(); ++i) {
            Region::Box cell = CellBox(moved, moved.cells[i]);
            long inside = 0;
            for (const Region::Box& b : area.Boxes())
                inside += Area(Meet(cell, b));
            gone[i] = inside * 2 <= Area(cell);
        }
        std::size_t first = carried.size();
        SplitAround(moved, gone, carried);
        // Only the pieces just added are cut, and they are cut to the bounds of the area rather
        // than to each of its boxes.
        for (std::size_t i = first; i < carried.size(); ++i)
            CutTo(carried[i], bounds);
    }
    return carried;
}

// Adds text drawn on the surface, replacing any character that shares a pixel with its cells, and
// joins it to the neighbouring runs of the same line.
void Surface::AddTextRun(TextRun run) {
    if (IsEmpty(run.box))
        return;
    if (run.cells.empty())
        run.cells.push_back({run.box.left, run.box.right, 0});
    std::vector<Region::Box> own;
    for (const TextRun::Cell& c : run.cells)
        own.push_back(CellBox(run, c));
    ForgetCovered(own, true);
    // Join the runs it meets end to end, on either side, as often as they
    // line up: a character redrawn between two pieces of a line mends it.
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < runs.size() && !joined; ++i) {
            TextRun& r = runs[i];
            if (r.font != run.font || r.box.top != run.box.top || r.box.bottom != run.box.bottom)
                continue;
            TextRun* left = nullptr;
            TextRun* right = nullptr;
            if (r.box.right == run.box.left) {
                left = &r;
                right = &run;
            } else if (run.box.right == r.box.left) {
                left = &run;
                right = &r;
            } else {
                continue;
            }
            // A copy, because left or right points at run, which is overwritten below.
            TextRun whole = *left;
            for (TextRun::Cell c : right->cells) {
                // Offsets continue after the left text: joining "Hel" and "lo" turns the starts 0
                // and 1 of the second part into 3 and 4.
                c.start += whole.text.size();
                whole.cells.push_back(c);
            }
            whole.text += right->text;
            whole.box.right = right->box.right;
            run = std::move(whole);
            runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(i));
            // The erase leaves r, left and right invalid, so the inner loop stops and the search
            // starts again. Each join removes one run, so this comes to an end.
            joined = true;
        }
    }
    runs.push_back(std::move(run));
    RecomputeRunBounds();
}

void Surface::RecomputeRunBounds() {
    runBounds = {0, 0, 0, 0};
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const Region::Box& b = runs[i].box;
        // The first run sets the bounds, since the zero box would otherwise pull them to the
        // origin.
        runBounds =
            i == 0 ? b
                   : Region::Box{std::min(runBounds.left, b.left), std::min(runBounds.top, b.top),
                                 std::max(runBounds.right, b.right),
                                 std::max(runBounds.bottom, b.bottom)};
    }
}

// Returns the damage as rectangles that do not overlap, so no pixel is shown twice, and empties
// the list. Waiting moves are left for TakeMoves.
std::vector<RECT> Surface::TakeDamage() {
    Region r;
    for (const Region::Box& d : damage)
        r.Unite(Region(d));
    damage.clear();
    std::vector<RECT> out;
    for (const Region::Box& b : r.Boxes()) {
        out.push_back({static_cast<INT>(b.left), static_cast<INT>(b.top), static_cast<INT>(b.right),
                       static_cast<INT>(b.bottom)});
    }
    return out;
}

void Surface::DamageAll() {
    damage.clear();
    // With the whole surface to be shown again, the waiting moves have nothing left to save.
    moves.clear();
    if (width > 0 && height > 0)
        damage.push_back(Bounds());
}

}  // namespace platform
