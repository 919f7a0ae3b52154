// Text layout speed: a character typed into the middle of an 80-column line
// (one copy and one cell), scrolling a 24-line view by one line (one copy and
// one line), and a full redraw of the same view for comparison; the typed
// character also without the screen text the headless display keeps.
#include <benchmark/benchmark.h>

#include <string>

#include "gdi/Surface.h"
#include "graphics/Color.h"
#include "graphics/DrawContext.h"
#include "graphics/Font.h"
#include "shell/Surface.h"
#include "text/TextLayout.h"
#include "windows.h"

namespace {

// An 80 x 24 view of monospace text on a shown window.
struct View {
    View() {
        CreatePredefinedColors();
        CreateStandardFont();
        WNDCLASS c{};
        c.lpfnWndProc = DefWindowProc;
        c.hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH));
        c.lpszClassName = "TextLayoutBench";
        RegisterClass(&c);
        font = new Font("ANSI_FIXED_FONT");
        font->Reference();
        const std::int16_t w = static_cast<std::int16_t>(80 * font->Width("n"));
        const std::int16_t h = static_cast<std::int16_t>(24 * font->Height());
        const HWND window = CreateWindow("TextLayoutBench", "bench", WS_POPUP, 0, 0, w, h, HWND(),
                                         HMENU(), HINSTANCE(), nullptr);
        ShowWindow(window, SW_SHOW);
        surface = new Surface(window);
        surface->SetSize(w, h);
        surface->SetState(Surface::Mapped);
        context = new DrawContext;
        context->Reference();
        context->SetFont(font);
        layout = new TextLayout(0);
        layout->SetLineHeight(font->Height());
        layout->SetTabWidth(static_cast<std::int16_t>(8 * font->Width("n")));
        layout->SetBounds(0, 0, static_cast<std::int16_t>(w - 1), static_cast<std::int16_t>(h - 1));
        layout->Attach(context, surface);
        const std::string line =
            "The quick brown fox jumps over the lazy dog; 0123456789 and\tsome more text.";
        for (std::int16_t n = 0; n < 200; ++n) {
            layout->ReplaceLine(n, line.data(), static_cast<std::int16_t>(line.size()));
        }
    }
    ~View() {
        delete layout;
        Release(context);
        Release(font);
        delete surface;
    }
    Font* font;
    Surface* surface;
    DrawContext* context;
    TextLayout* layout;
};

void TypeCharacter(benchmark::State& state) {
    View view;
    view.layout->ReplaceLine(3, "plain text without tabs, sixty characters or so, typed into", 59);
    for (auto _ : state) {
        view.layout->InsertText(3, 20, "x", 1);
        view.layout->DeleteText(3, 20, 1);
    }
}
BENCHMARK(TypeCharacter);

// The same without the screen text, as a live display draws: what keeping
// the text costs is the difference.
void TypeCharacterWithoutScreenText(benchmark::State& state) {
    platform::KeepScreenText(false);
    TypeCharacter(state);
    platform::KeepScreenText(true);
}
BENCHMARK(TypeCharacterWithoutScreenText);

void ScrollOneLine(benchmark::State& state) {
    View view;
    std::int16_t top = 0;
    for (auto _ : state) {
        top = static_cast<std::int16_t>(top == 100 ? 0 : top + 1);
        view.layout->ScrollTo(top, 0, static_cast<std::int16_t>(view.surface->Height() - 1));
    }
}
BENCHMARK(ScrollOneLine);

void FullRedraw(benchmark::State& state) {
    View view;
    for (auto _ : state) {
        view.layout->Redraw(0, 0, static_cast<std::int16_t>(view.surface->Width() - 1),
                            static_cast<std::int16_t>(view.surface->Height() - 1));
    }
}
BENCHMARK(FullRedraw);

}  // namespace
