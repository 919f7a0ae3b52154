// Saving a 100 MB text: edlite's whole write (temporary file, flush, rename)
// of an LF text and of a CR-LF one, beside the disk's own cost of taking
// 100 MB and flushing it, so that what the save adds shows.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "FileSaver.h"
#include "LineEnds.h"

namespace {

constexpr std::size_t textBytes = 100 * 1000 * 1000;

// 100 MB of 80-column lines.
const std::string& Text() {
    static const std::string text = [] {
        std::string t;
        t.reserve(textBytes);
        std::string line(79, ' ');
        for (int i = 0; t.size() + 80 <= textBytes; ++i) {
            for (std::size_t c = 0; c < line.size(); ++c) {
                line[c] = c % 8 == 7 ? ' ' : static_cast<char>('a' + (i + c) % 26);
            }
            t += line;
            t += '\n';
        }
        return t;
    }();
    return text;
}

std::string Target() {
    return std::string(CORVEX_BENCH_DIR) + "/edlite-bench-save.txt";
}

void Save(benchmark::State& state, bool crlf) {
    const std::string& text = Text();
    std::string folded = text;
    LineEnds ends;
    ends.Fold(folded.data(), folded.size());
    if (crlf) {
        for (std::size_t end = 0; end < ends.Count(); ++end) {
            ends.Set(end, true);
        }
    }
    const TextPiece piece{folded.data(), folded.size()};
    for (auto _ : state) {
        if (FileSaver::Write(Target().c_str(), &piece, 1, ends, nullptr) != 0) {
            state.SkipWithError("the save failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
    std::remove(Target().c_str());
}

void SaveLF(benchmark::State& state) {
    Save(state, false);
}
BENCHMARK(SaveLF)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void SaveCRLF(benchmark::State& state) {
    Save(state, true);
}
BENCHMARK(SaveCRLF)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The disk's own share: the same bytes in one write to a fresh file and one
// fsync, nothing else.
void WriteAndFlushOnly(benchmark::State& state) {
    const std::string& text = Text();
    for (auto _ : state) {
        const int fd = open(Target().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::size_t done = 0;
        while (fd >= 0 && done < text.size()) {
            const ssize_t put = write(fd, text.data() + done, text.size() - done);
            if (put <= 0) {
                break;
            }
            done += static_cast<std::size_t>(put);
        }
        if (fd < 0 || done != text.size() || fsync(fd) != 0) {
            state.SkipWithError("the write failed");
        }
        if (fd >= 0) {
            close(fd);
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
    std::remove(Target().c_str());
}
BENCHMARK(WriteAndFlushOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
