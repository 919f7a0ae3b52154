// Bitmaps: reading X bitmap files and resources, building from bits and font
// characters, pixel access, and the rebuilt entries of the flips, turns and
// transforms.
#include "graphics/Bitmap.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "graphics/Font.h"
#include "graphics/MemoryContext.h"
#include "graphics/Transform.h"
#include "graphics/TransformedCopy.h"
#include "graphics/XBitmapFile.h"
#include "shell/Entry.h"
#include "winuser.h"

namespace {

// Pixels that pass through a device context use this pair: Peek compares with white, Poke writes
// one or the other, and Transform paints with both.
constexpr COLORREF setPixel = 0x00FFFFFF;  // what GetPixel gives for a 1 bit
constexpr COLORREF clearPixel = 0x00000000;

// A zero-filled byte buffer that reports failure instead of throwing.
std::unique_ptr<std::uint8_t[]> ZeroBytes(std::int32_t count) {
    // An empty size gives null just as a failed allocation does, so callers need a single test for
    // both.
    if (count < 1) {
        return nullptr;
    }
    // The trailing parentheses zero the bytes. RebuildFrom depends on that, because it only ever
    // sets bits in the new image.
    return std::unique_ptr<std::uint8_t[]>(new (std::nothrow) std::uint8_t[std::size_t(count)]());
}

// Rows of a monochrome bitmap are padded to 16 bits: width 16 takes 2 bytes, width 17 takes 4. The
// sum is done in 32 bits so that a width near 32767 cannot wrap.
std::int32_t StoredRowBytes(std::int16_t width) {
    return (std::int32_t(width) + 15) / 16 * 2;
}

}  // namespace

Bitmap::Bitmap(const char* fileName) : entry(new BitmapEntry) {
    if (fileName == nullptr) {
        return;
    }
    // A name with ".bmp" anywhere in it, in lower case, is looked up as a resource of the module;
    // other names are read as X bitmap files.
    if (std::strstr(fileName, ".bmp") != nullptr) {
        LoadResource(fileName);
    } else {
        ReadFile(fileName);
    }
}

Bitmap::Bitmap(const std::uint8_t* bits, std::int16_t width, std::int16_t height,
               std::int16_t originX, std::int16_t originY)
    : entry(new BitmapEntry) {
    if (bits == nullptr || width < 1 || height < 1) {
        return;
    }
    auto stored = ZeroBytes(XBitmapFile::PlatformBytes(width, height));
    if (stored == nullptr) {
        return;
    }
    // CreateBitmap expects rows padded to 16 bits with the leftmost pixel in the top bit, so the
    // caller's bits are converted first.
    XBitmapFile::ToPlatform(bits, width, height, stored.get());
    entry->handle = CreateBitmap(width, height, 1, 1, stored.get());
    // Size and hot spot are recorded only together with a handle, so a failed creation does not
    // leave a size without an image.
    if (entry->handle) {
        *entry = BitmapEntry{width, height, originX, originY, entry->handle};
    }
}

Bitmap::Bitmap(const Font* font, char character) : entry(new BitmapEntry) {
    if (font == nullptr || !font->IsValid()) {
        return;
    }
    const char text[2] = {character, '\0'};
    const std::int16_t width = font->Width(text, 1);
    const std::int16_t height = font->Height();
    if (width < 1 || height < 1) {
        return;
    }
    const HDC dc = CreateCompatibleDC(HDC());
    if (!dc) {
        return;
    }
    // A fresh memory context holds a monochrome bitmap, so this one is too.
    const HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
    if (bitmap) {
        const HGDIOBJ savedBitmap = SelectObject(dc, bitmap);
        const HGDIOBJ savedFont = SelectObject(dc, font->Handle());
        // The context's own colours, black text on an opaque white cell,
        // leave the character clear and the rest set.
        TextOut(dc, 0, 0, text, 1);
        // The earlier objects go back before the context is deleted. The bitmap outlives the
        // context, and GDI does not delete a bitmap that is still selected into one.
        if (savedFont) {
            SelectObject(dc, savedFont);
        }
        if (savedBitmap) {
            SelectObject(dc, savedBitmap);
        }
        *entry = BitmapEntry{width, height, 0, 0, bitmap};
    }
    DeleteDC(dc);
}

// Makes a new native bitmap instead of sharing the handle, because each destructor deletes the
// handle in its own entry.
Bitmap::Bitmap(const Bitmap* other) : entry(new BitmapEntry) {
    if (other != nullptr) {
        RebuildFrom(*other->entry, Rebuild::Copy);
    }
}

Bitmap::~Bitmap() {
    if (entry->handle) {
        DeleteObject(entry->handle);
    }
    delete entry;
}

void Bitmap::ReadFile(const char* fileName) {
    const XBitmapFile file = XBitmapFile::Read(fileName);
    if (!file.IsValid()) {
        return;
    }
    auto stored = ZeroBytes(XBitmapFile::PlatformBytes(file.Width(), file.Height()));
    if (stored == nullptr) {
        return;
    }
    file.ToPlatform(stored.get());
    const HBITMAP bitmap = CreateBitmap(file.Width(), file.Height(), 1, 1, stored.get());
    if (bitmap) {
        *entry = BitmapEntry{file.Width(), file.Height(), file.OriginX(), file.OriginY(), bitmap};
    }
}

void Bitmap::LoadResource(const char* fileName) {
    const HBITMAP bitmap = LoadBitmap(EntryInstance(), fileName);
    if (!bitmap) {
        return;
    }
    RECT box{0, 0, 0, 0};
    {
        MemoryContext memory(bitmap);
        // With a bitmap selected, the clip box of a memory context is the bitmap's size. If there
        // is no context, box stays zero and the bitmap is given up below.
        if (memory.Get()) {
            GetClipBox(memory.Get(), &box);
        }
    }
    if (box.right < 1 || box.bottom < 1) {
        // The inner block has already ended the memory context, so the bitmap is no longer
        // selected when it is deleted.
        DeleteObject(bitmap);
        return;
    }
    *entry = BitmapEntry{box.right, box.bottom, 0, 0, bitmap};
}

// Bounds are inclusive and measured from the hot spot: width 32 with originX 5 runs from -5 to 26.
// A bitmap of width 0 has Right one less than Left.
std::int16_t Bitmap::Left() const {
    return static_cast<std::int16_t>(-entry->originX);
}

std::int16_t Bitmap::Right() const {
    return static_cast<std::int16_t>(entry->width - entry->originX - 1);
}

std::int16_t Bitmap::Bottom() const {
    return static_cast<std::int16_t>(-entry->originY);
}

std::int16_t Bitmap::Top() const {
    return static_cast<std::int16_t>(entry->height - entry->originY - 1);
}

// An empty bitmap has width and height 0 and so contains no point, which makes Peek and Poke
// return before they touch a null handle.
bool Bitmap::Contains(std::int16_t x, std::int16_t y) const {
    // In 32 bits, so a hot spot far outside the image cannot wrap a bound.
    const std::int32_t column = std::int32_t(x) + entry->originX;
    const std::int32_t row = std::int32_t(y) + entry->originY;
    return column >= 0 && column < entry->width && row >= 0 && row < entry->height;
}

std::int16_t Bitmap::Peek(std::int16_t x, std::int16_t y) const {
    if (!Contains(x, y)) {
        return 0;
    }
    MemoryContext memory(entry->handle);
    if (!memory.Get()) {
        return 0;
    }
    const INT column = static_cast<INT>(x + entry->originX);
    // Native rows count down from the top while y grows upwards. With height 16 and originY 4, y =
    // -4 is row 15 and y = 11 is row 0.
    const INT row = static_cast<INT>(entry->height - 1 - (y + entry->originY));
    return GetPixel(memory.Get(), column, row) == setPixel ? 1 : 0;
}

// Changes the native bitmap in place, so the handle stays the same, unlike the flips and turns,
// which replace it. Any nonzero bit sets the pixel.
void Bitmap::Poke(std::int16_t bit, std::int16_t x, std::int16_t y) {
    if (!Contains(x, y)) {
        return;
    }
    MemoryContext memory(entry->handle);
    if (!memory.Get()) {
        return;
    }
    const INT column = static_cast<INT>(x + entry->originX);
    const INT row = static_cast<INT>(entry->height - 1 - (y + entry->originY));
    SetPixel(memory.Get(), column, row, bit != 0 ? setPixel : clearPixel);
}

void Bitmap::FlipHorizontal() {
    // The source is this bitmap's own entry, which works because RebuildFrom finishes reading
    // before it deletes the old handle.
    RebuildFrom(*entry, Rebuild::FlipHorizontal);
}

void Bitmap::FlipVertical() {
    RebuildFrom(*entry, Rebuild::FlipVertical);
}

void Bitmap::Invert() {
    RebuildFrom(*entry, Rebuild::Invert);
}

void Bitmap::RotateLeft() {
    RebuildFrom(*entry, Rebuild::RotateLeft);
}

void Bitmap::RotateHalf() {
    RebuildFrom(*entry, Rebuild::RotateHalf);
}

void Bitmap::RotateRight() {
    RebuildFrom(*entry, Rebuild::RotateRight);
}

// Walks over the pixels of the new image and fetches for each the old pixel that belongs there,
// then swaps the result into entry. If a buffer, the read or the creation fails, the bitmap ends
// up empty, as its old handle is deleted in either case.
void Bitmap::RebuildFrom(const BitmapEntry& source, Rebuild how) {
    const std::int16_t w = source.width;
    const std::int16_t h = source.height;
    // Quarter turns exchange the sides: a 3 x 2 image becomes 2 x 3.
    const bool turned = how == Rebuild::RotateLeft || how == Rebuild::RotateRight;
    const std::int16_t newWidth = turned ? h : w;
    const std::int16_t newHeight = turned ? w : h;
    // Starts as an empty image with the source's hot spot; size and handle are filled in only
    // after CreateBitmap succeeds.
    BitmapEntry rebuilt{0, 0, source.originX, source.originY, HBITMAP()};
    if (source.handle && w > 0 && h > 0) {
        // The old pixels are read in one piece rather than one memory context
        // a pixel; the result is the same.
        const std::int32_t oldRow = StoredRowBytes(w);
        const std::int32_t newRow = StoredRowBytes(newWidth);
        auto old = ZeroBytes(oldRow * h);
        auto bits = ZeroBytes(newRow * newHeight);
        // A short read counts as failure, so a partly filled buffer is not turned into an image.
        if (old != nullptr && bits != nullptr &&
            GetBitmapBits(source.handle, oldRow * h, old.get()) == oldRow * h) {
            for (std::int32_t j = 0; j < newHeight; ++j) {
                for (std::int32_t i = 0; i < newWidth; ++i) {
                    std::int32_t oi = i;
                    std::int32_t oj = j;
                    // Turns the new position (i, j) into the old one (oi, oj), both counted from
                    // the top-left.
                    switch (how) {
                        case Rebuild::Copy:
                        case Rebuild::Invert:
                            break;
                        case Rebuild::FlipHorizontal:
                            oi = w - 1 - i;
                            break;
                        case Rebuild::FlipVertical:
                            oj = h - 1 - j;
                            break;
                        case Rebuild::RotateHalf:
                            oi = w - 1 - i;
                            oj = h - 1 - j;
                            break;
                        case Rebuild::RotateLeft:
                            // Turning a 3 x 2 image left, the new top-left pixel (0, 0) comes from
                            // oi = 2, oj = 0, the old top-right.
                            oi = newHeight - 1 - j;
                            oj = i;
                            break;
                        case Rebuild::RotateRight:
                            // Turning a 3 x 2 image right, the new top-left pixel comes from oi =
                            // 0, oj = 1, the old bottom-left.
                            oi = j;
                            oj = newWidth - 1 - i;
                            break;
                    }
                    // The leftmost pixel of a byte is its top bit: oi = 10 is byte 1, shifted
                    // right by 5. The write below uses the same order, with mask 0x20 for i = 10.
                    bool set = (old[std::size_t(oj * oldRow + oi / 8)] >> (7 - oi % 8)) & 1;
                    if (how == Rebuild::Invert) {
                        set = !set;
                    }
                    if (set) {
                        bits[std::size_t(j * newRow + i / 8)] |= std::uint8_t(0x80u >> (i % 8));
                    }
                }
            }
            rebuilt.handle = CreateBitmap(newWidth, newHeight, 1, 1, bits.get());
            if (rebuilt.handle) {
                rebuilt.width = newWidth;
                rebuilt.height = newHeight;
            }
        }
    }
    // Deleted only now, because source may be this same entry and its pixels were needed until
    // here.
    if (entry->handle) {
        DeleteObject(entry->handle);
    }
    *entry = rebuilt;
}

// Drops the old image before making the new one. The hot spot is stored either way, but the size
// stays 0 unless the bitmap was created.
void Bitmap::ReplaceWithClear(std::int16_t width, std::int16_t height, std::int16_t originX,
                              std::int16_t originY) {
    if (entry->handle) {
        DeleteObject(entry->handle);
    }
    *entry = BitmapEntry{0, 0, originX, originY, HBITMAP()};
    auto bits = ZeroBytes(XBitmapFile::PlatformBytes(width, height));
    if (bits == nullptr) {
        return;
    }
    entry->handle = CreateBitmap(width, height, 1, 1, bits.get());
    if (entry->handle) {
        entry->width = width;
        entry->height = height;
    }
}

// Maps the four corners, makes a clear bitmap as large as the box around them and paints the old
// image into it. A null transform or an empty bitmap changes nothing.
void Bitmap::Transform(const ::Transform* t) {
    if (t == nullptr || !entry->handle) {
        return;
    }
    const std::int16_t w = entry->width;
    const std::int16_t h = entry->height;
    const std::int16_t ox = entry->originX;
    const std::int16_t oy = entry->originY;
    // Corners are taken from the hot spot, and the far ones lie one past the last pixel, so their
    // differences are whole sizes: a width of 32 scaled by 2 gives 64.
    const std::int16_t xs[4] = {std::int16_t(-ox), std::int16_t(-ox), std::int16_t(w - ox),
                                std::int16_t(w - ox)};
    const std::int16_t ys[4] = {std::int16_t(-oy), std::int16_t(h - oy), std::int16_t(h - oy),
                                std::int16_t(-oy)};
    std::int16_t mx[4];
    std::int16_t my[4];
    t->ApplyList(xs, ys, 4, mx, my);
    // A turn or a mirroring can make any corner the outermost one, so all four are compared. The
    // differences are taken in 32 bits: from -20000 to 20000 is 40000, too much for 16.
    const std::int32_t minX = *std::min_element(mx, mx + 4);
    const std::int32_t maxX = *std::max_element(mx, mx + 4);
    const std::int32_t minY = *std::min_element(my, my + 4);
    const std::int32_t maxY = *std::max_element(my, my + 4);
    // At least one pixel each way, so that an image shrunk to nothing still has a valid size.
    const std::int32_t newWidth = std::max<std::int32_t>(maxX - minX, 1);
    const std::int32_t newHeight = std::max<std::int32_t>(maxY - minY, 1);
    if (newWidth > XBitmapFile::maxSize || newHeight > XBitmapFile::maxSize) {
        // The image would not fit the 16-bit sizes.
        ReplaceWithClear(0, 0, 0, 0);
        return;
    }

    // The old image stays alive in its own bitmap while the new one is
    // painted from it.
    Bitmap old(this);
    // The new hot spot puts coordinate minX in column 0: a minX of -10 gives originX 10. The same
    // holds for minY and the bottom row.
    ReplaceWithClear(static_cast<std::int16_t>(newWidth), static_cast<std::int16_t>(newHeight),
                     static_cast<std::int16_t>(-minX), static_cast<std::int16_t>(-minY));
    if (!entry->handle || !old.Handle()) {
        return;
    }
    MemoryContext memory(entry->handle);
    if (!memory.Get()) {
        return;
    }
    // The new bitmap starts clear, and the image is painted into it with
    // white for set pixels and black for clear ones: the plain values 1 and 0
    // would both come out black on a monochrome bitmap.
    TransformedCopy copy(old, TransformedCopy::BoxAt(old, 0, 0));
    copy.SetMask(old, TransformedCopy::BoxAt(old, 0, 0));
    // Height and hot spot are those of the new image, which ReplaceWithClear has just stored; old
    // keeps the previous ones.
    copy.Paint(memory.Get(), *t, entry->height, entry->originX, entry->originY, setPixel,
               clearPixel);
}

// Scales about the hot spot, since Transform measures the corners from there. The leading :: names
// the class, because plain Transform means the member function here.
void Bitmap::Scale(float sx, float sy) {
    ::Transform t;
    t.Scale(sx, sy);
    Transform(&t);
}

// Takes any angle, unlike RotateLeft and RotateRight, so the result goes through the bounding box
// in Transform and may be larger than the original, with clear corners.
void Bitmap::Rotate(float degrees) {
    ::Transform t;
    t.Rotate(degrees);
    Transform(&t);
}
