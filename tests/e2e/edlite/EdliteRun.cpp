// The edlite runner: files, the headless run, and the dumps parsed back.
#include "EdliteRun.h"

#include <fstream>
#include <sstream>

namespace edlitetest {

std::string ShowAll(const std::string& path, bool edited) {
    const std::string close = "key ctrl+x\nkey k\nkey Return\n";
    // The caret has to reach the end before the close, since the visit that follows redraws the
    // window. The closing "text -" is one dump, so each use adds one entry to Outcome::screens.
    return "key Escape\nkey >\n" + close + (edited ? close : "") + "key ctrl+x\nkey ctrl+v\ntype " +
           path + "\nkey Return\ntext -\n";
}
const char* const quit = "key ctrl+x\nkey ctrl+c\nkey Return\nkey ctrl+x\nkey ctrl+c\nkey Return\n";

namespace {

// The number after "key": in a dump line, or 0.
int Field(const std::string& line, const std::string& key, int index) {
    // The quotes, colon and bracket are part of the search, so only a whole key with an array as
    // its value matches.
    std::size_t at = line.find("\"" + key + "\": [");
    if (at == std::string::npos) {
        return 0;
    }
    at = line.find('[', at) + 1;
    // Skips one comma per index: for "window": [10, 20, 300, 200] and index 2 it stops after
    // "20,", and stoi reads 300, passing over the blank and ending at the next comma. The index
    // must lie within the array, as commas after it would count too.
    for (int i = 0; i < index; ++i) {
        at = line.find(',', at) + 1;
    }
    return std::stoi(line.substr(at));
}

std::string Title(const std::string& line) {
    const std::string key = "\"title\": \"";
    std::size_t at = line.find(key);
    if (at == std::string::npos) {
        return "";
    }
    at += key.size();
    std::string title;
    for (; at < line.size() && line[at] != '"'; ++at) {
        // A backslash is dropped and the character after it is taken as it stands, so an escaped
        // quote does not end the title.
        if (line[at] == '\\' && at + 1 < line.size()) {
            ++at;
        }
        title += line[at];
    }
    return title;
}

// Whether text from at on is "L" digits " C" digits.
bool IsPositionField(const std::string& text, std::size_t at) {
    // Moves i past a run of digits and tells whether there was at least one.
    auto digits = [&](std::size_t& i) {
        const std::size_t from = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            ++i;
        }
        return i > from;
    };
    std::size_t i = at;
    if (i >= text.size() || text[i++] != 'L' || !digits(i)) {
        return false;
    }
    if (i + 1 >= text.size() || text[i] != ' ' || text[i + 1] != 'C') {
        return false;
    }
    i += 2;
    // Nothing may follow the column, so "L12 C5x" is no position.
    return digits(i) && i == text.size();
}

// Splits a last line such as "wrote a.txt L12 C5" into "wrote a.txt" and the position "L12 C5". A
// line without such an ending stays as it is.
void TakePosition(Window& window) {
    if (window.lines.empty()) {
        return;
    }
    std::string& last = window.lines.back();
    // Both searches run from the end, so an earlier " C" or 'L' in the prompt's own words does not
    // matter.
    const std::size_t c = last.rfind(" C");
    const std::size_t l = c == std::string::npos || c == 0 ? std::string::npos : last.rfind('L', c);
    // The 'L' must start the row or follow a blank; otherwise it is the tail of a word.
    if (l == std::string::npos || (l > 0 && last[l - 1] != ' ') || !IsPositionField(last, l)) {
        return;
    }
    window.position = last.substr(l);
    last.erase(l > 0 ? l - 1 : 0);
    if (last.empty()) {
        window.lines.pop_back();
    }
}

}  // namespace

Folder::Folder() : directory(testsupport::FreshDirectory()) {}

std::string Folder::Write(const std::string& name, const std::string& content) const {
    const std::string path = Path(name);
    // The temporary stream closes at the end of the statement, so the file is complete before its
    // path is returned. Binary mode keeps CR-LF and control-Z unchanged.
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

Outcome Edlite(const std::vector<std::string>& arguments, const std::string& script,
               int timeoutSeconds) {
    testsupport::HeadlessOptions options;
    options.arguments = arguments;
    options.script = "move 1020 760\n" + script;
    options.timeoutSeconds = timeoutSeconds;
    Outcome result;
    result.run = testsupport::RunHeadless(EDLITE_PROGRAM, options);
    // Dumps are separated by an empty line; a window dump's lines start
    // with '{', a text dump's windows with "== ".
    std::istringstream in(result.run.out);
    std::vector<std::string> block;
    // Sorts one finished dump by its first line. A list is added even when no window qualifies, so
    // indexes into frames and screens keep matching the script's dumps.
    auto finish = [&] {
        if (!block.empty() && block[0].rfind("{", 0) == 0) {
            std::vector<Frame> frames;
            for (const std::string& line : block) {
                // The comma ends the number, so a parent of 10 does not pass for 1.
                if (line.find("\"parent\": 1,") == std::string::npos ||
                    line.find("\"visible\": true") == std::string::npos ||
                    line.find("DummyClass") != std::string::npos) {
                    continue;
                }
                Frame f;
                f.title = Title(line);
                f.left = Field(line, "window", 0);
                f.top = Field(line, "window", 1);
                f.right = Field(line, "window", 2);
                f.bottom = Field(line, "window", 3);
                f.clientTop = Field(line, "client", 1);
                f.clientRight = Field(line, "client", 2);
                const std::size_t z = line.find("\"z\": ");
                f.z = z == std::string::npos ? 0 : std::stoi(line.substr(z + 5));
                frames.push_back(f);
            }
            result.frames.push_back(frames);
        } else {
            Screen screen;
            for (const std::string& line : block) {
                if (line.rfind("== ", 0) == 0) {
                    screen.push_back({line.substr(3), {}, {}});
                } else if (!screen.empty()) {
                    screen.back().lines.push_back(line);
                }
            }
            // Waits until the whole block is read, because the position stands on a window's last
            // line.
            for (Window& w : screen) {
                TakePosition(w);
            }
            result.screens.push_back(screen);
        }
        block.clear();
    };
    // A dump is stored when its closing empty line arrives, not at the end of the output.
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) {
            finish();
        } else {
            block.push_back(line);
        }
    }
    return result;
}

// The first match from the top wins. A missing window still yields one line, so a failed
// comparison shows which title was sought.
std::vector<std::string> LinesOf(const Screen& screen, const std::string& title) {
    for (const Window& w : screen) {
        if (w.title == title || w.title == "*" + title) {
            return w.lines;
        }
    }
    return {"(no window '" + title + "')"};
}

std::string PositionOf(const Screen& screen, const std::string& title) {
    for (const Window& w : screen) {
        if (w.title == title || w.title == "*" + title) {
            return w.position;
        }
    }
    return "(no window '" + title + "')";
}

Frame FrameOf(const std::vector<Frame>& frames, const std::string& title) {
    for (const Frame& f : frames) {
        if (f.title == title || f.title == "*" + title) {
            return f;
        }
    }
    return {};
}

std::string Describe(const Outcome& run) {
    return "exit " + std::to_string(run.run.exitCode) + "\nstdout:\n" + run.run.out + "stderr:\n" +
           run.run.err;
}

int DarkPixels(const Picture& picture, int line) {
    int dark = 0;
    for (int y = textTop + lineHeight * line; y < textTop + lineHeight * (line + 1); ++y) {
        for (int x = textLeft; x < textLeft + 60; ++x) {
            dark += picture.Brightness(x, y) < 200 ? 1 : 0;
        }
    }
    return dark;
}

}  // namespace edlitetest
