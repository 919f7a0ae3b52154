// edlite itself on the live display under an Xvfb of its own: the
// processor time of a character and of a Return typed into the middle of a
// line of a 32 KB text, until the update is on the connection.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "EditorWindow.h"
#include "WindowEntry.h"
#include "WindowManager.h"
#include "core/Desktop.h"
#include "display/x11/X11Display.h"
#include "support/XServer.h"
#include "windows.h"

namespace {

// edlite on a live display of its own for the whole run, on a 32 KB file
// of 80-column lines.
struct LiveEditor {
    XServer server;
    platform::X11Display* display = nullptr;
    EditorWindow* window = nullptr;
    Desktop* desktop = nullptr;

    static LiveEditor& Get() {
        static LiveEditor editor;  // the server ends with the process
        return editor;
    }
    LiveEditor() {
        std::string why;
        if (!server.Start({}, &why)) {
            return;
        }
        std::string error;
        std::unique_ptr<platform::X11Display> owned =
            platform::X11Display::Open(server.Name(), &error);
        if (!owned) {
            return;
        }
        display = owned.get();
        platform::SetCurrentDisplay(std::move(owned));
        const std::string path = "/tmp/corvex-bench-x11-32k.txt";
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::string line(79, ' ');
        for (int i = 0; i * 80 < 32000; ++i) {
            for (std::size_t c = 0; c < line.size(); ++c) {
                line[c] = c % 8 == 7 ? ' ' : static_cast<char>('a' + (i + c) % 26);
            }
            std::fprintf(f, "%s\n", line.c_str());
        }
        std::fclose(f);
        // Made once and kept: the toolkit's desktop lives as long as the program.
        desktop = new Desktop("edlite");
        auto* manager = new WindowManager(desktop);
        manager->Open(path.c_str());
        window = manager->Entries()->window;
        window->Execute("goto 200");
        window->Execute("forward-character 40");
        Settle();
    }
    // The connection closes before the server goes.
    ~LiveEditor() {
        if (display) {
            platform::SetCurrentDisplay(nullptr);
        }
    }
    LiveEditor(const LiveEditor&) = delete;
    LiveEditor& operator=(const LiveEditor&) = delete;
    // Handles what is pending and sends the update, as a wait would.
    void Settle() {
        while (desktop->HasPendingEvent() != 0) {
        }
        display->Pump();
    }
};

// The key (a character or 13 for Return), then BackSpace to take it out
// again outside the timing.
void EditorKey(benchmark::State& state) {
    LiveEditor& editor = LiveEditor::Get();
    if (!editor.window) {
        state.SkipWithError("Xvfb is not installed or did not start");
        return;
    }
    const auto key = static_cast<unsigned char>(state.range(0));
    for (auto _ : state) {
        editor.window->TypeCharacter(key);
        editor.Settle();
        state.PauseTiming();
        editor.window->TypeCharacter(8);
        editor.Settle();
        state.ResumeTiming();
    }
    state.SetLabel(key == 13 ? "Return" : "character");
}
BENCHMARK(EditorKey)->ArgName("key")->Arg('x')->Arg(13)->Unit(benchmark::kMicrosecond);

}  // namespace
