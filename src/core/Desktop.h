// Desktop: the root container of every widget tree and the whole screen. It
// fills the property store from the command line, the defaults file and the
// program's defaults, opens the display and places each top-level widget by
// its kind and geometry.
#ifndef CORVEX_CORE_DESKTOP_H
#define CORVEX_CORE_DESKTOP_H

#include <cstdint>
#include <vector>

#include "core/Container.h"
#include "core/OptionEntry.h"
#include "wintypes.h"

class DisplayConnection;

// A program default: a property path and its value. A table ends with a row
// whose path is null.
struct DefaultEntry {
    const char* path;
    const char* value;
};

// Desktop coordinates are pixels with the origin at the bottom-left corner
// of the screen, y up; xmax and ymax are the screen's. A program makes one.
//
// Where the code lives: Desktop.cpp (construction, insertion), DesktopOptions.cpp
// (the option table and its parsing, the resource name), DesktopPlacement.cpp
// (placing top-level widgets).
class Desktop : public Container {
  public:
    // argc is lowered as the recognised options are taken out of argv, which
    // must have room for argc + 1 pointers; argv[0] may have its base name cut
    // in place. options and defaults may be null.
    Desktop(const char* className, std::int16_t& argc, char** argv);
    Desktop(const char* className, const OptionEntry* options, std::int16_t& argc, char** argv);
    Desktop(const char* className, const DefaultEntry* defaults, const OptionEntry* options,
            std::int16_t& argc, char** argv);
    // No command line: the defaults file only.
    explicit Desktop(const char* className);
    // Frees the display connection (and with it the window map), then the
    // Container part. Top-level widgets still on it should be gone first.
    ~Desktop() override;

    // Passes the flag to every top-level widget still on the screen.
    void SetHighlight(std::int16_t on) override;
    // Places a top-level widget: at (x, y) when placed and it has a size, else
    // at its geometry's position, else at the screen's top-left corner. The
    // first widget ever placed takes the Desktop's own "geometry",
    // "iconGeometry", "iconic" and "title".
    void PlaceChild(Widget* child, std::int16_t placed, std::int16_t& x, std::int16_t& y) override;
    // Resizes the child's window to its new natural size.
    void ChildChanged(Widget* child) override;
    void DetachChild(Widget* child) override;

    // Top-level insertion by kind; a floating widget goes to its geometry's
    // position, or else to the centre of the screen. The ...At forms put the widget's aligned
    // corner at (x, y) in Desktop coordinates. A widget inserted with plain
    // Insert and no kind of its own becomes Grouped.
    void InsertFloating(Widget* widget);
    void InsertDependent(Widget* widget, Widget* owner);
    void InsertDependentAt(Widget* widget, Widget* owner, std::int16_t x, std::int16_t y,
                           std::int16_t alignment);
    void InsertGrouped(Widget* widget, Widget* leader);
    void InsertGroupedAt(Widget* widget, Widget* leader, std::int16_t x, std::int16_t y,
                         std::int16_t alignment);
    void InsertMain(Widget* widget);
    void InsertMainAt(Widget* widget, std::int16_t x, std::int16_t y, std::int16_t alignment);
    void InsertIcon(Widget* widget);
    void InsertIconAt(Widget* widget, std::int16_t x, std::int16_t y, std::int16_t alignment);

    // The audible signal of a refused input: MessageBeep (the host's bell on a
    // live display, nothing headless).
    void RingBell(std::int16_t volume);

    // The program's resource name: the argument after the last "-name" that
    // has one; else the environment variable RESOURCE_NAME; else the base
    // name of argv[0] (after its last backslash, cut in place at the first
    // '.' from its second character on; the whole of argv[0] when it has no
    // backslash); else null.
    static const char* FindResourceName(std::int16_t argc, char** argv);
    // The defaults file: QKENVIRONMENT when set, else "%s\defaults.qk" with
    // HOME, else null.
    static const char* DefaultsFileName();
    // The widgets placed on the screen whose windows still exist, in the
    // order they were first placed.
    std::vector<Widget*> TopLevelWidgets();

    DisplayConnection* display = nullptr;

  private:
    void Construct(const char* className, const DefaultEntry* defaults, const OptionEntry* options,
                   std::int16_t* argc, char** argv);
    // Gives the first widget placed the Desktop's own window properties.
    void ApplyFirstPlacement(Widget* child);

    // The top-level windows placed, with the widget each was made for, so
    // that SetHighlight reaches only widgets whose window still exists.
    struct Placed {
        Widget* widget;
        HWND window;
    };
    std::vector<Placed> placed;
};

#endif
