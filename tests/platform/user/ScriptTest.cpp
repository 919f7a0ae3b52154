// The headless display driven by scripts: the probe program's message order,
// the default run, the exit codes, bad scripts, the dumps, and screenshots
// that repeat byte for byte.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct ProbeRun {
    // Stays -1 when the command did not exit normally, a value no exit code can have.
    int code = -1;
    std::string out;
    std::string err;
};

// Each test has a directory of its own: the tests of this file may run at
// the same time.
std::string Directory() {
    // There is a current test only while one runs, so this must not be called from static
    // initialisation. The directory is kept between runs, and tests that check for a new file
    // remove the old one first.
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string d = std::string(CORVEX_BINARY_DIR) + "/user-script-test/" + info->name();
    (void)std::system(("mkdir -p '" + d + "'").c_str());
    return d;
}

std::string ReadFile(const std::string& path) {
    // A file that cannot be opened reads as an empty string, so comparing two missing files would
    // find them equal.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool Exists(const std::string& path) {
    return std::ifstream(path).good();
}

// Runs the probe with a script (empty: none) in the test directory.
ProbeRun Probe(const std::string& mode, const std::string& script,
               const std::string& extraEnv = "") {
    // The probe runs in the test's directory, so relative names in a script, such as one.png, land
    // there. Its output goes to files that are read back after it ends.
    std::string dir = Directory();
    std::string env = "CORVEX_DISPLAY=headless CORVEX_SCREEN=640x480 " + extraEnv + " ";
    if (!script.empty()) {
        // The stream is a temporary: it is closed at the end of this statement, so the script is
        // complete on disk before the probe starts.
        std::ofstream(dir + "/script.txt") << script;
        env += "CORVEX_SCRIPT='" + dir + "/script.txt' ";
    } else {
        // Set to nothing rather than left out, so a value in the environment of the test run does
        // not reach the probe.
        env += "CORVEX_SCRIPT= ";
    }
    // A probe that never waits would hang the suite; 60 seconds is far more
    // than any of these runs takes, and timeout's own code 124 shows it.
    std::string cmd = "cd '" + dir + "' && " + env + "timeout 60 '" + USER_PROBE + "' " + mode +
                      " >'" + dir + "/out.txt' 2>'" + dir + "/err.txt'";
    ProbeRun r;
    int status = std::system(cmd.c_str());
    // The shell passes on the status of timeout, which passes on the probe's own code when the
    // probe ends in time.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadFile(dir + "/out.txt");
    r.err = ReadFile(dir + "/err.txt");
    return r;
}

std::vector<std::string> ReadLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string l;
    while (std::getline(in, l)) {
        // True only when the line begins with the word; "sent" lines and the probe's own markers
        // are dropped.
        if (l.rfind("read ", 0) == 0) {
            lines.push_back(l);
        }
    }
    return lines;
}

TEST(HeadlessScript, ProbeSeesPostedThenInputThenPaintThenTimer) {
    ProbeRun r = Probe("order", "move 100 100\nmove 110 105\nmove 120 110\n");
    ASSERT_EQ(r.code, 0) << r.err;
    std::string moved = r.out.substr(r.out.find("MoveWindow\n"));
    // Only what was logged between the two markers is left, which shows that both messages were
    // sent before MoveWindow returned.
    moved = moved.substr(0, moved.find("MoveWindow done"));
    EXPECT_EQ(moved, "MoveWindow\nsent WM_MOVE child 0 20,20\nsent WM_SIZE child 0 120,60\n");
    // The pointer's point can be worked out: the main window is at 40,40, its client area 4 right
    // and 24 down at 44,64, and the child at 20,20 in it, so at 64,84 on the screen. The last
    // move, to 120,110, is then 56,26 in the child.
    std::vector<std::string> read = ReadLines(r.out);
    ASSERT_GE(read.size(), 4u) << r.out;
    EXPECT_EQ(read[0], "read WM_USER main 7 0,0");
    // The three moves arrive as one, at the last point, in the client
    // coordinates of the child under it.
    EXPECT_EQ(read[1], "read WM_MOUSEMOVE child 0 56,26");
    // Thirteen characters are just "read WM_PAINT": which window paints first is left open.
    EXPECT_EQ(read[2].substr(0, 13), "read WM_PAINT");
    // The timer comes last because the probe returns as soon as it reads one.
    EXPECT_EQ(read.back(), "read WM_TIMER main 1 0,0");
}

TEST(HeadlessScript, WithoutAScriptTheFirstWaitWritesTheScreen) {
    std::remove((Directory() + "/corvex-screen.png").c_str());
    ProbeRun r = Probe("show", "");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("corvex-screen.png"), std::string::npos) << r.err;
    EXPECT_TRUE(Exists(Directory() + "/corvex-screen.png"));
}

TEST(HeadlessScript, EndingWhileTheProgramRunsIsItsOwnFailure) {
    ProbeRun r = Probe("show", "move 10 10\n");
    // The script runs out while the probe still waits for input, which gives code 3. A typed q
    // makes the probe return 0 by itself.
    EXPECT_EQ(r.code, 3);
    EXPECT_NE(r.err.find("script ended"), std::string::npos) << r.err;
    ProbeRun quit = Probe("show", "type q\n");
    EXPECT_EQ(quit.code, 0) << quit.err;
}

TEST(HeadlessScript, BadScriptsNameTheLineAndWriteNothing) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"# fine\njump 1 2\n", "line 3: unknown command 'jump'"},
        {"move 10 x\n", "line 2: '10 x' is not a point"},
        {"move 10\n", "line 2: 'move' takes 2 words"},
        {"\n\nclick 640 10\n", "line 4: (640, 10) is off the screen"},
        {"move -1 0\n", "off the screen"},
        {"wait soon\n", "not a number of milliseconds"},
        {"press thumb\n", "not a button"},
        {"key ctrl+nothing\n", "is not a key"},
        {"type a\\q\n", "unknown escape"},
        {"set-clipboard a\\q\n", "line 2: unknown escape"},
        {"clipboard\n", "line 2: 'clipboard' takes 1 word"},
        {"primary a b\n", "'primary' takes 1 word"},
    };
    for (const Case& c : cases) {
        std::string script = std::string("screenshot early.png\n") + c.script;
        std::remove((Directory() + "/early.png").c_str());
        ProbeRun r = Probe("show", script);
        EXPECT_EQ(r.code, 2) << c.script;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.script << ": " << r.err;
        EXPECT_FALSE(Exists(Directory() + "/early.png")) << "nothing runs before the check";
    }
    ProbeRun r = Probe("show", "windows no-such-dir/w.json\n");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("line 1: cannot write 'no-such-dir/w.json'"), std::string::npos) << r.err;
    ProbeRun shot = Probe("show", "screenshot no-such-dir/s.png\n");
    EXPECT_EQ(shot.code, 2);
    EXPECT_NE(shot.err.find("line 1"), std::string::npos) << shot.err;
}

TEST(HeadlessScript, DumpsAndExpectReadTheScreen) {
    ProbeRun r = Probe("show", "windows -\ntext -\nexpect Hello probe\ntype q\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("{\"handle\": 1, \"parent\": 0, \"class\": \"#32769\""), std::string::npos)
        << r.out;
    // The window rectangle is 40 + 300 = 340 by 40 + 200 = 240. The client area lies inside a
    // frame of 4 and a caption of 20: 44, 64, 336, 236.
    EXPECT_NE(r.out.find("\"class\": \"ProbeMain\", \"title\": \"Probe\", \"window\": [40, 40, "
                         "340, 240], \"client\": [44, 64, 336, 236], \"visible\": true, \"z\": 0}"),
              std::string::npos)
        << r.out;
    // The child's text is higher up in the window than the line at 100, so it is read first.
    EXPECT_NE(r.out.find("\n== Probe\nchild\nHello probe\n\n"), std::string::npos) << r.out;
    ProbeRun miss = Probe("show", "expect Goodbye\n");
    EXPECT_EQ(miss.code, 4);
    EXPECT_NE(miss.err.find("line 1"), std::string::npos) << miss.err;
}

TEST(HeadlessScript, TheSameScriptGivesTheSameScreenshot) {
    const std::string script =
        "screenshot one.png\ndrag 100 50 200 120\nclick 60 60\ntype hi\nwait 500\n"
        "screenshot two.png\ntype q\n";
    ASSERT_EQ(Probe("show", script).code, 0);
    // Read before the second run, which writes files of the same names.
    std::string first = ReadFile(Directory() + "/one.png") + ReadFile(Directory() + "/two.png");
    ASSERT_EQ(Probe("show", script).code, 0);
    std::string second = ReadFile(Directory() + "/one.png") + ReadFile(Directory() + "/two.png");
    // Without this, screenshots that were never written would compare equal as empty strings.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, second);
    EXPECT_NE(ReadFile(Directory() + "/one.png"), ReadFile(Directory() + "/two.png"))
        << "the drag moved the window";
}

}  // namespace
