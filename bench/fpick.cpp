// fpick's speed on large directories: the program from its start to its
// first wait for input in a directory of 1 000 entries, and the chooser
// moving into a directory of 10 000 or 100 000 entries, reading, sorting,
// listing and drawing it, then showing its last entries.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "DirectoryList.h"
#include "FileChooserDialog.h"
#include "core/Desktop.h"
#include "core/Event.h"

namespace {

// Folders of many empty files below a temporary root, mapped to D:.
struct Tree {
    Tree() {
        root = std::filesystem::temp_directory_path() /
               ("fpick-bench-" + std::to_string(static_cast<long>(getpid())));
        Fill("K1", 1000);
        Fill("M1", 10000);
        Fill("M2", 10000);
        Fill("H1", 100000);
        Fill("H2", 100000);
        setenv("CORVEX_DRIVES", ("C=/;D=" + root.string()).c_str(), 1);
    }
    ~Tree() {
        std::error_code error;
        std::filesystem::remove_all(root, error);
    }
    void Fill(const std::string& name, int count) const {
        const std::filesystem::path folder = root / name;
        std::filesystem::create_directories(folder);
        char file[32];
        for (int i = 0; i < count; ++i) {
            std::snprintf(file, sizeof file, "F%06d.TXT", i);
            std::ofstream(folder / file);
        }
    }
    std::filesystem::path root;
};

Tree& TheTree() {
    static Tree tree;
    return tree;
}

// The whole program, as a person starts it: the headless display runs it
// until it first waits for input, writes the screen and ends it.
void StartToFirstIdle(benchmark::State& state) {
    const Tree& tree = TheTree();
    const std::string screen = (tree.root / "screen.png").string();
    const std::string command = "CORVEX_DISPLAY=headless CORVEX_SCRIPT= CORVEX_SCREENSHOT='" +
                                screen + "' '" + FPICK_PROGRAM + "' 'D:\\K1' 2>/dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("fpick failed");
            break;
        }
    }
    state.SetLabel("1 000 entries");
}
BENCHMARK(StartToFirstIdle)->Unit(benchmark::kMillisecond);

// Handles what the platform has pending (paints, sizes) without waiting.
void Settle(Desktop* desktop) {
    while (desktop->HasPendingEvent() != 0) {
        Event event;
        desktop->NextEvent(event);
    }
}

// The chooser on the screen, moving between two directories of the same
// size: each move reads, sorts, lists and draws one; then G shows its end.
void MoveIntoLargeDirectory(benchmark::State& state) {
    TheTree();
    const bool huge = state.range(0) == 100000;
    const char* const targets[] = {huge ? "D:\\H1" : "D:\\M1", huge ? "D:\\H2" : "D:\\M2"};
    std::int16_t argc = 1;
    char name[] = "fpick";
    char* argv[] = {name, nullptr};
    auto* desktop = new Desktop("fpick", argc, argv);
    auto* chooser =
        new FileChooserDialog("Please select a file:", "", targets[1], 10, 24, " Open ", 4);
    desktop->InsertMain(chooser);
    Settle(desktop);
    DirectoryList* list = chooser->GetDirectoryList();
    int next = 0;
    for (auto _ : state) {
        if (!list->SetDirectory(targets[next])) {
            state.SkipWithError("no move");
            break;
        }
        Settle(desktop);
        list->HandleChar('G');
        Settle(desktop);
        next = 1 - next;
    }
    if (list->Count() != state.range(0) + 2) {
        state.SkipWithError("not every entry listed");
    }
    state.SetLabel(huge ? "100 000 entries" : "10 000 entries");
    desktop->Remove(chooser);
    delete chooser;
    delete desktop;
}
BENCHMARK(MoveIntoLargeDirectory)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
