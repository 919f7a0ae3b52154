// The clipboard with 10 MB of text on the headless toolkit: edlite's copy of
// a whole text (the host given its UTF-8 form) and its paste of another
// program's text (into a UTF-8 and into a code page 1252 window, the
// conversion, the line ends, the buffer, the undo log and the picture), with
// the clipboard's own round trip through global memory beside them.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "EditorWindow.h"
#include "TextEditor.h"
#include "WindowEntry.h"
#include "WindowManager.h"
#include "core/Desktop.h"
#include "kernel/Clock.h"
#include "shell/Clipboard.h"
#include "text/EditBuffer.h"
#include "user/Display.h"
#include "user/User.h"

namespace {

constexpr std::size_t tenMegabytes = 10 * 1024 * 1024;

// Lines of 80 columns with a few letters beyond ASCII in each, in UTF-8.
const std::string& Text() {
    static const std::string text = [] {
        std::string t;
        t.reserve(tenMegabytes + 100);
        for (int i = 0; t.size() < tenMegabytes; ++i) {
            t += "line " + std::to_string(i) +
                 " Gr\xC3\xBC\xC3\x9F"
                 "e \xE2\x82\xAC ";
            t.append(80 - 1 - 20, static_cast<char>('a' + i % 26));
            t += '\n';
        }
        return t;
    }();
    return text;
}

// The host's side: what the program offers is kept, as another program
// would see it, and a text of another program is there to paste.
class Host : public platform::Display {
  public:
    void WaitForInput(bool) override {}
    const char* Name() const override { return "bench"; }
    void OfferSelection(platform::Selection, const std::string& text) override {
        offered = text.size();
    }
    bool HostHoldsSelection(platform::Selection) override { return true; }
    bool ReadSelection(platform::Selection, std::string* text) override {
        *text = Text();
        return true;
    }
    std::size_t offered = 0;
};

Host& TheHost() {
    static Host* host = [] {
        auto made = std::make_unique<Host>();
        Host* h = made.get();
        platform::SetCurrentDisplay(std::move(made));
        return h;
    }();
    return *host;
}

Desktop& TheDesktop() {
    static Desktop* desktop = [] {
        UseVirtualClock(true);
        TheHost();
        return new Desktop("edlite");
    }();
    return *desktop;
}

void Settle() {
    while (TheDesktop().HasPendingEvent() != 0) {
    }
}

const std::string& SampleFile() {
    static const std::string path = [] {
        const std::string p = std::string(CORVEX_BENCH_DIR) + "/edlite-clipboard.txt";
        std::FILE* f = std::fopen(p.c_str(), "wb");
        std::fwrite(Text().data(), 1, Text().size(), f);
        std::fclose(f);
        return p;
    }();
    return path;
}

void CopyWholeText(benchmark::State& state) {
    WindowManager manager(&TheDesktop());
    manager.Open(SampleFile().c_str());
    EditorWindow* window = manager.Entries()->window;
    window->Execute("beginning-of-text");
    window->Editor()->SelectRange(window->Buffer()->Length(), 0);
    Settle();
    for (auto _ : state) {
        window->Execute("copy");
        Settle();
    }
    state.counters["offeredMB"] = static_cast<double>(TheHost().offered) / (1 << 20);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(Text().size()));
}
BENCHMARK(CopyWholeText)->Unit(benchmark::kMillisecond);

// Another program's 10 MB pasted at the start of a short text; undone after
// each paste, untimed. Argument 1: a UTF-8 window, 0: code page 1252.
void PasteIntoText(benchmark::State& state) {
    platform::user::HostTookSelection(platform::Selection::Clipboard);
    WindowManager manager(&TheDesktop());
    manager.Open("");
    EditorWindow* window = manager.Entries()->window;
    window->Execute(state.range(0) != 0 ? "encoding utf-8" : "encoding cp1252");
    Settle();
    for (auto _ : state) {
        window->Execute("paste");
        Settle();
        state.PauseTiming();
        benchmark::DoNotOptimize(window->Buffer()->Length());
        window->Execute("undo");
        Settle();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(Text().size()));
}
BENCHMARK(PasteIntoText)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The clipboard alone: the text put (newlines to CR-LF, one global block) and
// taken back in the other encoding (converted, CR-LF to newlines).
void PutAndTake(benchmark::State& state) {
    TheDesktop();
    std::string back;
    for (auto _ : state) {
        Clipboard::Put(Clipboard::Which::Clipboard, Text().data(), Text().size(),
                       Clipboard::Encoding::Utf8);
        Clipboard::Take(Clipboard::Which::Clipboard, Clipboard::Encoding::Cp1252, &back);
        benchmark::DoNotOptimize(back.size());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(Text().size()));
}
BENCHMARK(PutAndTake)->Unit(benchmark::kMillisecond);

}  // namespace
