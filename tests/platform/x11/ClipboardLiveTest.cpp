// The clipboard and the primary selection under Xvfb, against xclip: edlite's
// copies read by another program (UTF-8, Latin-1, the targets), another
// program's texts pasted into edlite, a mouse selection offered as PRIMARY,
// texts long enough to go in pieces both ways, and an owner that never
// answers. In own windows and in the whole-desktop window.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ChildProcess.h"
#include "LiveTools.h"
#include "support/HeadlessRun.h"
#include "support/XServer.h"

// After GoogleTest, whose names Xlib's macros would replace.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

using Environment = std::vector<std::pair<std::string, std::string>>;

const std::string grusse =
    "Gr\xC3\xBC\xC3\x9F"
    "e";                                                                        // Grüße
const std::string privet = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82";  // Привет
const std::string euro = "\xE2\x82\xAC";

std::string WriteFile(const std::string& bytes) {
    const std::string path = TemporaryPath(".txt");
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// Waits until ready() holds; false after a minute.
template <typename Ready>
bool Within(Ready ready) {
    const auto deadline = Deadline(60);
    while (std::chrono::steady_clock::now() < deadline) {
        if (ready()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return ready();
}

// Numbered lines of UTF-8, about bytes long: more than one piece of a
// selection transfer.
std::string LongText(std::size_t bytes, const char* what) {
    std::string text;
    for (int i = 0; text.size() < bytes; ++i) {
        text += std::to_string(i) + " " + what + " " + grusse + " " + privet + "\n";
    }
    return text;
}

class LiveClipboard : public ::testing::TestWithParam<const char*> {
  protected:
    // Xvfb alone: without a window manager own windows take the keyboard
    // themselves, and the whole-desktop window has it under the pointer.
    void SetUp() override {
#ifndef EDLITE_PROGRAM
        GTEST_SKIP() << "edlite is not built";
#endif
        if (!XServer::Installed()) {
            GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
        }
        for (const char* tool : {"xdotool", "xclip"}) {
            if (!ToolInstalled(tool)) {
                GTEST_SKIP() << tool << " is not installed";
            }
        }
        std::string why;
        ASSERT_TRUE(server.Start({}, &why)) << why;
        connection = std::make_unique<Connection>(server.Name());
    }

    // edlite on the file in the display mode of the test, until its window
    // shows; the pointer goes over it.
    void Edlite(const std::vector<std::string>& words) {
#ifdef EDLITE_PROGRAM
        ASSERT_TRUE(live.Start(EDLITE_PROGRAM, words,
                               {{"CORVEX_DISPLAY", std::string(GetParam()) + ":" + server.Name()},
                                {"CORVEX_SCALE", "1"}}));
        window = connection->WindowOf(live.Pid());
        ASSERT_NE(window, 0u) << live.Errors();
        // The text's first line in the window: the editor's corner, and in
        // the whole desktop the frame and caption before it.
        desktop = std::string(GetParam()) == "x11-desktop";
        Tool({"xdotool", "mousemove", "--window", std::to_string(window), "300", "200"});
#endif
    }

    void Tool(const std::vector<std::string>& words) {
        ChildProcess tool;
        ASSERT_TRUE(tool.Start("/usr/bin/env", words, {{"DISPLAY", server.Name()}}));
        ASSERT_EQ(tool.Wait(60), 0) << words[0] << ": " << tool.Errors();
    }

    void Keys(const std::vector<std::string>& keys) {
        std::vector<std::string> words = {"xdotool", "key", "--delay", "30"};
        words.insert(words.end(), keys.begin(), keys.end());
        Tool(words);
    }

    // What xclip reads of the selection in the target.
    std::string Read(const char* selection, const char* target = "UTF8_STRING") {
        ChildProcess xclip;
        EXPECT_TRUE(xclip.Start("/usr/bin/env",
                                {"xclip", "-selection", selection, "-t", target, "-o"},
                                {{"DISPLAY", server.Name()}}));
        EXPECT_EQ(xclip.Wait(60), 0) << xclip.Errors();
        return xclip.Output();
    }

    // xclip takes the selection with the text (and stays to serve it).
    void Give(const char* selection, const std::string& text) {
        const std::string path = WriteFile(text);
        const ::Window before = Owner(selection);
        Tool({"sh", "-c", "xclip -selection " + std::string(selection) + " -i < " + path});
        EXPECT_TRUE(Within([&] { return Owner(selection) != before; }));
        std::remove(path.c_str());
    }

    ::Window Owner(const char* selection) {
        return XGetSelectionOwner(
            connection->display,
            XInternAtom(connection->display,
                        std::string(selection) == "primary" ? "PRIMARY" : "CLIPBOARD", False));
    }

    // Saves, then waits until the file holds expected.
    void SavedAs(const std::string& path, const std::string& expected) {
        Keys({"ctrl+x", "ctrl+s"});
        EXPECT_TRUE(Within([&] { return testsupport::ReadHostFile(path) == expected; }))
            << "the file holds " << testsupport::ReadHostFile(path).size() << " bytes, not "
            << expected.size() << "\n"
            << live.Errors();
    }

    void TearDown() override {
        if (live.Pid() > 0 && live.Running()) {
            Keys({"ctrl+x", "ctrl+c", "Return", "ctrl+x", "ctrl+c", "Return"});
            EXPECT_EQ(live.Wait(60), 0) << live.Errors();
        }
    }

    XServer server;
    std::unique_ptr<Connection> connection;
    ChildProcess live;
    ::Window window = 0;
    bool desktop = false;
};

TEST_P(LiveClipboard, CopiesReachOtherProgramsAndTheirsPasteHere) {
    const std::string text = grusse + ", " + privet + " " + euro + "\nzweite Zeile\n";
    const std::string path = WriteFile(text);
    Edlite({path});
    const ::Window none = Owner("clipboard");
    // All of it, copied with Esc w.
    Keys({"shift+ctrl+End", "Escape", "w"});
    ASSERT_TRUE(Within([&] { return Owner("clipboard") != none; })) << live.Errors();
    EXPECT_EQ(Read("clipboard"), text);
    // Latin-1 for a program that asks for STRING: what it lacks is '?'.
    EXPECT_EQ(Read("clipboard", "STRING"),
              "Gr\xFC\xDF"
              "e, ?????? ?\nzweite Zeile\n");
    const std::string targets = Read("clipboard", "TARGETS");
    EXPECT_NE(targets.find("UTF8_STRING"), std::string::npos) << targets;
    EXPECT_NE(targets.find("STRING"), std::string::npos) << targets;

    // Another program's texts: the clipboard at the end, then the primary
    // selection after it.
    Give("clipboard", "\xC3\x84rger \xC3\xB1 \xE6\x97\xA5\xE6\x9C\xAC\n");
    Give("primary", privet);
    Keys({"ctrl+End", "ctrl+y", "shift+Insert"});
    SavedAs(path, text + "\xC3\x84rger \xC3\xB1 \xE6\x97\xA5\xE6\x9C\xAC\n" + privet);

    // A double click on the second line's first word offers it as PRIMARY;
    // the window's text starts 5 pixels in and 3 down (in the whole desktop
    // after the frame of 4 and the caption of 20), a line 16 pixels high.
    const int x = (desktop ? 4 : 0) + 20, y = (desktop ? 24 : 0) + 3 + 16 + 8;
    Tool({"xdotool", "mousemove", "--window", std::to_string(window), std::to_string(x),
          std::to_string(y), "click", "--repeat", "2", "--delay", "80", "1"});
    EXPECT_TRUE(Within([&] { return Read("primary") == "zweite"; })) << Read("primary");
    std::remove(path.c_str());
}

TEST_P(LiveClipboard, LongTextsGoInPiecesBothWays) {
    const std::string out = LongText(1200 * 1000, "out");
    const std::string path = WriteFile(out);
    Edlite({path});
    const ::Window none = Owner("clipboard");
    Keys({"shift+ctrl+End", "ctrl+Insert"});
    ASSERT_TRUE(Within([&] { return Owner("clipboard") != none; })) << live.Errors();
    const std::string read = Read("clipboard");
    EXPECT_EQ(read.size(), out.size());
    EXPECT_TRUE(read == out) << "the copy differs from the text";
    // The selection is still all of the text: the paste replaces it.
    const std::string in = LongText(2500 * 1000, "in");
    Give("clipboard", in);
    Keys({"ctrl+y"});
    SavedAs(path, in);
    std::remove(path.c_str());
}

// The copy stays on offer when the window it was made in closes: the
// selection belongs to the program, not to a window.
TEST_P(LiveClipboard, ACopyOutlivesItsWindow) {
    const std::string first = WriteFile("from the first window\n");
    const std::string second = WriteFile("second\n");
    Edlite({first, second});
    // The window last opened has the keyboard.
    const ::Window none = Owner("clipboard");
    Keys({"shift+End", "Escape", "w"});
    ASSERT_TRUE(Within([&] { return Owner("clipboard") != none; })) << live.Errors();
    const ::Window owner = Owner("clipboard");
    Keys({"ctrl+x", "k", "Return"});
    EXPECT_TRUE(Within([&] { return connection->WindowsOf(live.Pid(), 1).size() == 1; }));
    EXPECT_EQ(Owner("clipboard"), owner);
    EXPECT_EQ(Read("clipboard"), "second");
    std::remove(first.c_str());
    std::remove(second.c_str());
}

// The test's own connection takes the clipboard and never answers: the
// paste gives up after its bound, says so, and the editor goes on.
TEST_P(LiveClipboard, AnOwnerThatNeverAnswersPastesNothingAndFreezesNothing) {
    const std::string path = WriteFile("text\n");
    Edlite({path});
    ::Display* d = connection->display;
    ::Window silent = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(d, XInternAtom(d, "CLIPBOARD", False), silent, CurrentTime);
    XSync(d, False);
    Keys({"ctrl+y", "o", "k"});
    SavedAs(path, "oktext\n");
    EXPECT_NE(live.Errors().find("did not answer"), std::string::npos) << live.Errors();
    std::remove(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(Modes, LiveClipboard, ::testing::Values("x11", "x11-desktop"),
                         [](const ::testing::TestParamInfo<const char*>& mode) {
                             return std::string(mode.param) == "x11" ? "OwnWindows" : "Desktop";
                         });

}  // namespace
