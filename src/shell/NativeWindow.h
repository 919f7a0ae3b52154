// Native windows: every mapped widget's window, a child window inside its
// container's or, on the Desktop, a top-level window framed by its kind; its
// creation, placement, showing, hiding and stacking, with the widget's
// recorded geometry kept in step.
#ifndef CORVEX_SHELL_NATIVEWINDOW_H
#define CORVEX_SHELL_NATIVEWINDOW_H

#include <cstdint>

class Container;
class Desktop;
class Widget;

// Positions given here are toolkit coordinates (origin at the container's
// bottom-left corner, y up) unless said otherwise; the platform calls take
// window coordinates (top-left, y down), converted with the container's ymax.
// A null widget or container is ignored; a container without a window yet
// gets no child window made in it.

// A width or height of 0 becomes two inches of the screen; others stay.
void DefaultSize(std::int16_t& width, std::int16_t& height);

// Holds a top-level window's client size to the screen's, before anything
// is made for it, so that a size asked for by an option cannot cost
// gigabytes or wrap the frame's arithmetic; a side cut says so through the
// diagnostic hook. Sides of 0 or less stay (DefaultSize decides them).
void FitToScreen(std::int16_t& width, std::int16_t& height);

// Creates the widget's window, or moves it when it has one, with its
// top-left corner at (x, y) in the container's window coordinates and a
// client area of width x height. In an ordinary container the widget becomes
// a child window (kind NotTopLevel); on the Desktop a kind of NotTopLevel
// becomes Grouped, and framed kinds get their frame and caption added. A new
// window is unmapped and mapped to the widget in the window map; the
// widget's active filter becomes its input filter unless it has one.
void CreateOrMoveWindow(Container* container, Widget* widget, std::int16_t x, std::int16_t y,
                        std::int16_t width, std::int16_t height);

// Gives widget the inclusive rectangle in the container's coordinates (a
// side of 0 taken as two inches) and, when show is set, shows it; an iconic
// widget shows its icon widget instead, inserted on the Desktop the first
// time.
void PlaceWindow(Container* container, Widget* widget, std::int16_t left, std::int16_t bottom,
                 std::int16_t right, std::int16_t top, std::int16_t show);

// Puts a top-level widget at the screen's top-left corner, shown and raised
// unless it is an Icon.
void PlaceAtOrigin(Desktop* desktop, Widget* widget, std::int16_t width, std::int16_t height);

// Shows the widget's window (raising it when raise is set) and marks the
// surface mapped.
void MapWindow(Widget* widget, std::int16_t raise);
// Hides it and marks the surface unmapped.
void UnmapWindow(Widget* widget);

// The platform side of Container's Move, Raise and Lower; each calls the
// container's matching hook.
void MoveWindowOf(Container* container, Widget* child, std::int16_t x, std::int16_t y,
                  std::int16_t alignment);
void RaiseWindowOf(Container* container, Widget* child);
// The window goes below its siblings.
void LowerWindowOf(Container* container, Widget* child);

// The Desktop's ChildChanged: a mapped top-level window is resized to its
// widget's natural size, keeping its client origin; the size message that
// follows reaches the widget as a Resized. When the size is already right the
// widget's Resized is called at once.
void ResizeTopLevel(Widget* widget);

#endif
