// The shared Desktop, board and script runner of the control tests.
#include "ScriptFixture.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>

#include "controls/PushButton.h"
#include "core/Event.h"
#include "core/SizeSpec.h"
#include "display/HeadlessScript.h"
#include "graphics/DrawContext.h"
#include "kernel/Clock.h"
#include "shell/EventReader.h"
#include "shell/NativeWindow.h"
#include "shell/Surface.h"
#include "user/User.h"
#include "winuser.h"

// Lets a control test drive real widgets from a text script and read back what they recorded in
// one shared log. SetUp builds the desktop and a quit button, and Show puts up the board under
// test. Run then installs a ScriptDisplay and dispatches events until the quit state is no longer
// 0. When the display needs more input it takes the next line, and Run's resolver turns widget
// names into screen points through Find. TearDown must follow, as it deletes the boards and the
// desktop.
std::vector<std::string>& TestLog() {
    static std::vector<std::string> log;
    return log;
}

Board::Board(const char* name, std::int16_t width, std::int16_t height) {
    SetClassName("Board");
    SetInstanceName(name);
    naturalSize->SetRect(width, height);
}

Board::~Board() {
    for (const Spot& spot : spots) {
        delete spot.widget;
    }
}

void Board::Put(Widget* child, std::int16_t x, std::int16_t y, std::int16_t width,
                std::int16_t height) {
    // PlaceChild has no parameters for a size, so the wanted area waits in these two fields and
    // must be set before InsertAt.
    nextWidth = width;
    nextHeight = height;
    InsertAt(child, x, y, BottomLeft);
}

// With more children than capacity the list is a new array that the caller must free with
// delete[], as Find does; otherwise it is the caller's own buffer.
void Board::ListChildren(Widget** buffer, std::int16_t capacity, Widget**& list,
                         std::int16_t& count) {
    count = static_cast<std::int16_t>(spots.size());
    list = count <= capacity ? buffer : new Widget*[spots.size()];
    for (std::size_t i = 0; i < spots.size(); ++i) {
        list[i] = spots[i].widget;
    }
}

void Board::Resized() {
    if (drawContext != nullptr && surface != nullptr) {
        surface->SetBackground(drawContext->GetBackground());
    }
    for (const Spot& spot : spots) {
        PlaceOne(spot);
    }
}

// The spot is recorded even while the board has no surface; Resized goes through the spots again
// and places them once there is one.
void Board::PlaceChild(Widget* child, std::int16_t, std::int16_t& x, std::int16_t& y) {
    spots.push_back({child, x, y, nextWidth, nextHeight});
    PlaceOne(spots.back());
}

// Only forgets the spot and does not delete the widget. A child that has no spot changes nothing.
void Board::DetachChild(Widget* child) {
    for (auto i = spots.begin(); i != spots.end(); ++i) {
        if (i->widget == child) {
            spots.erase(i);
            return;
        }
    }
}

void Board::PlaceOne(const Spot& spot) {
    if (surface == nullptr) {
        return;
    }
    // A width or height of 0 falls back to the natural size, each on its own. The far corner is
    // inclusive, hence the - 1: x 10 with width 80 ends at 89.
    const SizeSpec& size = *spot.widget->naturalSize;
    const std::int16_t width = spot.width != 0 ? spot.width : size.width;
    const std::int16_t height = spot.height != 0 ? spot.height : size.height;
    PlaceWindow(this, spot.widget, spot.x, spot.y, static_cast<std::int16_t>(spot.x + width - 1),
                static_cast<std::int16_t>(spot.y + height - 1), 1);
}

namespace {

// Ends the whole test process, so no later test runs. Flushing stdout first keeps the test output
// written so far ahead of the message.
[[noreturn]] void StopScript(int code, const std::string& message) {
    std::fflush(stdout);
    std::fprintf(stderr, "buttons script: %s\n", message.c_str());
    std::exit(code);
}

}  // namespace

// The base is built before lines and resolve, so the callback handed to it must not be called
// until this constructor is done.
ScriptDisplay::ScriptDisplay(const std::string& script, Resolver resolver)
    : HeadlessDisplay(
          [this](std::vector<platform::ScriptCommand>& more) { return NextLine(more); }),
      resolve(std::move(resolver)) {
    std::istringstream in(script);
    std::string text;
    while (std::getline(in, text)) {
        lines.push_back(text);
    }
}

// Gives the commands of one line per call, so a name is looked up only after the earlier lines
// have been handed out. False means that no lines are left.
bool ScriptDisplay::NextLine(std::vector<platform::ScriptCommand>& more) {
    while (next < lines.size()) {
        const std::string written = lines[next++];
        // Replace each @token by its point.
        std::string resolved;
        for (std::size_t i = 0; i < written.size();) {
            if (written[i] != '@') {
                resolved += written[i++];
                continue;
            }
            // A token runs to the next blank or the end of the line, so offsets belong to it:
            // "click @open+5+5" resolves "open+5+5" and becomes "click", a space and two numbers.
            std::size_t end = written.find_first_of(" \t", i);
            if (end == std::string::npos) {
                end = written.size();
            }
            const std::string token = written.substr(i + 1, end - i - 1);
            int x = 0;
            int y = 0;
            if (!resolve(token, x, y)) {
                StopScript(2, "'" + written + "': no widget for @" + token);
            }
            resolved += std::to_string(x) + " " + std::to_string(y);
            i = end;
        }
        platform::HeadlessScript parsed;
        if (!parsed.Parse(resolved + "\n", platform::user::ScreenWidth(),
                          platform::user::ScreenHeight())) {
            StopScript(2, "'" + resolved + "': " + parsed.Error());
        }
        // A line that parses to no commands is passed over, and the loop goes on to the next.
        if (!parsed.Commands().empty()) {
            more = parsed.Commands();
            return true;
        }
    }
    return false;
}

void ScriptTest::SetUp() {
    TestLog().clear();
    ResetEventReader();
    desktop = new Desktop("Buttons");
    quitState = new ChoiceState();
    // The quit button has a window of its own, apart from the board given to Show, so a script can
    // end the same way whatever is being tested.
    auto* pad = new Board("quitpad", 80, 40);
    quit = new PushButton("quit", "Quit", quitState, 1);
    pad->Put(quit, 10, 5);
    desktop->InsertAt(pad, 700, 100, BottomLeft);
}

void ScriptTest::TearDown() {
    platform::SetCurrentDisplay(nullptr);
    for (Widget* top : desktop->TopLevelWidgets()) {
        // Each window leaves the desktop before it is deleted, and the desktop goes after them.
        // The state is released last because the quit button was built on it.
        desktop->Remove(top);
        delete top;
    }
    delete desktop;
    Release(quitState);
    TestLog().clear();
}

void ScriptTest::Show(Board* board) {
    desktop->Insert(board);
    // Without a display the platform has no input to wait for: this only
    // paints what is pending.
    while (desktop->HasPendingEvent() != 0) {
        Event event;
        desktop->NextEvent(event);
    }
    // Drops what the first painting logged, so a test sees only what its script causes.
    TestLog().clear();
}

// Walks the widget trees with an explicit stack, taking the last entry first. If two widgets share
// a name, the one reached first wins, so names should be unique within a test.
Widget* ScriptTest::Find(const std::string& name) {
    std::vector<Widget*> todo = desktop->TopLevelWidgets();
    while (!todo.empty()) {
        Widget* widget = todo.back();
        todo.pop_back();
        if (widget->InstanceName() != nullptr && name == widget->InstanceName()) {
            return widget;
        }
        Widget* buffer[Container::listCapacity];
        Widget** list = buffer;
        std::int16_t count = 0;
        widget->ListChildren(buffer, Container::listCapacity, list, count);
        for (std::int16_t i = 0; i < count; ++i) {
            todo.push_back(list[i]);
        }
        if (list != buffer) {
            delete[] list;
        }
    }
    return nullptr;
}

void ScriptTest::Run(const std::string& script) {
    auto resolver = [this](const std::string& token, int& x, int& y) {
        if (token == "out") {
            x = platform::user::ScreenWidth() - 10;
            y = platform::user::ScreenHeight() / 2;
            return true;
        }
        std::string name = token;
        int dx = -1;
        int dy = -1;
        // The first + or - ends the name, so a name holding either cannot be found. "open+20+8"
        // gives "open", dx 20 and dy 8; a single offset fails to read and stops the script.
        const std::size_t sign = token.find_first_of("+-");
        if (sign != std::string::npos) {
            name = token.substr(0, sign);
            std::istringstream offsets(token.substr(sign));
            if (!(offsets >> dx >> dy)) {
                return false;
            }
        }
        Widget* widget = Find(name);
        if (widget == nullptr || widget->surface == nullptr) {
            return false;
        }
        RECT rect{};
        GetWindowRect(widget->surface->Handle(), &rect);
        if (dx < 0 && sign == std::string::npos) {
            x = (rect.left + rect.right) / 2;
            y = (rect.top + rect.bottom) / 2;
        } else {
            x = rect.left + dx;
            // Windows rectangles exclude their bottom edge and count y downwards. With bottom at
            // 300, dy 0 is row 299 and dy 8 is row 291.
            y = rect.bottom - 1 - dy;
        }
        return true;
    };
    auto* display = new ScriptDisplay(script, resolver);
    // The display now belongs to the platform. The raw pointer is good only until the display is
    // replaced, so Finished is asked before that.
    platform::SetCurrentDisplay(std::unique_ptr<platform::Display>(display));
    // An earlier Run leaves the state at 1, which would end this loop after its first event.
    quitState->SetValue(static_cast<std::int32_t>(0));
    std::int32_t done = 0;
    Event event;
    while (done == 0) {
        desktop->NextEvent(event);
        if (event.target != nullptr) {
            // A handler may run a dialog's own loop in here; the quit state is looked at again
            // only when it returns.
            event.target->HandleEvent(event);
        }
        quitState->GetValue(done);
    }
    EXPECT_TRUE(display->Finished()) << "lines were left after quit";
    platform::SetCurrentDisplay(nullptr);
    // What the last click left to paint.
    while (desktop->HasPendingEvent() != 0) {
        desktop->NextEvent(event);
    }
}

std::uint32_t ScriptTest::PixelAt(Widget* widget, std::int16_t x, std::int16_t y) {
    const HWND window = widget->surface->Handle();
    const HDC dc = GetDC(window);
    // Widget y goes up and device rows go down: with ymax 49, y 0 reads row 49 and y 49 reads row
    // 0. The widget must have a surface.
    const COLORREF color = GetPixel(dc, x, widget->ymax - y);
    ReleaseDC(window, dc);
    return color;
}

bool ScriptTest::IsDark(Widget* widget, std::int16_t x, std::int16_t y) {
    const std::uint32_t c = PixelAt(widget, x, y);
    // Adds the three colour bytes, at most 765 together, and calls less than 384 dark: a grey of
    // 127 gives 381 and is dark, one of 128 gives 384 and is not.
    return (c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF) < 384;
}
