// Thousands of random keys typed into edlite, and the text it shows along the
// way compared with the lines a plain model of the buffer and of the view
// computes from the same keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "EdliteRun.h"

namespace edlitetest {
namespace {

using Lines = std::vector<std::string>;

// The editor's buffer, caret, view and shared command words as plain
// values, with the commands the keys below reach. Lines are
// newline-separated; the window shows 24 lines of 16 pixels, and a page is
// those 24 lines.
class Model {
  public:
    explicit Model(std::string initial) : text(std::move(initial)) {}

    // One typed character through the plain, escape and control-X tables.
    void Type(unsigned char c) {
        if (escape) {
            escape = false;
            switch (c) {
                case 13:
                    return Execute("");
                case '<':
                    return Execute("beginning-of-text");
                case '>':
                    return Execute("end-of-text");
                case 'v':
                    return Execute("backward-page 1");
                default:
                    return Execute("complain");
            }
        }
        if (controlX) {
            controlX = false;
            return Execute("complain");
        }
        switch (c) {
            case 1:
                return Execute("beginning-of-line");
            case 2:
                return Execute("backward-character 1");
            case 4:
                return Execute("delete-character 1");
            case 5:
                return Execute("end-of-line");
            case 6:
                return Execute("forward-character 1");
            case 8:
                return Execute("delete-character -1");
            case 13:
                pending = '\n';
                return Execute("insert-character");
            case 14:
                return Execute("forward-line 1");
            case 16:
                return Execute("backward-line 1");
            case 22:
                return Execute("forward-page 1");
            case 24:
                controlX = true;
                return;
            case 27:
                escape = true;
                return;
            default:
                break;
        }
        if (c < 32) {
            return Execute("complain");
        }
        pending = static_cast<char>(c);
        Execute("insert-character");
    }

    // The lines the window shows whole, those with text: the screen text has
    // no empty lines. A line cut by the top or the bottom of the view is
    // drawn blank.
    Lines ShownLines() const {
        Lines lines;
        std::string line;
        int number = 0;
        for (char c : text + "\n") {
            if (c != '\n') {
                line += c;
                continue;
            }
            const int top = viewRows - 1 + distance - lineHeight * number;  // of its slot
            if (!line.empty() && top <= viewRows - 1 && top - lineHeight + 1 >= 0) {
                lines.push_back(line);
            }
            line.clear();
            ++number;
        }
        return lines;
    }
    // Whether every line fits the window's width, so that the view never
    // moves sideways: at most 40 characters.
    bool Fits() const {
        int column = 0;
        for (char c : text) {
            column = c == '\n' ? 0 : column + 1;
            if (column > 40) {
                return false;
            }
        }
        return true;
    }
    const std::string& Text() const { return text; }

    // A command text executed in the window, as the prompt would.
    void Execute(const std::string& command) {
        std::vector<std::string> words;
        std::string word;
        for (char c : command + " ") {
            if (c == ' ') {
                if (!word.empty()) {
                    words.push_back(word);
                }
                word.clear();
            } else {
                word += c;
            }
        }
        if (!words.empty()) {
            name = words[0];
            if (words.size() > 1) {
                argument = words[1];
            }
        }
        const int n = std::atoi(argument.c_str());
        const int length = static_cast<int>(text.size());
        if (name == "backward-character") {
            caret = std::max(0, caret - std::max(n, 0));
        } else if (name == "forward-character") {
            caret = std::min(length, caret + std::max(n, 0));
        } else if (name == "forward-line" || name == "forward-page") {
            for (int i = 0; i < (name == "forward-page" ? 24 * n : n); ++i) {
                caret = NextLineStart(caret);
            }
        } else if (name == "backward-line" || name == "backward-page") {
            for (int i = 0; i < (name == "backward-page" ? 24 * n : n); ++i) {
                const int start = LineStart(caret);
                caret = LineStart(start > 0 ? start - 1 : 0);
            }
        } else if (name == "beginning-of-text") {
            caret = 0;
        } else if (name == "end-of-text") {
            caret = length;
        } else if (name == "beginning-of-line") {
            caret = LineStart(caret);
        } else if (name == "end-of-line") {
            const std::size_t end = text.find('\n', static_cast<std::size_t>(caret));
            caret = end == std::string::npos ? length : static_cast<int>(end);
        } else if (name == "delete-character") {
            if (n > 0) {
                text.erase(static_cast<std::size_t>(caret),
                           static_cast<std::size_t>(std::min(n, length - caret)));
            } else if (n < 0) {
                const int count = std::min(-n, caret);
                caret -= count;
                text.erase(static_cast<std::size_t>(caret), static_cast<std::size_t>(count));
            }
        } else if (name == "insert-character") {
            text.insert(static_cast<std::size_t>(caret), 1, pending);
            ++caret;
        }
        ScrollToCaret();
    }

  private:
    // After every command: a caret line cut off by the view, or outside it,
    // is brought to the middle (half the free space below it, rounded down),
    // the view then held between the top of the text and half a view below
    // its end. A text change alone keeps the distance from the top.
    void ScrollToCaret() {
        int line = 0;
        for (int i = 0; i < caret; ++i) {
            line += text[static_cast<std::size_t>(i)] == '\n' ? 1 : 0;
        }
        const int top = viewRows - 1 + distance - lineHeight * line;
        const int bottom = top - lineHeight + 1;
        if (bottom >= 0 && top <= viewRows - 1) {
            return;
        }
        const int free = (viewRows - 1 - (lineHeight - 1)) / 2;
        int lines = 1;
        for (char c : text) {
            lines += c == '\n' ? 1 : 0;
        }
        const int farthest = std::max(0, lines * lineHeight - viewRows / 2);
        distance = std::clamp(distance - (bottom - free), 0, farthest);
    }
    int LineStart(int p) const {
        const std::size_t at =
            p > 0 ? text.rfind('\n', static_cast<std::size_t>(p - 1)) : std::string::npos;
        return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
    }
    int NextLineStart(int p) const {
        const std::size_t at = text.find('\n', static_cast<std::size_t>(p));
        return at == std::string::npos ? static_cast<int>(text.size()) : static_cast<int>(at) + 1;
    }

    static constexpr int lineHeight = 16;
    static constexpr int viewRows = 24 * lineHeight;

    std::string text;
    int caret = 0;
    int distance = 0;      // from the top of the text down to the top of the view, in pixels
    std::string name;      // the command word of the last command
    std::string argument;  // and its argument
    char pending = 0;
    bool escape = false;
    bool controlX = false;
};

struct Key {
    const char* script;  // the script's name for it
    unsigned char code;  // the character it types
};

// Keys that never open the prompt: every other binding of the three tables.
const Key controlKeys[] = {
    {"ctrl+a", 1},  {"ctrl+b", 2},  {"ctrl+d", 4},  {"ctrl+e", 5},    {"ctrl+f", 6},
    {"ctrl+n", 14}, {"ctrl+p", 16}, {"ctrl+v", 22}, {"BackSpace", 8}, {"ctrl+g", 7},
    {"ctrl+c", 3},  {"ctrl+k", 11}, {"ctrl+l", 12}, {"ctrl+o", 15},   {"ctrl+q", 17},
    {"ctrl+t", 20}, {"ctrl+u", 21}, {"ctrl+w", 23}, {"ctrl+y", 25},   {"ctrl+z", 26},
};
const Key afterEscape[] = {{"Return", 13}, {"<", '<'}, {">", '>'},   {"v", 'v'},
                           {"q", 'q'},     {"1", '1'}, {"ctrl+a", 1}};
const Key afterControlX[] = {{"a", 'a'}, {"q", 'q'}, {"1", '1'}, {"ctrl+a", 1}, {"ctrl+g", 7}};
const char printable[] =
    "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789.,;:-+=()";

// A script of random keys and, every so often and at the end, a dump of the
// screen text, with the lines the model expects each dump to show. Keys are
// drawn so that no line grows wider than the window: a key (or prefixed
// pair) that would is replaced by control-G, which changes nothing.
struct RandomScript {
    std::string script;
    std::vector<Lines> shown;  // one per dump
};
RandomScript RandomKeys(unsigned seed, int count, Model& model) {
    std::mt19937 random(seed);
    auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    RandomScript out;
    std::string typing;  // printable characters waiting for one type line
    auto flush = [&] {
        if (!typing.empty()) {
            out.script += "type " + typing + "\n";
            typing.clear();
        }
    };
    const Key complain = {"ctrl+g", 7};
    for (int i = 0; i < count; ++i) {
        std::vector<Key> keys;
        const std::size_t roll = pick(100);
        if (roll < 45) {
            const char c = printable[pick(sizeof printable - 1)];
            keys.push_back({nullptr, static_cast<unsigned char>(c)});
        } else if (roll < 55) {
            keys.push_back({"Return", 13});
        } else if (roll < 85) {
            keys.push_back(controlKeys[pick(std::size(controlKeys))]);
        } else if (roll < 95) {
            keys.push_back({"Escape", 27});
            keys.push_back(afterEscape[pick(std::size(afterEscape))]);
        } else {
            keys.push_back({"ctrl+x", 24});
            keys.push_back(afterControlX[pick(std::size(afterControlX))]);
        }
        Model trial = model;
        for (const Key& k : keys) {
            trial.Type(k.code);
        }
        if (!trial.Fits()) {
            keys = {complain};
        }
        for (const Key& k : keys) {
            model.Type(k.code);
            if (k.script == nullptr) {
                typing += static_cast<char>(k.code);
                continue;
            }
            flush();
            out.script += std::string("key ") + k.script + "\n";
        }
        if ((i + 1) % 250 == 0 || i + 1 == count) {
            flush();
            out.script += "text -\n";
            out.shown.push_back(model.ShownLines());
        }
    }
    return out;
}

// A text taller than the window, so that the keys scroll it from the start.
std::string Numbered(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += "line " + std::to_string(i) + "\n";
    }
    return text;
}

TEST(EdliteRandomKeys, TheScreenShowsWhatAPlainModelOfTheBufferAndTheViewHold) {
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        const std::string initial = Numbered(40);
        Model model(initial);
        Folder folder;
        const std::string other = folder.Write("other.txt", "other\n");
        const std::string file = folder.Write("random.txt", initial);
        const RandomScript keys = RandomKeys(seed, 1500, model);
        const Outcome run = Edlite({other, file}, keys.script + quit, 120);
        ASSERT_EQ(run.run.exitCode, 0) << "seed " << seed << "\n" << Describe(run);
        ASSERT_EQ(run.screens.size(), keys.shown.size()) << "seed " << seed << "\n"
                                                         << Describe(run);
        for (std::size_t i = 0; i < keys.shown.size(); ++i) {
            ASSERT_EQ(LinesOf(run.screens[i], file), keys.shown[i])
                << "seed " << seed << ", dump " << i << "\nkeys:\n"
                << keys.script;
        }
    }
}

}  // namespace
}  // namespace edlitetest
