// Nothing drawn outside the widget: screenshots before and after hard use of
// the browser (scrolling far past both ends, drags that leave the window) and
// of the editor (typing past its thousand characters, bytes 128 to 255) must
// agree everywhere outside that widget.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/HeadlessRun.h"
#include "support/Picture.h"

namespace {

using testsupport::Picture;

// The pixels where a and b differ outside the rectangle (inclusive screen
// coordinates), as "x,y" texts (the first few).
std::vector<std::string> DiffersOutside(const Picture& a, const Picture& b, int left, int top,
                                        int right, int bottom) {
    std::vector<std::string> out;
    for (int y = 0; y < a.height && out.size() < 5; ++y) {
        for (int x = 0; x < a.width && out.size() < 5; ++x) {
            if (x >= left && x <= right && y >= top && y <= bottom) {
                continue;
            }
            if (a.At(x, y) != b.At(x, y)) {
                out.push_back(std::to_string(x) + "," + std::to_string(y));
            }
        }
    }
    return out;
}

TEST(StringsScreen, NothingIsDrawnOutsideTheWidgetInUse) {
    const std::string dir = testsupport::FreshDirectory();
    std::string script = "move 150 150\nscreenshot " + dir + "/a.png\n";
    script += "type " + std::string(30, ' ') + "\nkey G\ntype " + std::string(30, 'b') +
              "\ntype jjjjkkkkdduu<>nnpp\n";
    script += "press middle\nmove 150 0\nmove 150 470\nrelease middle\n";
    script += "move 150 150\npress right\nmove 150 470\nwait 50\nrelease right\n";
    script += "move 150 150\npress right\nmove 150 5\nwait 50\nrelease right\n";
    script += "move 150 150\npress left\nmove 150 0\nmove 150 470\nrelease left\n";
    // The Return that ends the browse loop is typed with the pointer back
    // over the browser.
    script += "move 150 150\nkey Return\nscreenshot " + dir + "/b.png\n";
    script += "move 150 110\ntype " + std::string(1100, 'w') + "\xC3\xA9\xC3\xBF\n";
    script += "key ctrl+a\npress right\nmove 0 110\nwait 50\nrelease right\n";
    script += "press middle\nmove 630 110\nrelease middle\n";
    script += "press left\nmove 0 110\nmove 630 110\nrelease left\n";
    script += "move 150 110\nkey Return\nscreenshot " + dir + "/c.png\nkey Escape\n";
    testsupport::HeadlessOptions options;
    options.arguments = {"-geometry", "=200x120+100+100", "count", "100"};
    options.script = script;
    options.screen = "640x480";
    const testsupport::HeadlessRun run = testsupport::RunHeadless(STRINGS_PROGRAM, options);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const Picture a = testsupport::ReadPicture(dir + "/a.png");
    const Picture b = testsupport::ReadPicture(dir + "/b.png");
    const Picture c = testsupport::ReadPicture(dir + "/c.png");
    ASSERT_EQ(a.width, 640);
    ASSERT_EQ(b.width, 640);
    ASSERT_EQ(c.width, 640);
    // The browser: x 100..299, y 120..219 on the screen; the editor above it.
    EXPECT_EQ(DiffersOutside(a, b, 100, 120, 299, 219), std::vector<std::string>{});
    EXPECT_NE(a.pixels, b.pixels) << "the browser's lines moved";
    EXPECT_EQ(DiffersOutside(b, c, 100, 100, 299, 119), std::vector<std::string>{});
    EXPECT_NE(b.pixels, c.pixels) << "the editor's text changed";
}

}  // namespace
