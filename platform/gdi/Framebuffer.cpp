// The framebuffer with its damage record; its text runs are kept in
// ScreenText.cpp.
#include "gdi/Framebuffer.h"

#include <algorithm>

#include "gdi/HandleTable.h"

namespace platform {

namespace {

bool keepScreenText = true;
std::uint64_t lastIdentity = 0;

// Moves kept before they all become damage: a display takes them at each
// wait, so only one that never takes them (headless) reaches this.
constexpr std::size_t maxMoves = 64;
constexpr std::size_t maxDamageBoxes = 64;

bool Inside(const Region::Box& inner, const Region::Box& outer) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

Region::Box Clamp(const Region::Box& b, int w, int h) {
    return {std::max(b.left, 0), std::max(b.top, 0), std::min(b.right, w), std::min(b.bottom, h)};
}

}  // namespace

void KeepScreenText(bool keep) {
    keepScreenText = keep;
}

bool ScreenTextKept() {
    return keepScreenText;
}

Framebuffer::Framebuffer(int w, int h, std::uint32_t fill, bool track, bool mono)
    : width(std::max(w, 0)),
      height(std::max(h, 0)),
      tracking(track),
      monochrome(mono),
      fillColor(fill),
      identity(++lastIdentity) {
    if (tracking) {
        DamageAll();
    }
}

Framebuffer::~Framebuffer() {
    SettleBorrowers();
    Unborrow();
    if (!tracking) {
        return;
    }
    // Window contexts on this store must not draw into freed memory.
    Handles().ForEach([this](GdiObject& o) {
        if (o.kind != ObjectKind::DeviceContext) {
            return;
        }
        auto& dc = static_cast<DeviceContextObject&>(o);
        if (dc.windowFramebuffer == this) {
            dc.windowFramebuffer = nullptr;
        }
    });
}

void Framebuffer::Settle() const {
    // Framebuffers are made only as modifiable objects; const here means only
    // that what the framebuffer shows does not change.
    if (!pixels) {
        const_cast<Framebuffer*>(this)->TakeLoan();
    }
}

void Framebuffer::TakeLoan() {
    std::size_t n = static_cast<std::size_t>(width) * height;
    pixels.reset(new std::uint32_t[n]);  // every pixel is written below
    const Framebuffer* from = loan.from;
    if (!from) {
        std::fill(pixels.get(), pixels.get() + n, fillColor);
        return;
    }
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* in = from->Row(y + loan.dy) + loan.dx;
        std::copy(in, in + width, pixels.get() + static_cast<std::size_t>(y) * width);
    }
    CarriedText carried = from->TextCarriedTo(Region(Bounds()), -loan.dx, -loan.dy);
    Unborrow();
    for (TextLine& line : carried.lines) {
        AddLine(std::move(line));
    }
}

void Framebuffer::PrepareToChange() {
    Settle();
    SettleBorrowers();
}

void Framebuffer::SettleBorrowers() {
    while (!borrowers.empty()) {
        borrowers.back()->Settle();
    }
}

void Framebuffer::BorrowFrom(const Framebuffer& source, int dx, int dy) {
    SettleBorrowers();
    Unborrow();
    pixels.reset();
    ForgetAllText();
    ++version;
    loan = {&source, dx, dy};
    source.borrowers.push_back(this);
}

bool Framebuffer::Borrows(const Framebuffer& source, int* dx, int* dy) const {
    if (loan.from != &source) {
        return false;
    }
    *dx = loan.dx;
    *dy = loan.dy;
    return true;
}

void Framebuffer::Unborrow() {
    if (!loan.from) {
        return;
    }
    auto& list = loan.from->borrowers;
    list.erase(std::find(list.begin(), list.end(), this));
    loan = {};
}

void Framebuffer::Resize(int newWidth, int newHeight, std::uint32_t fill) {
    PrepareToChange();
    newWidth = std::max(newWidth, 0);
    newHeight = std::max(newHeight, 0);
    std::unique_ptr<std::uint32_t[]> next(
        new std::uint32_t[static_cast<std::size_t>(newWidth) * newHeight]);
    std::fill(next.get(), next.get() + static_cast<std::size_t>(newWidth) * newHeight, fill);
    int w = std::min(width, newWidth);
    int h = std::min(height, newHeight);
    for (int y = 0; y < h; ++y) {
        std::copy(Row(y), Row(y) + w, next.get() + static_cast<std::size_t>(y) * newWidth);
    }
    pixels.swap(next);
    ++version;
    width = newWidth;
    height = newHeight;
    CutRunsTo(Bounds());
    if (tracking) {
        DamageAll();
    }
}

void Framebuffer::Clear(std::uint32_t fill) {
    SettleBorrowers();
    Unborrow();
    fillColor = fill;
    pixels.reset();  // filled when next drawn or read
    ++version;
    ForgetAllText();
    if (tracking) {
        DamageAll();
    }
}

void Framebuffer::AddDamage(const Region::Box& box) {
    ++version;
    Damage(box);
}

void Framebuffer::Damage(const Region::Box& box) {
    if (!tracking) {
        return;
    }
    Region::Box b = Clamp(box, width, height);
    if (IsEmpty(b)) {
        return;
    }
    // Most drawing repeats into the same area; swallow boxes already covered
    // and keep the list short so taking it stays cheap.
    for (Region::Box& d : damage) {
        if (Inside(b, d)) {
            return;
        }
        if (Inside(d, b)) {
            d = b;
            return;
        }
    }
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

void Framebuffer::AddMove(const Region::Box& from, int dx, int dy) {
    ++version;
    if (!tracking) {
        return;
    }
    // Only the part that comes from the framebuffer and lands on it.
    Region::Box to = Clamp(Clamp(from, width, height).Shifted(dx, dy), width, height);
    if (IsEmpty(to) || (dx == 0 && dy == 0)) {
        return;
    }
    Region::Box source = to.Shifted(-dx, -dy);
    if (!damage.empty()) {
        // What was still to be shown is still to be shown where it went:
        // each box keeps what lies outside the landing place and adds what
        // of it moved. The boxes may overlap, as damage boxes do.
        std::vector<Region::Box> next;
        next.reserve(damage.size() * 2);
        for (const Region::Box& d : damage) {
            AppendOutside(d, to, next);
            const Region::Box c = Meet(d, source);
            if (!IsEmpty(c)) {
                next.push_back(c.Shifted(dx, dy));
            }
        }
        damage.swap(next);
        if (damage.size() > maxDamageBoxes) {
            Region::Box u = damage.front();
            for (const Region::Box& d : damage) {
                u = {std::min(u.left, d.left), std::min(u.top, d.top), std::max(u.right, d.right),
                     std::max(u.bottom, d.bottom)};
            }
            damage.assign(1, u);
        }
    }
    moves.push_back({source, dx, dy});
    if (moves.size() > maxMoves) {
        SettleMoves();
    }
}

std::vector<Framebuffer::Move> Framebuffer::TakeMoves() {
    std::vector<Move> taken;
    taken.swap(moves);
    return taken;
}

void Framebuffer::SettleMoves() {
    for (const Move& m : moves) {
        Damage(m.To());
    }
    moves.clear();
}

void Framebuffer::NoteCopyOf(const Framebuffer& source, const Region::Box& box, int dx, int dy) {
    copyOrigin = {source.identity, source.version, version, box, dx, dy};
}

bool Framebuffer::HoldsCopyOf(const Framebuffer& source, const Region::Box& box, int* dx,
                              int* dy) const {
    const CopyOrigin& o = copyOrigin;
    if (o.source == 0 || o.source != source.identity || o.sourceVersion != source.version ||
        o.version != version || !Inside(box, o.box)) {
        return false;
    }
    *dx = o.dx;
    *dy = o.dy;
    return true;
}

std::vector<RECT> Framebuffer::TakeDamage() {
    Region r;
    for (const Region::Box& d : damage) {
        r.Unite(Region(d));
    }
    damage.clear();
    std::vector<RECT> out;
    for (const Region::Box& b : r.Boxes()) {
        out.push_back({static_cast<INT>(b.left), static_cast<INT>(b.top), static_cast<INT>(b.right),
                       static_cast<INT>(b.bottom)});
    }
    return out;
}

void Framebuffer::DamageAll() {
    damage.clear();
    moves.clear();
    if (width > 0 && height > 0) {
        damage.push_back(Bounds());
    }
}

}  // namespace platform
