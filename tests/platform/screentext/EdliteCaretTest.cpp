// The screen text of a real editor while its caret travels: edlite on the
// headless display, the caret moved through lines and the prompt, and the
// `text` dump read back whole, as a person sees the window.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/HeadlessRun.h"

namespace {

// Twice: unsaved changes make the first quit ask.
const char* const quit = "key ctrl+x\nkey ctrl+c\nkey Return\nkey ctrl+x\nkey ctrl+c\nkey Return\n";

TEST(EdliteCaretText, EveryLineTheCaretVisitedStillReads) {
    struct Case {
        const char* what;
        const char* keys;    // script lines before the dump
        const char* lines;   // the window's lines in the dump, the prompt's row (with the
                             // caret's line and column at its end) last
        const char* leave;   // script lines after the dump, before quitting
        bool edits = false;  // the keys change the text: its caption gets the modified mark
    };
    const std::vector<Case> cases{
        {"the caret at the start", "", "one two three\nfour five\nsix\nL1 C1\n", ""},
        {"the caret moved along the first line and down into the second",
         "key ctrl+f\nkey ctrl+f\nkey ctrl+f\nkey ctrl+f\nkey ctrl+n\nkey ctrl+b\n",
         "one two three\nfour five\nsix\nL1 C14\n", ""},
        {"the caret at the end of a line and then of the text",
         "key ctrl+e\nkey ctrl+n\nkey ctrl+e\nkey ctrl+n\nkey ctrl+n\nkey ctrl+e\n",
         "one two three\nfour five\nsix\nL4 C1\n", ""},
        {"characters typed in the middle of a line",
         "key ctrl+n\nkey ctrl+f\ntype XY\nkey ctrl+b\n",
         "one two three\nfXYour five\nsix\nL2 C3\n", "", true},
        {"a line deleted back into the one above", "key ctrl+n\nkey ctrl+n\nkey BackSpace\n",
         "one two three\nfour fivesix\nL2 C10\n", "", true},
        {"a command typed at the prompt with its caret moved back",
         "key Escape\nkey x\ntype forward-line\nkey ctrl+b\nkey ctrl+b\nkey ctrl+b\n",
         "one two three\nfour five\nsix\nforward-line L1 C1\n", "key Escape\n"},
        {"the prompt left and the caret back in the text",
         "key Escape\nkey x\ntype forward-line\nkey Return\nkey ctrl+f\n",
         "one two three\nfour five\nsix\nL1 C2\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = testsupport::FreshDirectory();
        const std::string path = folder + "/small.txt";
        std::ofstream(path, std::ios::binary) << "one two three\nfour five\nsix\n";
        testsupport::HeadlessOptions options;
        options.arguments = {path};
        // The pointer goes off the window first, so keys reach the editor.
        options.script = "move 1020 760\n" + std::string(c.keys) + "text -\n" + c.leave + quit;
        const testsupport::HeadlessRun run = testsupport::RunHeadless(EDLITE_PROGRAM, options);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, "== " + std::string(c.edits ? "*" : "") + path + "\n" + c.lines + "\n");
    }
}

}  // namespace
