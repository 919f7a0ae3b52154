// The layout tests' window, backing-store reads and full-redraw reference.
#include "LayoutFixture.h"

#include <cstdio>
#include <sstream>

#include "graphics/Color.h"
#include "support/ToolkitFixture.h"

namespace layouttest {

// The store starts in the margin colour, so anything later drawn outside the layout's box stands
// out. The record is emptied afterwards, or the fill itself would count as damage.
Window::Window(std::int16_t width, std::int16_t height)
    : ShownWindow("layout", 10, 10, width, height) {
    Fill(margin);
    ForgetDamage();
}

// The DC serves to look up the framebuffer and is released before the return; callers go on using
// the reference after that.
platform::Framebuffer& Window::Store() const {
    const HDC dc = GetDC(surface->Handle());
    platform::Framebuffer* store = platform::FramebufferOfDC(dc);
    ReleaseDC(surface->Handle(), dc);
    return *store;
}

// Toolkit y counts up from the bottom and store rows count down from the top: in a surface 120
// high, y = 0 is row 119.
std::uint32_t Window::At(int x, int y) const {
    return Store().Pixel(x, surface->Height() - 1 - y);
}

void Window::Set(int x, int y, std::uint32_t pixel) const {
    Store().Row(surface->Height() - 1 - y)[x] = pixel;
}

// Rows come in store order, top row first, so index i stands for x = i % width in row i / width;
// Describe turns that back into toolkit coordinates.
std::vector<std::uint32_t> Window::Pixels() const {
    const platform::Framebuffer& s = Store();
    std::vector<std::uint32_t> all;
    for (int y = 0; y < surface->Height(); ++y) {
        all.insert(all.end(), s.Row(y), s.Row(y) + surface->Width());
    }
    return all;
}

void Window::Fill(std::uint32_t pixel) const {
    for (int y = 0; y < surface->Height(); ++y) {
        for (int x = 0; x < surface->Width(); ++x) {
            Set(x, y, pixel);
        }
    }
}

// Rows of this bitmap run upwards, the opposite of Pixels: the index is y * width + x with a
// toolkit y. Recorded boxes use store rows with right and bottom exclusive, so in a surface 120
// high a box with top 0 and bottom 1 marks y = 119.
std::vector<bool> Window::Damage() const {
    std::vector<bool> written(static_cast<std::size_t>(surface->Width()) * surface->Height());
    auto mark = [&](int left, int top, int right, int bottom) {
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                const int ty = surface->Height() - 1 - y;
                written[static_cast<std::size_t>(ty) * surface->Width() + x] = true;
            }
        }
    };
    // A copy within the store is recorded as a move, not as damage.
    for (const platform::Framebuffer::Move& m : Store().TakeMoves()) {
        const platform::Region::Box to = m.To();
        mark(to.left, to.top, to.right, to.bottom);
    }
    for (const RECT& r : Store().TakeDamage()) {
        mark(r.left, r.top, r.right, r.bottom);
    }
    return written;
}

// Moves and damage are separate records; if one were left, an earlier copy or drawing would show
// up in the next Damage.
void Window::ForgetDamage() const {
    Store().TakeMoves();
    Store().TakeDamage();
}

void Window::Tint(const Box& b) const {
    for (int y = b.bottom; y <= b.top; ++y) {
        for (int x = b.left; x <= b.right; ++x) {
            const std::uint32_t p = At(x, y);
            // Pixels of other colours stay as they are, so a copy of them can't be told from fresh
            // drawing.
            Set(x, y, p == white ? 0x00FFFF : p == black ? 0x0000FF : p);
        }
    }
}

bool Window::IsTinted(std::uint32_t pixel) {
    return pixel == 0x00FFFF || pixel == 0x0000FF;
}

std::uint32_t Window::Untint(std::uint32_t pixel) {
    return pixel == 0x00FFFF ? white : pixel == 0x0000FF ? black : pixel;
}

void LayoutTest::SetUp() {
    CreatePredefinedColors();
    CreateStandardFont();
}

// The layout goes first, while the surface and context it is attached to still exist. The two
// releases give back the references taken in Make.
void LayoutTest::TearDown() {
    delete layout;
    delete window;
    Release(context);
    Release(font);
}

void LayoutTest::Make(std::int16_t width, std::int16_t height, std::int16_t inset,
                      const char* fontName) {
    window = new Window(width, height);
    context = new DrawContext;
    context->Reference();
    font = new Font(fontName);
    font->Reference();
    context->SetFont(font);
    cell = font->Width("n");
    lineHeight = font->Height();
    // Both ends are inclusive: 300 by 120 with an inset of 4 gives left 4, bottom 4, right 295 and
    // top 115.
    box = {inset, inset, width - 1 - inset, height - 1 - inset};
    layout = new TextLayout(0);
    layout->SetLineHeight(lineHeight);
    layout->SetBounds(static_cast<std::int16_t>(box.left), static_cast<std::int16_t>(box.bottom),
                      static_cast<std::int16_t>(box.right), static_cast<std::int16_t>(box.top));
    layout->Attach(context, window->surface);
    layout->Redraw(static_cast<std::int16_t>(box.left), static_cast<std::int16_t>(box.bottom),
                   static_cast<std::int16_t>(box.right), static_cast<std::int16_t>(box.top));
    // The first full redraw is forgotten, so that Damage reports what the test itself causes.
    window->ForgetDamage();
}

void LayoutTest::Lines(const std::vector<std::string>& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        layout->ReplaceLine(static_cast<std::int16_t>(i), text[i].data(),
                            static_cast<std::int16_t>(text[i].size()));
    }
}

std::string LayoutTest::Text(std::int16_t n) const {
    const LayoutLine* line = layout->GetLine(n);
    // Passing the length keeps NULs inside a line. A line without text and an empty line both give
    // an empty string.
    return line != nullptr ? std::string(line->chars, static_cast<std::size_t>(line->Length()))
                           : std::string();
}

std::vector<std::uint32_t> LayoutTest::Reference() {
    // Declared before the copy, so the copy is destroyed while this surface still exists. The
    // margin fill makes stray drawing outside the box count as a difference.
    Window fresh(window->surface->Width(), window->surface->Height());
    TextLayout copy(0);
    copy.SetLineHeight(layout->LineHeight());
    copy.SetTabWidth(layout->TabWidth());
    copy.SetUtf8(layout->IsUtf8());
    copy.SetBounds(static_cast<std::int16_t>(box.left), static_cast<std::int16_t>(box.bottom),
                   static_cast<std::int16_t>(box.right), static_cast<std::int16_t>(box.top));
    // With a context but no surface the copy can measure text while it is filled; drawing waits
    // for the second Attach below.
    copy.Attach(context, nullptr);
    for (std::int32_t n = layout->FirstLine(); n <= layout->LastLine(); ++n) {
        const std::int16_t line = static_cast<std::int16_t>(n);
        const LayoutLine* source = layout->GetLine(line);
        if (source == nullptr) {
            continue;
        }
        copy.ReplaceLine(line, source->chars, source->Length());
        for (std::int16_t i = 0; i < source->Length(); ++i) {
            copy.SetStyle(line, i, line, i, source->styles[i]);
        }
        // Column -1 names the left edge of a line and column Length() its right edge, which carry
        // styles of their own.
        copy.SetStyle(line, -1, line, -1, source->leftStyle);
        copy.SetStyle(line, source->Length(), line, source->Length(), source->rightStyle);
    }
    const std::int16_t top = layout->TopLine();
    copy.ScrollTo(top, static_cast<std::int16_t>(box.left + layout->XOffset()),
                  layout->LineTop(top));
    copy.SetCaretShape(layout->GetCaretShape());
    copy.SetCaret(layout->CaretLine(), layout->CaretColumn());
    copy.Attach(context, fresh.surface);
    copy.Redraw(static_cast<std::int16_t>(box.left), static_cast<std::int16_t>(box.bottom),
                static_cast<std::int16_t>(box.right), static_cast<std::int16_t>(box.top));
    return fresh.Pixels();
}

std::string LayoutTest::Describe(const std::vector<std::uint32_t>& a,
                                 const std::vector<std::uint32_t>& b) const {
    std::ostringstream out;
    const int width = window->surface->Width();
    int shown = 0;
    for (std::size_t i = 0; i < a.size() && shown < 8; ++i) {
        if (a[i] != b[i]) {
            const int x = static_cast<int>(i) % width;
            // Undoes the row order of Pixels: at 300 by 120, index 301 is x = 1 in row 1, so y =
            // 118.
            const int y = window->Height() - 1 - static_cast<int>(i) / width;
            out << " (" << x << ", " << y << "): " << std::hex << a[i] << " not " << b[i]
                << std::dec;
            ++shown;
        }
    }
    return out.str();
}

::testing::AssertionResult LayoutTest::MatchesFullRedraw() {
    const std::vector<std::uint32_t> shown = window->Pixels();
    const std::vector<std::uint32_t> expected = Reference();
    if (shown == expected) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "differs from a full redraw at" << Describe(shown, expected);
}

}  // namespace layouttest
