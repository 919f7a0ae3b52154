// The event reader driven by scripts: after a drag that ended with the
// button released outside every window of the program, or a click on the
// bare desktop, the frame keeps the activation and the focus, and a key typed
// with the pointer away from the window reaches the focus window, and so a
// browse loop that is running; and a list scrolled by one line still reads
// as all its lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/HeadlessRun.h"

namespace {

// The frame's client area is on the screen at x 100..299, y 100..219: the
// list takes y 100..199 (lines of 16 rows from the top), the plain child
// y 200..219. (600, 500) is bare desktop.
const std::vector<std::string> window = {"-geometry", "=200x120+100+100"};

struct Case {
    const char* what;
    const char* script;
    std::vector<std::string> lines;  // printed in this order, with others between
};

TEST(ReaderScript, KeysTypedAwayFromTheWindowReachTheFocusWindow) {
    const std::string focused = "frame key f focus frame active frame";
    const std::string lastPage = "== frame\nitem 14\nitem 15\nitem 16\nitem 17\nitem 18\nitem 19\n";
    const std::vector<Case> cases{
        {"a drag from the list released on the bare desktop beside the window",
         "move 150 140\npress\nmove 250 140\nmove 600 140\nrelease\n"
         "type G\ntext -\nkey Escape\ntype f\n",
         {lastPage, "list done 27", focused}},
        {"a drag that went below the window, released far from it",
         "move 150 140\npress\nmove 150 300\nmove 600 500\nrelease\nwait 100\n"
         "type G\ntext -\nkey Escape\ntype f\n",
         {lastPage, "list done 27", focused}},
        {"a drag released beside the window, then back in and out again",
         "move 150 140\npress\nmove 350 140\nrelease\nmove 150 140\nmove 600 140\n"
         "type G\ntext -\nkey Escape\ntype f\n",
         {lastPage, "list done 27", focused}},
        {"a click on the bare desktop while the list is browsed",
         "click 150 140\nclick 600 500\ntype G\ntext -\nkey Escape\ntype f\n",
         {lastPage, "list done 27", focused}},
        {"a click on the bare desktop with no loop running",
         "click 600 500\ntype f\nclick 600 500 right\ntype f\n",
         {focused, focused}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::HeadlessOptions options;
        options.arguments = window;
        options.script = std::string(c.script) + "move 600 500\ntype q\n";
        const testsupport::HeadlessRun r = testsupport::RunHeadless(READER_PROGRAM, options);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        // The text dump spans several lines of the output: look in the whole.
        std::size_t at = 0;
        for (const std::string& want : c.lines) {
            const std::size_t found = r.out.find(want, at);
            ASSERT_NE(found, std::string::npos) << "missing, in order: " << want << "\n" << r.out;
            at = found + want.size();
        }
    }
}

TEST(ReaderScript, AListScrolledByOneLineStillShowsEveryLine) {
    testsupport::HeadlessOptions options;
    options.arguments = window;
    options.script =
        "click 150 104\ntype j\ntext -\ntype j\ntext -\ntype k\ntext -\n"
        "key Escape\nmove 600 500\ntype q\n";
    const testsupport::HeadlessRun r = testsupport::RunHeadless(READER_PROGRAM, options);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("== frame\nitem 1\nitem 2\nitem 3\nitem 4\nitem 5\nitem 6\n\n"
                         "== frame\nitem 2\nitem 3\nitem 4\nitem 5\nitem 6\nitem 7\n\n"
                         "== frame\nitem 1\nitem 2\nitem 3\nitem 4\nitem 5\nitem 6\n\n"),
              std::string::npos)
        << r.out;
}

}  // namespace
