// edlite end to end on the headless display: windows the user minimized,
// maximized or moved through their frames, closed and visited again, read
// back through the window dumps and the screen text.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/HeadlessRun.h"

namespace {

// One top-level window of a window dump.
struct Frame {
    std::string title;
    int left = 0, top = 0, right = 0, bottom = 0;  // the whole window on the screen
    int clientTop = 0, clientRight = 0;            // its client area's edges
    int z = 0;                                     // 0 on top
};

// The index-th number of the list after "key": in a dump line.
int Field(const std::string& line, const std::string& key, int index) {
    std::size_t at = line.find("\"" + key + "\": [");
    if (at == std::string::npos) {
        return 0;
    }
    at = line.find('[', at) + 1;
    for (int i = 0; i < index; ++i) {
        at = line.find(',', at) + 1;
    }
    return std::stoi(line.substr(at));
}

std::string Title(const std::string& line) {
    const std::string key = "\"title\": \"";
    const std::size_t at = line.find(key);
    if (at == std::string::npos) {
        return "";
    }
    const std::size_t start = at + key.size();
    return line.substr(start, line.find('"', start) - start);
}

struct Outcome {
    testsupport::HeadlessRun run;
    std::vector<std::vector<Frame>> frames;  // one per "windows -", the desktop's children
    // One per "text -": each window's title and its text lines.
    std::vector<std::vector<std::pair<std::string, std::vector<std::string>>>> screens;

    const Frame* Find(std::size_t dump, const std::string& title) const {
        for (const Frame& f : frames.at(dump)) {
            if (f.title == title) {
                return &f;
            }
        }
        return nullptr;
    }
    std::string Describe() const {
        return "exit " + std::to_string(run.exitCode) + "\nstdout:\n" + run.out + "stderr:\n" +
               run.err;
    }
};

// Runs edlite with the pointer first moved off the windows; dumps are
// separated by an empty line.
Outcome Edlite(const std::vector<std::string>& arguments, const std::string& script) {
    testsupport::HeadlessOptions options;
    options.arguments = arguments;
    options.script = "move 1020 760\n" + script;
    Outcome outcome;
    outcome.run = testsupport::RunHeadless(EDLITE_PROGRAM, options);
    std::istringstream in(outcome.run.out);
    std::vector<std::string> block;
    auto finish = [&] {
        if (block.empty()) {
            return;
        }
        if (block[0].rfind("{", 0) == 0) {
            std::vector<Frame> frames;
            for (const std::string& line : block) {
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
            outcome.frames.push_back(frames);
        } else {
            outcome.screens.emplace_back();
            for (const std::string& line : block) {
                if (line.rfind("== ", 0) == 0) {
                    outcome.screens.back().push_back({line.substr(3), {}});
                } else if (!outcome.screens.back().empty()) {
                    outcome.screens.back().back().second.push_back(line);
                }
            }
        }
        block.clear();
    };
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) {
            finish();
        } else {
            block.push_back(line);
        }
    }
    finish();
    return outcome;
}

std::string Write(const std::string& directory, const std::string& name,
                  const std::string& content) {
    const std::string path = directory + "/" + name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

const char* const quit = "key ctrl+x\nkey ctrl+c\nkey Return\n";

// A point on a framed window's caption, buttons counted from its right end
// (0 the maximize box, 1 the minimize box), each as wide as a VGA caption
// button.
std::string CaptionPoint(const Frame& f, int buttonsFromRight) {
    constexpr int button = 18;
    const int frame = f.right - f.clientRight;
    const int captionTop = f.top + frame;
    const int x = f.clientRight - button * buttonsFromRight - button / 2;
    const int y = captionTop + (f.clientTop - captionTop) / 2;
    return std::to_string(x) + " " + std::to_string(y);
}

// The frame of the window of b.txt when a.txt and b.txt are opened.
Frame OpenedFrame(const std::string& a, const std::string& b) {
    const Outcome layout = Edlite({a, b}, "windows -\n" + std::string(quit));
    const Frame* shown = layout.frames.empty() ? nullptr : layout.Find(0, b);
    EXPECT_NE(shown, nullptr) << layout.Describe();
    return shown != nullptr ? *shown : Frame{};
}

// Visiting from a after clicking into it, which gives it the focus.
std::string VisitFromA(const std::string& b) {
    return "click 300 300\nkey ctrl+x\nkey ctrl+v\ntype " + b + "\nkey Return\nwait 100\n";
}

TEST(EdliteAuditWindows, VisitingTheFileOfAMinimizedWindowRestoresItOnTopAndItTakesKeys) {
    const std::string folder = testsupport::FreshDirectory();
    const std::string a = Write(folder, "a.txt", "alpha\n");
    const std::string b = Write(folder, "b.txt", "beta\n");
    const Frame normal = OpenedFrame(a, b);
    ASSERT_GT(normal.right, normal.left);

    // Minimize b through its frame; click into a, which takes the focus, and
    // visit b from there; type into b and quit from it.
    const Outcome run =
        Edlite({a, b}, "click " + CaptionPoint(normal, 1) + "\nwait 100\nwindows -\n" +
                           VisitFromA(b) + "windows -\ntype Q\nkey ctrl+e\ntext -\n" + quit);
    ASSERT_EQ(run.frames.size(), 2u) << run.Describe();
    // An icon shows the icon name: the file's name without its folder.
    const Frame* minimized = run.Find(0, "b.txt");
    ASSERT_NE(minimized, nullptr) << run.Describe();
    ASSERT_LT(minimized->right - minimized->left, normal.right - normal.left)
        << "the click did not minimize the window\n"
        << run.Describe();

    const Frame* back = run.Find(1, b);
    ASSERT_NE(back, nullptr) << run.Describe();
    EXPECT_EQ(back->left, normal.left);
    EXPECT_EQ(back->top, normal.top);
    EXPECT_EQ(back->right, normal.right);
    EXPECT_EQ(back->bottom, normal.bottom);
    EXPECT_EQ(back->z, 0) << "raised";
    EXPECT_EQ(run.run.exitCode, 0) << "the quit typed into b ends the program\n" << run.Describe();
    ASSERT_EQ(run.screens.size(), 1u) << run.Describe();
    bool typed = false;
    for (const auto& window : run.screens[0]) {
        if (window.first == b) {
            for (const std::string& line : window.second) {
                typed = typed || line.find("Qbeta") != std::string::npos;
            }
        }
    }
    EXPECT_TRUE(typed) << "the key went into b's text\n" << run.Describe();
}

// A closed window comes back at the corner it was opened at, however its
// frame was changed before it was closed.
TEST(EdliteAuditWindows, AClosedWindowComesBackWhereItWasOpened) {
    const std::string folder = testsupport::FreshDirectory();
    const std::string a = Write(folder, "a.txt", "alpha\n");
    const std::string b = Write(folder, "b.txt", "beta\n");
    const Frame opened = OpenedFrame(a, b);
    ASSERT_GT(opened.right, opened.left);
    struct Case {
        const char* name;
        std::string change;  // script lines changing b's frame
    };
    const Case cases[] = {
        {"maximized", "click " + CaptionPoint(opened, 0) + "\n"},
        {"moved by its caption", "drag 300 " + std::to_string(opened.clientTop - 8) + " 400 " +
                                     std::to_string(opened.clientTop + 92) + "\n"},
    };
    for (const Case& c : cases) {
        const Outcome run =
            Edlite({a, b}, c.change + "wait 100\nwindows -\nkey ctrl+x\nkey k\nkey Return\n" +
                               VisitFromA(b) + "windows -\n" + quit);
        ASSERT_EQ(run.run.exitCode, 0) << c.name << "\n" << run.Describe();
        ASSERT_EQ(run.frames.size(), 2u) << c.name << "\n" << run.Describe();
        const Frame* changed = run.Find(0, b);
        ASSERT_NE(changed, nullptr) << c.name << "\n" << run.Describe();
        ASSERT_NE(changed->left, opened.left) << c.name << ": the frame did not change";
        const Frame* back = run.Find(1, b);
        ASSERT_NE(back, nullptr) << c.name << "\n" << run.Describe();
        EXPECT_EQ(back->left, opened.left) << c.name;
        EXPECT_EQ(back->top, opened.top) << c.name;
        EXPECT_EQ(back->right, opened.right) << c.name;
        EXPECT_EQ(back->bottom, opened.bottom) << c.name;
    }
}

// A minimized window shows its icon name: the file's name after its last
// folder separator, or the whole name without one.
TEST(EdliteAuditWindows, AMinimizedWindowShowsTheNameWithoutItsFolders) {
    const std::string folder = testsupport::FreshDirectory();
    const std::string a = Write(folder, "a.txt", "alpha\n");
    const Frame opened = OpenedFrame(a, Write(folder, "b.txt", "beta\n"));
    ASSERT_GT(opened.right, opened.left);
    struct Case {
        std::string name;  // the second file's name, as given
        const char* icon;
    };
    const Case cases[] = {
        {folder + "/b.txt", "b.txt"},
        {"plain.txt", "plain.txt"},
        {"sub\\deep.txt", "deep.txt"},
    };
    for (const Case& c : cases) {
        const Outcome run =
            Edlite({a, c.name}, "click " + CaptionPoint(opened, 1) +
                                    "\nwait 100\nwindows -\nclick 300 300\n" + quit);
        ASSERT_EQ(run.run.exitCode, 0) << c.name << "\n" << run.Describe();
        ASSERT_EQ(run.frames.size(), 1u) << c.name << "\n" << run.Describe();
        const Frame* icon = run.Find(0, c.icon);
        ASSERT_NE(icon, nullptr) << c.name << "\n" << run.Describe();
        EXPECT_LT(icon->right - icon->left, opened.right - opened.left) << c.name;
    }
}

}  // namespace
