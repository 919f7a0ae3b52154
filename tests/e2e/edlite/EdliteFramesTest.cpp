// edlite end to end on the headless display: windows the user minimized,
// maximized or moved through their frames, closed and visited again, read
// back through the window dumps and the screen text.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "EdliteRun.h"
#include "support/HeadlessRun.h"

namespace {

using edlitetest::Frame;

// A run of edlite with the frames of its window dumps looked up by title.
struct Outcome : edlitetest::Outcome {
    const Frame* Find(std::size_t dump, const std::string& title) const {
        for (const Frame& f : frames.at(dump)) {
            if (f.title == title) {
                return &f;
            }
        }
        return nullptr;
    }
    std::string Describe() const { return edlitetest::Describe(*this); }
};

Outcome Edlite(const std::vector<std::string>& arguments, const std::string& script) {
    return Outcome{edlitetest::Edlite(arguments, script)};
}

std::string Write(const std::string& directory, const std::string& name,
                  const std::string& content) {
    const std::string path = directory + "/" + name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

using edlitetest::quit;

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

TEST(EdliteFrames, VisitingTheFileOfAMinimizedWindowRestoresItOnTopAndItTakesKeys) {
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
        if (window.title == "*" + b) {  // marked modified by the typing
            for (const std::string& line : window.lines) {
                typed = typed || line.find("Qbeta") != std::string::npos;
            }
        }
    }
    EXPECT_TRUE(typed) << "the key went into b's text\n" << run.Describe();
}

// A closed window comes back at the corner it was opened at, however its
// frame was changed before it was closed.
TEST(EdliteFrames, AClosedWindowComesBackWhereItWasOpened) {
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
TEST(EdliteFrames, AMinimizedWindowShowsTheNameWithoutItsFolders) {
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
