// Text layout speed: a character typed into the middle of an 80-column line
// (one copy and one cell), scrolling a 24-line view by one line (one copy and
// one line), and a full redraw of the same view for comparison; the typed
// character also without the screen text the headless display keeps. Typing,
// a caret step by one character and the full redraw run on ASCII (argument
// 0) and on UTF-8 text of German, Greek and Cyrillic (argument 1).
#include <benchmark/benchmark.h>

#include <string>

#include "gdi/Framebuffer.h"
#include "graphics/Color.h"
#include "graphics/DrawContext.h"
#include "graphics/Font.h"
#include "shell/Surface.h"
#include "text/TextLayout.h"
#include "utf8.h"
#include "windows.h"

namespace {

// An 80 x 24 view of monospace text on a shown window.
struct View {
    explicit View(bool utf8 = false) {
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
        layout->SetUtf8(utf8);
        layout->Attach(context, surface);
        const std::string line = utf8 ? Utf8Line() : AsciiLine();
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
    static std::string AsciiLine() {
        return "The quick brown fox jumps over the lazy dog; 0123456789 and\tsome more text.";
    }
    // As many characters, most of two bytes.
    static std::string Utf8Line() {
        return "Gr\xC3\xBC\xC3\x9F"
               "e aus K\xC3\xB6ln, \xCE\x9A\xCE\xB1\xCE\xBB\xCE\xB7\xCE\xBC"
               "\xCE\xAD\xCF\x81\xCE\xB1 \xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 "
               "\xD0\xBC\xD0\xB8\xD1\x80 0123456789 and\t\xC3\xA9t\xC3\xA9 \xC3\xA0 Paris.";
    }
    Font* font;
    Surface* surface;
    DrawContext* context;
    TextLayout* layout;
};

void TypeCharacter(benchmark::State& state) {
    const bool utf8 = state.range(0) != 0;
    View view(utf8);
    const std::string line = utf8 ? View::Utf8Line() : View::AsciiLine();
    view.layout->ReplaceLine(3, line.data(), static_cast<std::int16_t>(line.size()));
    // After the twentieth character, an e with an accent or an x.
    const std::int64_t at = utf8 ? 25 : 20;
    const char* typed = utf8 ? "\xC3\xA9" : "x";
    const auto size = static_cast<std::int64_t>(std::char_traits<char>::length(typed));
    for (auto _ : state) {
        view.layout->InsertText(3, at, typed, size);
        view.layout->DeleteText(3, at, size);
    }
}
BENCHMARK(TypeCharacter)->Arg(0)->Arg(1);

// The same without the screen text, as a live display draws: what keeping
// the text costs is the difference.
void TypeCharacterWithoutScreenText(benchmark::State& state) {
    platform::KeepScreenText(false);
    TypeCharacter(state);
    platform::KeepScreenText(true);
}
BENCHMARK(TypeCharacterWithoutScreenText)->Arg(0);

void ScrollOneLine(benchmark::State& state) {
    View view;
    std::int16_t top = 0;
    for (auto _ : state) {
        // After 100 the top jumps back to 0, so one iteration in 101 moves 100 lines, more than
        // the view holds, instead of one.
        top = static_cast<std::int16_t>(top == 100 ? 0 : top + 1);
        view.layout->ScrollTo(top, 0, static_cast<std::int16_t>(view.surface->Height() - 1));
    }
}
BENCHMARK(ScrollOneLine);

// The caret moved one character on along a line and back to its start at
// the end, as C-f does: the step over the bytes and the caret's cell.
void StepCharacter(benchmark::State& state) {
    const bool utf8 = state.range(0) != 0;
    View view(utf8);
    const std::string line = utf8 ? View::Utf8Line() : View::AsciiLine();
    const auto length = static_cast<std::int64_t>(line.size());
    const auto byteAt = [&line, length](std::int64_t i) {
        return i >= 0 && i < length ? static_cast<int>(static_cast<unsigned char>(line[i])) : -1;
    };
    std::int64_t column = 0;
    for (auto _ : state) {
        column = utf8 ? utf8::NextStop(byteAt, column, length) : column + 1;
        if (column >= length) {
            column = 0;
        }
        view.layout->SetCaret(3, column);
    }
}
BENCHMARK(StepCharacter)->Arg(0)->Arg(1);

void FullRedraw(benchmark::State& state) {
    View view(state.range(0) != 0);
    for (auto _ : state) {
        view.layout->Redraw(0, 0, static_cast<std::int16_t>(view.surface->Width() - 1),
                            static_cast<std::int16_t>(view.surface->Height() - 1));
    }
}
BENCHMARK(FullRedraw)->Arg(0)->Arg(1);

}  // namespace
