// A program of widgets that print what reaches them, one line an event, for
// the end-to-end tests. "events": a floating panel with a listening child
// and a deaf one, read until the key q; keys s, m and p resize, move and
// report the listening child. "place": three main windows placed by
// geometry, at the corner and at the top of the screen, reported at once.
// "float": one floating 100 x 50 window, placed by the geometry given or
// centred, reported at once.
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/Container.h"
#include "core/Desktop.h"
#include "core/Event.h"
#include "core/EventFilter.h"
#include "core/SizeSpec.h"
#include "shell/Entry.h"
#include "shell/NativeWindow.h"
#include "shell/Surface.h"
#include "support/ChildList.h"
#include "windows.h"

namespace {

// Set by Act on q and tested by RunEvents between events, so the event that sets it is still
// handled to its end.
bool quit = false;
// The widget that Act works on, whichever widget received the key. The panel owns it; this pointer
// only borrows it.
Widget* listening = nullptr;

const char* KindName(std::int16_t kind) {
    static const char* const names[] = {"Motion", "ButtonDown", "ButtonUp", "Key",     "Enter",
                                        "Leave",  "?",          "Timer",    "FocusIn", "FocusOut"};
    // The bound holds only while FocusOut is the index of the last name, 9 in this table of ten. A
    // kind added after it needs a name here and a new bound.
    return kind >= 0 && kind <= FocusOut ? names[kind] : "?";
}

void Act(char key) {
    if (listening == nullptr || listening->surface == nullptr) {
        return;
    }
    const HWND window = listening->surface->Handle();
    switch (key) {
        case 'q':
            quit = true;
            break;
        case 's':
            // Three sizes queued before the reader sees any of them.
            MoveWindow(window, 50, 50, 100, 60, TRUE);
            MoveWindow(window, 50, 50, 110, 70, TRUE);
            MoveWindow(window, 50, 50, 120, 80, TRUE);
            std::printf("sized\n");
            break;
        case 'm':
            // Passing the current width and height back makes this a pure move, which the test
            // expects to bring no Resized call.
            MoveWindow(window, 60, 40, listening->surface->Width(), listening->surface->Height(),
                       TRUE);
            std::printf("moved\n");
            break;
        case 'p':
            // xmax and ymax are the highest coordinates, hence the + 1. bottom counts up from the
            // panel's lower edge: after s and m, a top of 40 and a height of 80 in a panel 200
            // high give 200 - 40 - 80 = 80.
            std::printf("%s placed %d %d %dx%d\n", listening->InstanceName(), listening->left,
                        listening->bottom, listening->xmax + 1, listening->ymax + 1);
            break;
        default:
            break;
    }
}

class Probe : public Widget {
  public:
    Probe(const char* name, EventFilter* filter, std::int16_t width, std::int16_t height)
        : Widget(filter, nullptr) {
        SetClassName("Probe");
        SetInstanceName(name);
        SizeSpec sizeSpec;
        sizeSpec.SetRect(width, height);
        SetNaturalSize(sizeSpec);
    }
    void HandleEvent(Event& event) override {
        std::printf("%s %s %d %d %d\n", InstanceName(), KindName(event.kind), event.x, event.y,
                    event.code);
        if (event.kind == Key) {
            Act(static_cast<char>(event.code));
        }
    }
    void Resized() override {
        std::printf("%s resized %dx%d\n", InstanceName(), xmax + 1, ymax + 1);
    }
};

// Holds its children at the places they were inserted at.
class Panel : public Container {
  public:
    Panel(const char* name, EventFilter* filter, std::int16_t width, std::int16_t height)
        : Container(filter, nullptr) {
        SetClassName("Panel");
        SetInstanceName(name);
        SizeSpec sizeSpec;
        sizeSpec.SetRect(width, height);
        SetNaturalSize(sizeSpec);
    }
    ~Panel() override {
        for (Widget* child : children) {
            delete child;
        }
    }
    void ListChildren(Widget** buffer, std::int16_t capacity, Widget**& list,
                      std::int16_t& count) override {
        testsupport::ListChildrenOf(children, buffer, capacity, list, count);
    }
    void PlaceChild(Widget* child, std::int16_t /*placed*/, std::int16_t& /*x*/,
                    std::int16_t& /*y*/) override {
        children.push_back(child);
    }
    void Resized() override {
        std::printf("%s resized %dx%d\n", InstanceName(), xmax + 1, ymax + 1);
        for (Widget* child : children) {
            PlaceWindow(this, child, child->left, child->bottom,
                        static_cast<std::int16_t>(child->left + child->naturalSize->width - 1),
                        static_cast<std::int16_t>(child->bottom + child->naturalSize->height - 1),
                        1);
        }
    }
    void HandleEvent(Event& event) override {
        std::printf("%s %s %d %d %d\n", InstanceName(), KindName(event.kind), event.x, event.y,
                    event.code);
        if (event.kind == Key) {
            Act(static_cast<char>(event.code));
        }
    }
    void Add(Widget* child, std::int16_t childLeft, std::int16_t childBottom) {
        child->left = childLeft;
        child->bottom = childBottom;
        Insert(child);
    }

  private:
    std::vector<Widget*> children;
};

void ReportWindow(const Widget* widget) {
    RECT window{};
    GetWindowRect(widget->surface->Handle(), &window);
    char title[64] = {};
    GetWindowText(widget->surface->Handle(), title, sizeof title);
    std::printf("%s window %d %d %d %d client %dx%d title %s\n", widget->InstanceName(),
                window.left, window.top, window.right, window.bottom, widget->xmax + 1,
                widget->ymax + 1, title);
}

void RunEvents(Desktop& desktop) {
    auto* top = new Panel("top", AllEventsFilter, 400, 200);
    auto* child = new Probe("child", AllEventsFilter, 150, 100);
    // It asks for entry and exit only, so a press over it goes to the panel: screen point 400, 200
    // arrives at top as 300, 99.
    auto* deaf = new Probe("deaf", EnterLeaveFilter, 100, 100);
    top->Add(child, 50, 50);
    top->Add(deaf, 250, 50);
    listening = child;
    desktop.InsertFloating(top);
    std::printf("ready\n");
    // Output to a pipe is usually buffered in full, so without the flush a reader would not see
    // the line while the loop waits.
    std::fflush(stdout);
    Event event;
    while (!quit) {
        top->NextEvent(event);
        // An event without a target ends the loop just as q does.
        if (event.target == nullptr) {
            break;
        }
        event.target->HandleEvent(event);
        std::fflush(stdout);
    }
    desktop.Remove(top);
    // Deletes child and deaf too, through the panel's destructor.
    delete top;
}

void RunPlacement(Desktop& desktop) {
    auto* first = new Probe("first", AllEventsFilter, 50, 50);
    auto* second = new Probe("second", AllEventsFilter, 0, 0);
    auto* third = new Probe("third", AllEventsFilter, 100, 50);
    // Order matters: the first widget inserted takes the -geometry and -title options.
    desktop.InsertMain(first);
    desktop.InsertMain(second);
    // The y given is that of the widget's bottom row, counted upwards. With a ymax of 767, say,
    // 767 - 50 + 1 = 718, and the 50 rows end at 767, the top of the screen.
    desktop.InsertMainAt(third, 500, static_cast<std::int16_t>(desktop.ymax - 50 + 1), BottomLeft);
    for (const Widget* widget : {first, second, third}) {
        ReportWindow(widget);
    }
    for (Widget* widget : {third, second, first}) {
        desktop.Remove(widget);
        delete widget;
    }
}

void RunFloating(Desktop& desktop) {
    auto* floating = new Probe("floating", AllEventsFilter, 100, 50);
    desktop.InsertFloating(floating);
    ReportWindow(floating);
    desktop.Remove(floating);
    delete floating;
}

}  // namespace

std::int16_t program::main(std::int16_t argc, char** argv) {
    Desktop desktop("Widgets", argc, argv);
    std::printf("argv:");
    for (std::int16_t i = 1; i < argc; ++i) {
        std::printf(" %s", argv[i]);
    }
    std::printf("\n");
    if (argc > 1 && std::strcmp(argv[1], "events") == 0) {
        RunEvents(desktop);
    } else if (argc > 1 && std::strcmp(argv[1], "place") == 0) {
        RunPlacement(desktop);
    } else if (argc > 1 && std::strcmp(argv[1], "float") == 0) {
        RunFloating(desktop);
    }
    std::fflush(stdout);
    return 0;
}
