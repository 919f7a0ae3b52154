// A program that shows one kind of frame on a stage, for the pixel tests:
// the key d prints the pixels of the frame (and, for a title frame, of its
// title and rule), q ends. The stage is 60 x 40 and holds the frame with its
// top-left corner 10 pixels in from the stage's.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/Desktop.h"
#include "core/Event.h"
#include "core/EventFilter.h"
#include "core/SingleContainer.h"
#include "core/SizeSpec.h"
#include "graphics/Color.h"
#include "graphics/DrawContext.h"
#include "layout/BorderFrame.h"
#include "layout/DropShadowFrame.h"
#include "layout/Frame.h"
#include "layout/HighlightFrame.h"
#include "layout/MarginFrame.h"
#include "layout/TitleFrame.h"
#include "layout/VBox.h"
#include "shell/Entry.h"
#include "shell/NativeWindow.h"
#include "shell/Surface.h"
#include "wingdi.h"
#include "winuser.h"

namespace {

bool quit = false;
std::vector<Widget*> dumped;

// A rigid widget that draws nothing of its own.
class Plain : public Widget {
  public:
    Plain(std::int16_t width, std::int16_t height) {
        SetClassName("Plain");
        naturalSize->SetRect(width, height);
    }
};

// A title that shows its highlight as a solid fill and is clear otherwise.
class Label : public Plain {
  public:
    Label(std::int16_t width, std::int16_t height) : Plain(width, height) {}
    void SetHighlight(std::int16_t on) override { lit = on; }
    void RedrawArea(std::int16_t a, std::int16_t b, std::int16_t c, std::int16_t d) override {
        if (drawContext == nullptr) {
            return;
        }
        if (lit != 0) {
            drawContext->FillRectangle(surface, a, b, c, d);
        } else {
            drawContext->ClearRectangle(surface, a, b, c, d);
        }
    }
    std::int16_t lit = 0;
};

// Prints the widget's window, top row first: '#' black, '.' white, 'c'
// where a child window covers it, '?' anything else.
void Dump(const char* name, Widget* widget) {
    if (widget->surface == nullptr) {
        std::printf("dump %s none\n", name);
        return;
    }
    const HWND window = widget->surface->Handle();
    const HDC dc = GetDC(window);
    std::printf("dump %s %dx%d\n", name, widget->xmax + 1, widget->ymax + 1);
    for (int y = 0; y <= widget->ymax; ++y) {
        std::string row;
        for (int x = 0; x <= widget->xmax; ++x) {
            const COLORREF c = GetPixel(dc, x, y);
            row += c == RGB(0, 0, 0)         ? '#'
                   : c == RGB(255, 255, 255) ? '.'
                   : c == CLR_INVALID        ? 'c'
                                             : '?';
        }
        std::printf("%s\n", row.c_str());
    }
    ReleaseDC(window, dc);
}

void DumpAll() {
    static const char* const names[] = {"frame", "title", "rule"};
    for (std::size_t i = 0; i < dumped.size(); ++i) {
        Dump(names[i], dumped[i]);
    }
    std::fflush(stdout);
}

// The top-level widget: it takes the keys, since the frames want only the
// pointer's entry and exit.
class Stage : public SingleContainer {
  public:
    Stage() : SingleContainer(AllEventsFilter, nullptr) {
        SetClassName("Stage");
        naturalSize->SetRect(60, 40);
    }
    void ApplyProperties() override {}  // stays 60 x 40
    void Resized() override {
        if (drawContext != nullptr && surface != nullptr) {
            surface->SetBackground(drawContext->GetBackground());
        }
        if (child != nullptr) {
            const SizeSpec& s = *child->naturalSize;
            const auto top = static_cast<std::int16_t>(ymax - 10);
            PlaceWindow(this, child, 10, static_cast<std::int16_t>(top - s.height + 1),
                        static_cast<std::int16_t>(10 + s.width - 1), top, 1);
        }
    }
    void HandleEvent(Event& event) override {
        if (event.kind != Key) {
            return;
        }
        if (event.code == 'd') {
            DumpAll();
        } else if (event.code == 'q') {
            quit = true;
        }
    }
};

Frame* MakeFrame(const char* kind) {
    if (std::strcmp(kind, "frame") == 0) {
        return new Frame(new Plain(6, 4), 1, 2, 3, 4);
    }
    if (std::strcmp(kind, "shadow") == 0) {
        return new DropShadowFrame(new Plain(6, 3), 2, 3);
    }
    if (std::strcmp(kind, "shadowup") == 0) {
        return new DropShadowFrame(new Plain(6, 3), -2, -3);
    }
    if (std::strcmp(kind, "margin") == 0) {
        return new MarginFrame(new Plain(6, 4), 2);
    }
    if (std::strcmp(kind, "highlight") == 0) {
        return new HighlightFrame(new Plain(6, 4), 2);
    }
    if (std::strcmp(kind, "border") == 0) {
        return new BorderFrame(new Plain(6, 4), 2);
    }
    if (std::strcmp(kind, "title") == 0) {
        return new TitleFrame(new Label(4, 2), new Plain(6, 3), 1);
    }
    return nullptr;
}

}  // namespace

std::int16_t program::main(std::int16_t argc, char** argv) {
    Desktop desktop("Frames", argc, argv);
    Frame* frame = argc > 1 ? MakeFrame(argv[1]) : nullptr;
    if (frame == nullptr) {
        std::printf("usage: frames frame|shadow|shadowup|margin|highlight|border|title\n");
        return 0;
    }
    dumped.push_back(frame);
    if (auto* titled = dynamic_cast<TitleFrame*>(frame)) {
        dumped.push_back(titled->title);
        dumped.push_back(static_cast<VBox*>(titled->child)->first->next->child);
    }
    auto* stage = new Stage();
    stage->Insert(frame);
    desktop.InsertFloating(stage);
    if (frame->surface != nullptr) {
        POINT corner{0, 0};
        ClientToScreen(frame->surface->Handle(), &corner);
        std::printf("frame at %d %d\n", corner.x, corner.y);
    }
    std::fflush(stdout);
    Event event;
    while (!quit) {
        stage->NextEvent(event);
        if (event.target == nullptr) {
            break;
        }
        event.target->HandleEvent(event);
    }
    desktop.Remove(stage);
    delete stage;
    return 0;
}
