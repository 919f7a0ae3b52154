// MemoryContext: a memory device context holding one bitmap for the length of
// one access, as every pixel access of a bitmap or a pixel map goes through
// one.
#ifndef CORVEX_GRAPHICS_MEMORYCONTEXT_H
#define CORVEX_GRAPHICS_MEMORYCONTEXT_H

#include "wingdi.h"

class MemoryContext {
  public:
    explicit MemoryContext(HBITMAP bitmap) : dc(CreateCompatibleDC(HDC())) {
        if (dc && bitmap) {
            saved = SelectObject(dc, bitmap);
        }
    }
    MemoryContext(const MemoryContext&) = delete;
    MemoryContext& operator=(const MemoryContext&) = delete;
    ~MemoryContext() {
        if (dc) {
            if (saved) {
                SelectObject(dc, saved);
            }
            DeleteDC(dc);
        }
    }
    // Null when the context could not be made or the bitmap not selected.
    HDC Get() const { return saved ? dc : HDC(); }

  private:
    HDC dc;
    HGDIOBJ saved;  // what the new context held before the bitmap; null until then
};

#endif
