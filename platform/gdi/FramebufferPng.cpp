// Writing framebuffers and bitmaps as PNG files with libpng.
#include <png.h>

#include <cstdio>
#include <vector>

#include "gdi/Framebuffer.h"
#include "gdi/HandleTable.h"

namespace platform {

namespace {

// Returns false on a libpng failure and leaves the file open either way, since WriteFramebufferPng
// opened it and closes it.
bool WriteRows(std::FILE* file, const Framebuffer& framebuffer) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // libpng reports errors by longjmp; nothing here owns memory across it
    // except the row buffer, which lives in the caller's frame above.
    std::vector<png_byte> row(static_cast<std::size_t>(framebuffer.Width()) * 3);
    // Control comes back here with a nonzero value when a later libpng call fails. The row buffer
    // is built before this point, so the return still frees it.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(framebuffer.Width()),
                 static_cast<png_uint_32>(framebuffer.Height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The header must be written before the first row, and the rows then go out from top to
    // bottom.
    png_write_info(png, info);
    for (int y = 0; y < framebuffer.Height(); ++y) {
        const std::uint32_t* p = framebuffer.Row(y);
        for (int x = 0; x < framebuffer.Width(); ++x) {
            // A pixel is 0x00RRGGBB and the cast keeps the low byte, so 0x00123456 becomes 0x12,
            // 0x34, 0x56.
            row[x * 3] = static_cast<png_byte>(p[x] >> 16);
            row[x * 3 + 1] = static_cast<png_byte>(p[x] >> 8);
            row[x * 3 + 2] = static_cast<png_byte>(p[x]);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool WriteFramebufferPng(const Framebuffer& framebuffer, const char* hostPath) {
    if (!hostPath || framebuffer.Width() <= 0 || framebuffer.Height() <= 0) {
        return false;
    }
    std::FILE* file = std::fopen(hostPath, "wb");
    if (!file) {
        return false;
    }
    bool ok = WriteRows(file, framebuffer);
    // Closing flushes what stdio still buffers, so a full disk may show up only here; that counts
    // as a failed write.
    if (std::fclose(file) != 0) {
        ok = false;
    }
    if (!ok) {
        // A failed write leaves no partial file behind. Whatever the path held before is gone too,
        // because "wb" truncated it.
        std::remove(hostPath);
    }
    return ok;
}

bool WriteBitmapPng(HBITMAP bitmap, const char* hostPath) {
    const Framebuffer* s = FramebufferOfBitmap(bitmap);
    return s && WriteFramebufferPng(*s, hostPath);
}

// The pointer is borrowed from the bitmap's record, so it must not be used after the bitmap is
// freed.
const Framebuffer* FramebufferOfBitmap(HBITMAP bitmap) {
    auto* b = Handles().PeekAs<BitmapObject>(bitmap.value, ObjectKind::Bitmap);
    return b ? &b->framebuffer : nullptr;
}

}  // namespace platform
