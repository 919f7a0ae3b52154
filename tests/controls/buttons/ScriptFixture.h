// What the button, dialog and gallery tests share: a Desktop on the headless
// platform, a board that puts widgets at fixed places, and a script runner
// that speaks the headless display's script language with widget names in
// place of screen points, looked up as each line runs (a dialog's buttons
// have no place until it is shown).
#ifndef CORVEX_TESTS_CONTROLS_BUTTONS_SCRIPTFIXTURE_H
#define CORVEX_TESTS_CONTROLS_BUTTONS_SCRIPTFIXTURE_H

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/ChoiceState.h"
#include "core/Container.h"
#include "core/Desktop.h"
#include "display/HeadlessDisplay.h"

// Children at the bottom-left corners they were inserted at (InsertAt with
// BottomLeft), each with its natural size. It owns them.
class Board : public Container {
  public:
    Board(const char* name, std::int16_t width, std::int16_t height);
    ~Board() override;

    // Inserts child with its bottom-left corner at (x, y), in an area of its
    // natural size or, when given, of width x height.
    void Put(Widget* child, std::int16_t x, std::int16_t y, std::int16_t width = 0,
             std::int16_t height = 0);

    void ListChildren(Widget** buffer, std::int16_t capacity, Widget**& list,
                      std::int16_t& count) override;
    void Resized() override;
    void PlaceChild(Widget* child, std::int16_t placed, std::int16_t& x, std::int16_t& y) override;
    void DetachChild(Widget* child) override;

  private:
    struct Spot {
        Widget* widget;
        std::int16_t x;
        std::int16_t y;
        std::int16_t width;  // 0: the natural width
        std::int16_t height;
    };
    void PlaceOne(const Spot& spot);
    std::vector<Spot> spots;
    std::int16_t nextWidth = 0;  // the area of the child being inserted
    std::int16_t nextHeight = 0;
};

// The headless display running script lines handed over one at a time, so
// that "@name" in a line becomes the screen point at the centre of the widget
// of that instance name as the line comes to run (a dialog's buttons have
// no place until it is shown); "@name+dx+dy" (or with minus signs) is a point
// that far from its bottom-left pixel, y up, and "@out" a point on the bare
// Desktop. Everything else is the headless display's own: one command (or
// one step of it) per wait, and code 3 when the lines run out while the
// program still waits.
class ScriptDisplay : public platform::HeadlessDisplay {
  public:
    using Resolver = std::function<bool(const std::string& token, int& x, int& y)>;
    ScriptDisplay(const std::string& script, Resolver resolver);

    const char* Name() const override { return "buttons-script"; }
    // Every line has run.
    bool Finished() const { return next >= lines.size() && Idle(); }

  private:
    // The commands of the next line that has any, its @tokens resolved.
    bool NextLine(std::vector<platform::ScriptCommand>& more);

    std::vector<std::string> lines;
    std::size_t next = 0;
    Resolver resolve;
};

// Each test: a fresh Desktop, the log emptied, and a quit button the scripts
// end with.
class ScriptTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Puts board on the Desktop, lets it draw and empties the log.
    void Show(Board* board);
    // Runs the script, dispatching events as a program's loop does, until
    // quit is clicked; the script should end with "click @quit".
    void Run(const std::string& script);
    // The widget of that instance name on any top-level window, or null.
    Widget* Find(const std::string& name);
    // The colour of a pixel of widget's window, in widget coordinates (y up).
    std::uint32_t PixelAt(Widget* widget, std::int16_t x, std::int16_t y);
    bool IsDark(Widget* widget, std::int16_t x, std::int16_t y);

    Desktop* desktop = nullptr;
    ChoiceState* quitState = nullptr;
    Widget* quit = nullptr;  // a push button named "quit", put on every board shown
};

// Everything the logging widgets record, in order.
std::vector<std::string>& TestLog();

#endif
