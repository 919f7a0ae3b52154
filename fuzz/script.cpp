// Fuzzes the headless script reader: the first byte picks a screen size, the
// rest is the script. A script is either read whole, with every point on the
// screen and every button and wait in range, or refused with an error that
// names a line of the script.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Check.h"
#include "display/HeadlessScript.h"

namespace {

struct Screen {
    int width, height;
};

const Screen screens[] = {{1024, 768}, {640, 480}, {1, 1}, {32767, 2}};

bool OnScreen(int x, int y, const Screen& screen) {
    return x >= 0 && y >= 0 && x < screen.width && y < screen.height;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > 8192) {
        return 0;
    }
    const Screen& screen = screens[data[0] % (sizeof screens / sizeof screens[0])];
    const std::string source(reinterpret_cast<const char*>(data + 1), size - 1);
    int lines = 1;
    for (char c : source) {
        lines += c == '\n' ? 1 : 0;
    }

    platform::HeadlessScript script;
    if (!script.Parse(source, screen.width, screen.height)) {
        const std::string& error = script.Error();
        Check(error.compare(0, 5, "line ") == 0);
        const int line = std::stoi(error.substr(5));
        Check(line >= 1 && line <= lines);
        return 0;
    }
    Check(script.Error().empty());
    using Kind = platform::ScriptCommand::Kind;
    int previous = 0;
    for (const platform::ScriptCommand& c : script.Commands()) {
        Check(c.line > previous && c.line <= lines);
        previous = c.line;
        Check(c.button >= 0 && c.button <= 2);
        switch (c.kind) {
            case Kind::Drag:
                Check(OnScreen(c.x2, c.y2, screen));
                [[fallthrough]];
            case Kind::Move:
            case Kind::Click:
                Check(OnScreen(c.x1, c.y1, screen));
                break;
            case Kind::Key:
            case Kind::KeyDown:
            case Kind::KeyUp:
                Check(c.keys.size() == 1);
                break;
            case Kind::Wait:
                Check(c.milliseconds >= 0);
                break;
            case Kind::Screenshot:
            case Kind::Windows:
            case Kind::Text:
                Check(!c.file.empty());
                break;
            default:
                break;
        }
    }
    return 0;
}
