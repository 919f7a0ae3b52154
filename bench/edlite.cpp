// edlite's speed on the headless display with a 32 KB file: start to first
// idle, a typed character at the end of a line (with and without the
// caret's line and column shown) and its undo, a newline in
// the middle of the file, a page down and a search through the whole file.
// Each reports the screen pixels it repainted, beside a full redraw of the
// same window. And the save command on a 100 MB file.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "EditorWindow.h"
#include "TextEditor.h"
#include "WindowEntry.h"
#include "WindowManager.h"
#include "core/Desktop.h"
#include "kernel/Clock.h"
#include "text/EditBuffer.h"
#include "user/User.h"

namespace {

// A 32 KB file of 80-column lines, with a word only its last line holds.
const std::string& SampleFile() {
    static const std::string path = [] {
        const std::string name = std::string(CORVEX_BENCH_DIR) + "/edlite-bench-32k.txt";
        std::FILE* f = std::fopen(name.c_str(), "wb");
        std::string line(79, ' ');
        long written = 0;
        for (int i = 0; written < 32000; ++i) {
            for (std::size_t c = 0; c < line.size(); ++c) {
                line[c] = c % 8 == 7 ? ' ' : static_cast<char>('a' + (i + c) % 26);
            }
            std::fprintf(f, "%s\n", line.c_str());
            written += 80;
        }
        std::fprintf(f, "needle\n");
        std::fclose(f);
        return name;
    }();
    return path;
}

// On the virtual clock, as the headless display runs: a look for messages
// that finds only the caret's timer pending lets a virtual millisecond pass
// instead of sleeping one.
Desktop& TheDesktop() {
    static Desktop* desktop = [] {
        UseVirtualClock(true);
        return new Desktop("edlite");
    }();
    return *desktop;
}

// Paints what is pending, then counts the screen pixels composed since the
// last count.
std::int64_t Settle() {
    while (TheDesktop().HasPendingEvent() != 0) {
    }
    // Composed as a live display would: each changed box into pixels of its own.
    static std::vector<std::uint32_t> pixels;
    std::int64_t count = 0;
    for (const platform::Region::Box& b : platform::user::TakeScreenDamage()) {
        auto width = static_cast<std::size_t>(b.right - b.left);
        pixels.resize(width * static_cast<std::size_t>(b.bottom - b.top));
        platform::user::ComposeScreen(b, pixels.data(), width);
        count += static_cast<std::int64_t>(pixels.size());
    }
    return count;
}

struct Session {
    Session() : manager(&TheDesktop()) {
        manager.Open(SampleFile().c_str());
        window = manager.Entries()->window;
        Settle();
    }
    // The pixels and the time of redrawing the whole window.
    std::int64_t FullRedraw() {
        Settle();
        window->DrawWhole();
        return Settle();
    }
    WindowManager manager;
    EditorWindow* window = nullptr;
};

void Report(benchmark::State& state, std::int64_t pixels, std::int64_t full) {
    const double perStep = static_cast<double>(pixels) / static_cast<double>(state.iterations());
    state.counters["pixels"] = perStep;
    state.counters["fullPixels"] = static_cast<double>(full);
    state.counters["ratio"] = full > 0 ? perStep / static_cast<double>(full) : 0.0;
}

void StartToFirstIdle(benchmark::State& state) {
    for (auto _ : state) {
        Session session;
        benchmark::DoNotOptimize(session.window);
    }
}
BENCHMARK(StartToFirstIdle)->Unit(benchmark::kMillisecond);

// /1 with the caret's line and column following it, /0 without (the field
// keeps what it showed).
void TypeAtEndOfLine(benchmark::State& state) {
    Session s;
    s.window->ShowPositions(state.range(0) != 0);
    s.window->Execute("forward-line 5");
    s.window->Execute("end-of-line");
    Settle();
    std::int64_t pixels = 0;
    for (auto _ : state) {
        s.window->TypeCharacter('x');
        pixels += Settle();
        state.PauseTiming();
        s.window->TypeCharacter(8);
        Settle();
        state.ResumeTiming();
    }
    Report(state, pixels, s.FullRedraw());
}
BENCHMARK(TypeAtEndOfLine)->Arg(1)->Arg(0);

// Undo of a character typed at the end of a line, to set beside typing it:
// the undo takes it out again through the same editor change. An earlier
// edit keeps the text modified, so the caption's mark stays as it is while
// typing too.
void UndoTypedCharacter(benchmark::State& state) {
    Session s;
    s.window->TypeCharacter('y');
    s.window->Execute("forward-line 5");
    s.window->Execute("end-of-line");
    Settle();
    std::int64_t pixels = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.window->TypeCharacter('x');
        Settle();
        state.ResumeTiming();
        s.window->TypeCharacter(31);  // control-_
        pixels += Settle();
    }
    Report(state, pixels, s.FullRedraw());
}
BENCHMARK(UndoTypedCharacter);

void NewlineInTheMiddle(benchmark::State& state) {
    Session s;
    s.window->Execute("goto 200");
    s.window->Execute("forward-character 40");
    Settle();
    std::int64_t pixels = 0;
    for (auto _ : state) {
        s.window->TypeCharacter(13);
        pixels += Settle();
        state.PauseTiming();
        s.window->TypeCharacter(8);
        Settle();
        state.ResumeTiming();
    }
    Report(state, pixels, s.FullRedraw());
}
BENCHMARK(NewlineInTheMiddle);

void PageDown(benchmark::State& state) {
    Session s;
    std::int64_t pixels = 0;
    for (auto _ : state) {
        s.window->TypeCharacter(22);
        pixels += Settle();
        if (s.window->Editor()->Caret() >= s.window->Buffer()->Length()) {
            state.PauseTiming();
            s.window->Execute("beginning-of-text");
            Settle();
            state.ResumeTiming();
        }
    }
    Report(state, pixels, s.FullRedraw());
}
BENCHMARK(PageDown);

void FullWindowRedraw(benchmark::State& state) {
    Session s;
    std::int64_t pixels = 0;
    for (auto _ : state) {
        s.window->DrawWhole();
        pixels += Settle();
    }
    Report(state, pixels, pixels / static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(FullWindowRedraw);

void SearchTheWholeFile(benchmark::State& state) {
    Session s;
    for (auto _ : state) {
        s.window->Execute("search needle");
        Settle();
        state.PauseTiming();
        s.window->Execute("beginning-of-text");
        Settle();
        state.ResumeTiming();
    }
}
BENCHMARK(SearchTheWholeFile)->Unit(benchmark::kMillisecond);

// The save command on a 100 MB file of 80-column lines, after one typed
// character: the whole write with its flush, as the user waits for it.
void SaveHundredMegabytes(benchmark::State& state) {
    const std::string path = std::string(CORVEX_BENCH_DIR) + "/edlite-bench-100m.txt";
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        const std::string line = std::string(79, 'a') + "\n";
        for (long written = 0; f != nullptr && written < 100000000; written += 80) {
            std::fputs(line.c_str(), f);
        }
        if (f != nullptr) {
            std::fclose(f);
        }
    }
    WindowManager manager(&TheDesktop());
    manager.Open(path.c_str());
    EditorWindow* window = manager.Entries()->window;
    Settle();
    for (auto _ : state) {
        state.PauseTiming();
        window->TypeCharacter('x');
        Settle();
        state.ResumeTiming();
        window->Execute("save");
        Settle();
    }
    std::remove(path.c_str());
}
BENCHMARK(SaveHundredMegabytes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
