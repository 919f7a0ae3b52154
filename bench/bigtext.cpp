// edlite with a 100 MB text beside a 32 KB one, on the headless display: opening to the first
// picture (beside reading the same file with fread), the resident memory with it open, a typed
// character, a Return and a page down (C-v) in the middle, Esc > to the end, and a search for a
// pattern that never matches through the whole text (beside glibc's re_search with a fastmap
// over the same bytes). The sizes are the benchmark's argument in bytes.
#include <benchmark/benchmark.h>
#include <regex.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "EditorWindow.h"
#include "TextEditor.h"
#include "WindowEntry.h"
#include "WindowManager.h"
#include "core/Desktop.h"
#include "kernel/Clock.h"
#include "text/EditBuffer.h"
#include "text/RegexPattern.h"

namespace {

constexpr std::int64_t small = 32 * 1024;
constexpr std::int64_t large = 100 * 1024 * 1024;
// Never in the text: its letters run in order along each line, and z is never followed by q.
const char* const absent = "zqxj";

// A file of size bytes of 80-column lines, made once beside the benchmark.
const std::string& SampleFile(std::int64_t size) {
    static std::string paths[2];
    std::string& path = paths[size == large ? 1 : 0];
    if (path.empty()) {
        path = std::string(CORVEX_BENCH_DIR) + "/edlite-bigtext-" + std::to_string(size) + ".txt";
        std::FILE* f = std::fopen(path.c_str(), "rb");
        bool ready = false;
        if (f != nullptr) {
            std::fseek(f, 0, SEEK_END);
            ready = std::ftell(f) == size;
            std::fclose(f);
        }
        if (!ready) {
            std::string text;
            text.reserve(static_cast<std::size_t>(size));
            std::string line(79, ' ');
            for (int i = 0; static_cast<std::int64_t>(text.size()) + 80 <= size; ++i) {
                for (std::size_t c = 0; c < line.size(); ++c) {
                    line[c] = c % 8 == 7 ? ' ' : static_cast<char>('a' + (i + c) % 26);
                }
                text += line;
                text += '\n';
            }
            text.resize(static_cast<std::size_t>(size), '.');
            f = std::fopen(path.c_str(), "wb");
            std::fwrite(text.data(), 1, text.size(), f);
            std::fclose(f);
        }
    }
    return path;
}

Desktop& TheDesktop() {
    static Desktop* desktop = [] {
        UseVirtualClock(true);
        return new Desktop("edlite");
    }();
    return *desktop;
}

void Settle() {
    while (TheDesktop().HasPendingEvent() != 0) {
    }
}

// The resident set of the process, in bytes.
std::int64_t Resident() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    long pages = 0;
    long resident = 0;
    if (f != nullptr) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(f);
    }
    return static_cast<std::int64_t>(resident) * 4096;
}

struct Session {
    explicit Session(std::int64_t size) : manager(&TheDesktop()) {
        manager.Open(SampleFile(size).c_str());
        window = manager.Entries()->window;
        Settle();
    }
    // The caret in the middle of the middle line.
    void ToMiddle() {
        const std::int64_t lines = window->Buffer()->LineCount();
        window->Execute(("goto " + std::to_string(lines / 2)).c_str());
        window->Execute("forward-character 40");
        Settle();
    }
    WindowManager manager;
    EditorWindow* window = nullptr;
};

void OpenToFirstPicture(benchmark::State& state) {
    const std::int64_t size = state.range(0);
    SampleFile(size);
    for (auto _ : state) {
        Session s(size);
        benchmark::DoNotOptimize(s.window);
    }
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(OpenToFirstPicture)->Arg(small)->Arg(large)->Unit(benchmark::kMillisecond);

// Reading the same file into memory with fread, to set beside opening it.
void FreadWholeFile(benchmark::State& state) {
    const std::int64_t size = state.range(0);
    const std::string& path = SampleFile(size);
    for (auto _ : state) {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        char* bytes = static_cast<char*>(std::malloc(static_cast<std::size_t>(size)));
        const std::size_t got = std::fread(bytes, 1, static_cast<std::size_t>(size), f);
        benchmark::DoNotOptimize(got);
        benchmark::DoNotOptimize(bytes[size / 2]);
        std::free(bytes);
        std::fclose(f);
    }
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(FreadWholeFile)->Arg(small)->Arg(large)->Unit(benchmark::kMillisecond);

// What the process holds with the text open and shown, beyond what it held before; the
// counters give it as a multiple of the file's size.
void ResidentWithTextOpen(benchmark::State& state) {
    const std::int64_t size = state.range(0);
    SampleFile(size);
    Settle();
    for (auto _ : state) {
        const std::int64_t before = Resident();
        Session s(size);
        s.ToMiddle();
        s.window->TypeCharacter('x');
        Settle();
        const std::int64_t after = Resident();
        state.counters["baseMB"] = static_cast<double>(before) / (1 << 20);
        state.counters["openMB"] = static_cast<double>(after - before) / (1 << 20);
        state.counters["overFile"] =
            static_cast<double>(after - before) / static_cast<double>(size);
    }
}
BENCHMARK(ResidentWithTextOpen)->Arg(large)->Iterations(1)->Unit(benchmark::kMillisecond);

// One key in the middle of the text and its picture; the step undoing it is not timed. A
// second argument of 0 turns the caret's line and column off.
void KeyInTheMiddle(benchmark::State& state, unsigned char key, unsigned char undo) {
    Session s(state.range(0));
    s.window->ShowPositions(state.range(1) != 0);
    s.ToMiddle();
    for (auto _ : state) {
        s.window->TypeCharacter(key);
        Settle();
        state.PauseTiming();
        if (undo != 0) {
            s.window->TypeCharacter(undo);
        } else {
            s.ToMiddle();
        }
        Settle();
        state.ResumeTiming();
    }
}

void TypeInTheMiddle(benchmark::State& state) {
    KeyInTheMiddle(state, 'x', 8);
}
BENCHMARK(TypeInTheMiddle)
    ->Args({small, 1})
    ->Args({large, 1})
    ->Args({large, 0})
    ->Unit(benchmark::kMicrosecond);

void ReturnInTheMiddle(benchmark::State& state) {
    KeyInTheMiddle(state, 13, 8);
}
BENCHMARK(ReturnInTheMiddle)->Args({small, 1})->Args({large, 1})->Unit(benchmark::kMicrosecond);

void PageDownInTheMiddle(benchmark::State& state) {
    KeyInTheMiddle(state, 22, 0);  // C-v
}
BENCHMARK(PageDownInTheMiddle)->Args({small, 1})->Args({large, 1})->Unit(benchmark::kMicrosecond);

void EscapeGreaterToTheEnd(benchmark::State& state) {
    Session s(state.range(0));
    for (auto _ : state) {
        s.window->TypeCharacter(27);
        s.window->TypeCharacter('>');
        Settle();
        state.PauseTiming();
        s.window->TypeCharacter(27);
        s.window->TypeCharacter('<');
        Settle();
        state.ResumeTiming();
    }
}
BENCHMARK(EscapeGreaterToTheEnd)->Arg(small)->Arg(large)->Unit(benchmark::kMillisecond);

// A file of one line of a million characters, made beside the benchmark.
const std::string& MillionCharacterLine() {
    static const std::string path = [] {
        const std::string name = std::string(CORVEX_BENCH_DIR) + "/edlite-bigtext-line.txt";
        std::FILE* f = std::fopen(name.c_str(), "wb");
        const std::string line(1000000, 'w');
        std::fwrite(line.data(), 1, line.size(), f);
        std::fclose(f);
        return name;
    }();
    return path;
}

// A character typed at the end of one line of a million characters (a file of that one line),
// the caret brought into view there each time; /0 without the caret's line and column.
void TypeAtTheEndOfAMillionCharacterLine(benchmark::State& state) {
    WindowManager manager(&TheDesktop());
    manager.Open(MillionCharacterLine().c_str());
    EditorWindow* window = manager.Entries()->window;
    window->ShowPositions(state.range(0) != 0);
    window->Execute("end-of-line");
    Settle();
    for (auto _ : state) {
        window->TypeCharacter('x');
        Settle();
        state.PauseTiming();
        window->TypeCharacter(8);
        Settle();
        state.ResumeTiming();
    }
    const TextEditor& editor = *window->Editor();
    state.counters["caretColumn"] = static_cast<double>(window->Buffer()->ColumnOf(editor.Caret()));
}
BENCHMARK(TypeAtTheEndOfAMillionCharacterLine)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// C-b and then C-f near the end of the same line, each with its picture; /0 without the caret's
// line and column.
void StepAlongAMillionCharacterLine(benchmark::State& state) {
    WindowManager manager(&TheDesktop());
    manager.Open(MillionCharacterLine().c_str());
    EditorWindow* window = manager.Entries()->window;
    window->ShowPositions(state.range(0) != 0);
    window->Execute("end-of-line");
    window->Execute("backward-character 10");
    Settle();
    for (auto _ : state) {
        window->TypeCharacter(2);  // C-b
        Settle();
        window->TypeCharacter(6);  // C-f
        Settle();
    }
}
BENCHMARK(StepAlongAMillionCharacterLine)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The editor's search path over a text with its gap in the middle (after an edit there), for a
// pattern found nowhere.
void BufferSearchNeverMatching(benchmark::State& state) {
    Session s(state.range(0));
    s.ToMiddle();
    s.window->TypeCharacter('x');
    Settle();
    EditBuffer& buffer = *s.window->Buffer();
    for (auto _ : state) {
        RegexPattern pattern(absent);
        benchmark::DoNotOptimize(buffer.SearchForward(pattern, 0));
    }
    state.SetBytesProcessed(state.iterations() * buffer.Length());
}
BENCHMARK(BufferSearchNeverMatching)->Arg(small)->Arg(large)->Unit(benchmark::kMillisecond);

// glibc's re_search with a fastmap over the same bytes, as one run, Emacs syntax.
void GlibcSearchNeverMatching(benchmark::State& state) {
    const std::int64_t size = state.range(0);
    std::FILE* f = std::fopen(SampleFile(size).c_str(), "rb");
    std::string text(static_cast<std::size_t>(size), '\0');
    const std::size_t got = std::fread(&text[0], 1, text.size(), f);
    std::fclose(f);
    text.resize(got);
    re_set_syntax(RE_SYNTAX_EMACS);
    re_pattern_buffer compiled{};
    compiled.fastmap = static_cast<char*>(std::malloc(256));
    if (re_compile_pattern(absent, std::strlen(absent), &compiled) != nullptr) {
        state.SkipWithError("compile failed");
        return;
    }
    const int n = static_cast<int>(text.size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(re_search(&compiled, text.data(), n, 0, n, nullptr));
    }
    state.SetBytesProcessed(state.iterations() * n);
    regfree(&compiled);
}
BENCHMARK(GlibcSearchNeverMatching)->Arg(small)->Arg(large)->Unit(benchmark::kMillisecond);

}  // namespace
