// GDI speed beside the memory operations it should match: a full-screen solid
// fill against memset, a full-screen scroll against memmove of the same rows,
// and an 80-character line of cached monospace text.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "windows.h"

namespace {

constexpr int width = 1024;
constexpr int height = 768;
constexpr int scroll = 16;

// A screen-sized colour bitmap in a memory context: the same rows and raster
// path a window's backing store takes.
struct Screen {
    Screen() {
        dc = CreateCompatibleDC(HDC());
        bitmap = CreateBitmap(width, height, 1, 32, nullptr);
        old = SelectObject(dc, bitmap);
    }
    ~Screen() {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
};

void MemsetRows(benchmark::State& state) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    for (auto _ : state) {
        for (int y = 0; y < height; ++y) {
            std::memset(pixels.data() + static_cast<std::size_t>(y) * width, 0x5A, width * 4);
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * width * height * 4);
}
BENCHMARK(MemsetRows);

void SolidFillRect(benchmark::State& state) {
    Screen s;
    HBRUSH brush = CreateSolidBrush(RGB(0x5A, 0x5A, 0x5A));
    RECT all{0, 0, width, height};
    for (auto _ : state) {
        FillRect(s.dc, &all, brush);
        benchmark::ClobberMemory();
    }
    DeleteObject(brush);
    state.SetBytesProcessed(state.iterations() * width * height * 4);
}
BENCHMARK(SolidFillRect);

void MemmoveRows(benchmark::State& state) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, 7);
    for (auto _ : state) {
        for (int y = 0; y < height - scroll; ++y) {
            std::memmove(pixels.data() + static_cast<std::size_t>(y) * width,
                         pixels.data() + static_cast<std::size_t>(y + scroll) * width, width * 4);
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * width * (height - scroll) * 4);
}
BENCHMARK(MemmoveRows);

void ScrollBitBlt(benchmark::State& state) {
    Screen s;
    for (auto _ : state) {
        BitBlt(s.dc, 0, 0, width, height - scroll, s.dc, 0, scroll, SRCCOPY);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * width * (height - scroll) * 4);
}
BENCHMARK(ScrollBitBlt);

void TextOutLine(benchmark::State& state) {
    Screen s;
    SelectObject(s.dc, GetStockObject(ANSI_FIXED_FONT));
    char line[81];
    for (int i = 0; i < 80; ++i) {
        line[i] = static_cast<char>(' ' + (i * 7) % 95);
    }
    line[80] = 0;
    TextOut(s.dc, 0, 0, line, 80);  // fills the glyph cache
    for (auto _ : state) {
        TextOut(s.dc, 0, 100, line, 80);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(TextOutLine);

}  // namespace
