// The dumps of the headless display: the window tree as JSON lines and the
// text on the screen, read from the runs each backing store remembers.
#include <algorithm>
#include <cstdio>
#include <string>

#include "gdi/CodePage.h"
#include "user/User.h"
#include "user/UserState.h"
#include "utf8.h"

namespace platform::user {

namespace {

// Turns USER's state into two texts. WindowTreeJson walks the window tree from the desktop down
// and writes one JSON object a line, with Quoted escaping the names and titles and Box writing the
// rectangles. ScreenText takes the visible top-level windows that have a backing store and
// rebuilds lines of text from the positions of their text runs. Both read the windows as they are
// at the call and return the whole text as a string.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    // Decided once for the whole text, so one string is not read in two encodings. In an ANSI text
    // the byte 0xE9 becomes the two bytes 0xC3 0xA9.
    const bool utf8 = utf8::LooksLikeUtf8(text);
    for (unsigned char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char b[8];
                    std::snprintf(b, sizeof b, "\\u%04x", c);
                    out += b;
                } else if (c >= 0x80 && utf8) {
                    out += static_cast<char>(c);  // a UTF-8 text as it is
                } else if (c >= 0x80) {
                    // Other window texts are ANSI (code page 1252); JSON wants UTF-8.
                    utf8::Append(out, utf8::FromCp1252(c));
                } else {
                    out += static_cast<char>(c);
                }
                break;
        }
    }
    return out + "\"";
}

std::string Box(const Region::Box& b) {
    char text[96];
    std::snprintf(text, sizeof text, "[%d, %d, %d, %d]", b.left, b.top, b.right, b.bottom);
    return text;
}

// Writes the window first and its children after it. z is the window's place among its siblings,
// with 0 in front.
void DumpWindow(const Window& w, int z, std::string* out) {
    Region::Box wb = WindowBoxOnScreen(w);
    POINT o = ClientOriginOnScreen(w);
    Region::Box c = ClientBox(w);
    // The client box is moved to its screen origin, so both rectangles in a line are in screen
    // coordinates.
    Region::Box cb{o.x, o.y, o.x + c.right - c.left, o.y + c.bottom - c.top};
    char head[64];
    std::snprintf(head, sizeof head, "{\"handle\": %u, \"parent\": %u, ", w.handle.value,
                  w.parent ? w.parent->handle.value : 0u);
    *out += head;
    *out += "\"class\": " + Quoted(w.windowClass ? w.windowClass->name : "") + ", ";
    *out += "\"title\": " + Quoted(w.text) + ", ";
    *out += "\"window\": " + Box(wb) + ", \"client\": " + Box(cb) + ", ";
    *out += std::string("\"visible\": ") + (w.IsVisibleFlag() ? "true" : "false");
    *out += ", \"z\": " + std::to_string(z) + "}\n";
    // The parent's line is complete by now, so objects do not nest; the parent handle ties a child
    // to its window, and 0 marks one without a parent.
    for (std::size_t i = 0; i < w.children.size(); ++i) {
        DumpWindow(*w.children[i], static_cast<int>(i), out);
    }
}

}  // namespace

std::string WindowTreeJson() {
    std::string out;
    DumpWindow(*State().desktop, 0, &out);
    return out;
}

std::string ScreenText() {
    std::string out;
    for (Window* w : State().desktop->children) {
        if (!w->IsVisibleFlag() || !w->store) {
            continue;
        }
        out += "== " + w->text + "\n";
        // A copy of the runs. The lines below point into this vector, so it must not grow or be
        // sorted again once they are filled.
        std::vector<TextRun> runs = w->store->TextRuns();
        std::sort(runs.begin(), runs.end(), [](const TextRun& a, const TextRun& b) {
            return a.box.top != b.box.top ? a.box.top < b.box.top : a.box.left < b.box.left;
        });
        // A run belongs to the line of the first run whose rows hold its middle.
        std::vector<std::vector<const TextRun*>> lines;
        // Runs parallel to lines: entry i is the box of the run that opened line i, and it does
        // not grow when others join.
        std::vector<Region::Box> lineBoxes;
        for (const TextRun& r : runs) {
            if (r.text.empty()) {
                continue;
            }
            // If a line was opened by a run with rows 10 to 26, a run at 12 to 24 has its middle
            // at 18 and joins it. One at 26 to 42 has 34 and opens a new line.
            int middle = (r.box.top + r.box.bottom) / 2;
            bool placed = false;
            for (std::size_t i = 0; i < lines.size() && !placed; ++i) {
                if (middle >= lineBoxes[i].top && middle < lineBoxes[i].bottom) {
                    lines[i].push_back(&r);
                    placed = true;
                }
            }
            if (!placed) {
                lines.push_back({&r});
                lineBoxes.push_back(r.box);
            }
        }
        // Runs came in by top edge first, so a slightly higher run may stand before one to its
        // left. Sorting by left edge restores the reading order.
        for (auto& line : lines) {
            std::sort(line.begin(), line.end(),
                      [](const TextRun* a, const TextRun* b) { return a->box.left < b->box.left; });
            std::string text;
            const TextRun* previous = nullptr;
            for (const TextRun* r : line) {
                if (previous) {
                    // A blank is about as wide as the average character of the run before.
                    std::size_t n = std::max<std::size_t>(previous->text.size(), 1);
                    // Four characters over 32 pixels make a blank 8 wide: a gap of 9 adds a space
                    // and a gap of 8 adds none. However wide the gap is, it gives one space.
                    int blank = (previous->box.right - previous->box.left) / static_cast<int>(n);
                    if (r->box.left - previous->box.right > std::max(blank, 1)) {
                        text += ' ';
                    }
                }
                text += r->text;
                previous = r;
            }
            out += text + "\n";
        }
    }
    return out;
}

}  // namespace platform::user
