// The test board: a bitmap selected into a memory context.
#include "GdiFixture.h"

namespace gditest {

// Paints a bitmap, one bit or 32 bits per pixel, through a memory context and reads it back from
// the framebuffer behind the bitmap. The constructor fills the whole bitmap, and Picture compares
// pixels with that same fill, kept as 0x00RRGGBB. Tests draw through dc in between.
Board::Board(int width, int height, COLORREF fill, bool mono) : fillPixel(Px(fill)) {
    dc = CreateCompatibleDC(HDC());
    bitmap = mono ? CreateBitmap(static_cast<INT>(width), static_cast<INT>(height), 1, 1, nullptr)
                  : CreateBitmap(static_cast<INT>(width), static_cast<INT>(height), 1, 32, nullptr);
    previous = HBITMAP(SelectObject(dc, bitmap));
    HBRUSH b = CreateSolidBrush(fill);
    RECT all{0, 0, static_cast<INT>(width), static_cast<INT>(height)};
    FillRect(dc, &all, b);
    DeleteObject(b);
}

Board::~Board() {
    // The old bitmap goes back first: an object still selected into a context is not deleted, so
    // DeleteObject would fail.
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

const platform::Framebuffer& Board::Pixels() const {
    return *platform::FramebufferOfBitmap(bitmap);
}

std::string Board::Picture() const {
    std::string s;
    const platform::Framebuffer& p = Pixels();
    for (int y = 0; y < p.Height(); ++y) {
        if (y) {
            s += '\n';
        }
        for (int x = 0; x < p.Width(); ++x) {
            s += p.Pixel(x, y) == fillPixel ? '.' : '#';
        }
    }
    return s;
}

int Board::CountNot(std::uint32_t rgb) const {
    int n = 0;
    const platform::Framebuffer& p = Pixels();
    for (int y = 0; y < p.Height(); ++y) {
        for (int x = 0; x < p.Width(); ++x) {
            n += p.Pixel(x, y) != rgb;
        }
    }
    return n;
}

}  // namespace gditest
