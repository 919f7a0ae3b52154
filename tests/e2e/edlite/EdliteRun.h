// Running edlite on the headless display for the end-to-end tests, with the
// files it is to open, and reading back what its screen showed.
#ifndef CORVEX_TESTS_E2E_EDLITE_EDLITERUN_H
#define CORVEX_TESTS_E2E_EDLITE_EDLITERUN_H

#include <string>
#include <vector>

#include "support/HeadlessRun.h"
#include "support/Picture.h"

namespace edlitetest {

// Script lines that leave every line of the window showing path readable
// in the screen text, and then dump it. The caret's picture hides the text
// run it stands on, and moving it redraws only the characters beside it; so
// the caret goes to the end of the text (the empty last line of a text that
// ends with a newline), the window is closed and visited again from the
// window below it, which draws it whole. The window must have the focus and
// another window must be open. A window whose text was edited asks before
// it closes: edited closes it twice.
std::string ShowAll(const std::string& path, bool edited = false);
// Ends the program: control-X control-C and return on the preset "quit",
// twice, since unsaved changes make the first one ask (the second is not
// read when the first ends the program).
extern const char* const quit;

// One window of a screen text dump: its title and its lines of text, the
// editor's lines first and the prompt's last. The caret's line and column
// ("L12 C5") end the prompt's row on the screen; they are taken out of the
// lines into position (and a row that held nothing else goes), so the last
// line is what the prompt says.
struct Window {
    std::string title;
    std::vector<std::string> lines;
    std::string position;
};
using Screen = std::vector<Window>;  // from the top of the stacking down

// One top-level window of a window dump.
struct Frame {
    std::string title;
    int left = 0, top = 0, right = 0, bottom = 0;  // the frame on the screen
    int clientTop = 0, clientRight = 0;            // its client area's edges
    int z = 0;                                     // 0 on top
};

struct Outcome {
    testsupport::HeadlessRun run;
    std::vector<Screen> screens;             // one per "text -" of the script, in order
    std::vector<std::vector<Frame>> frames;  // one per "windows -"
};

// A fresh folder for a test's files; Path names a file in it.
class Folder {
  public:
    Folder();
    // Writes content (bytes as they are) to the file name in the folder and
    // returns its path.
    std::string Write(const std::string& name, const std::string& content) const;
    std::string Path(const std::string& name) const { return directory + "/" + name; }

  private:
    std::string directory;
};

// Runs edlite with the arguments and the script (the pointer is first moved
// off the windows, so keys go to the window with the focus).
Outcome Edlite(const std::vector<std::string>& arguments, const std::string& script,
               int timeoutSeconds = 60);

// The lines of the window with that title in screen (with or without the
// leading "*" of a modified text), or a line saying it is missing.
std::vector<std::string> LinesOf(const Screen& screen, const std::string& title);
// The frame with that title (or the modified mark and it), or one with an
// empty title.
Frame FrameOf(const std::vector<Frame>& frames, const std::string& title);
// The position field of the window with that title in screen, or a text
// saying it is missing.
std::string PositionOf(const Screen& screen, const std::string& title);
// What a run printed, for failure messages.
std::string Describe(const Outcome& run);

using testsupport::Picture;
using testsupport::ReadPicture;

// The first window sits at the screen's top-left corner: its editor's text
// starts 9 pixels in and 27 down, in lines of 16 pixels.
constexpr int textLeft = 9;
constexpr int textTop = 27;
constexpr int lineHeight = 16;
inline int LineY(int line) {
    return textTop + lineHeight * line + lineHeight / 2;
}
// Dark pixels in the first 60 pixels of a text line of the first window:
// an unselected line of four letters has a few dozen, a selected one (dark
// background) hundreds.
int DarkPixels(const Picture& picture, int line);

}  // namespace edlitetest

#endif
