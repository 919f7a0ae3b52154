// Adjuster: a small glyph button that changes a scrollable widget's view by a
// fixed step each time it acts, once for a click and again and again while
// the pointer button is held on it; the base of the zoomers and movers.
#ifndef CORVEX_CONTROLS_ADJUSTER_H
#define CORVEX_CONTROLS_ADJUSTER_H

#include <cstdint>

#include "core/Widget.h"

class Bitmap;
class ViewExtent;

// Like a scroller, an adjuster never changes the widget's ViewExtent itself:
// it sends a modified copy to the widget's AdjustView.
class Adjuster : public Widget {
  public:
    // The three glyphs shared by every adjuster of one class, made by the
    // class's first construction and kept for the rest of the run.
    struct Glyphs {
        Bitmap* plain = nullptr;
        Bitmap* pressed = nullptr;
        Bitmap* mask = nullptr;
    };
    // A class's glyphs as rows, top row first, each a number whose low byte
    // is the row's first byte (bit 0 is the leftmost pixel).
    struct GlyphRows {
        const std::uint32_t* plain;
        const std::uint32_t* pressed;
        const std::uint32_t* mask;
        std::int16_t width;
        std::int16_t height;
    };

    // delay: the wait before a held press repeats, in tenths of a second; 0
    // repeats at once, a negative delay never repeats. A null scrolled widget
    // (or one without a ViewExtent) is never asked for anything.
    Adjuster(Widget* scrolled, std::int16_t repeatDelay);
    Adjuster(const char* instanceName, Widget* scrolled, std::int16_t repeatDelay);
    Adjuster(Widget* scrolled, std::int16_t repeatDelay, DrawContext* context);
    // Releases the work view; the shared glyphs stay.
    ~Adjuster() override;

    // A private copy of the draw context; the natural size of the mask.
    void ApplyProperties() override;
    // Only the stretch and shrink are taken over: the size stays the glyph's.
    void SetNaturalSize(const SizeSpec& sizeSpec) override;
    // Redraws with the pressed glyph while on, when the flag changes.
    void SetHighlight(std::int16_t on) override;
    // A press runs the click loop (or, with a delay of 0, the repeat loop)
    // until the pointer button is let go.
    void HandleEvent(Event& event) override;
    // The glyph centred, through its mask; the rest is left as it is.
    void RedrawArea(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) override;
    // Slot 15: one step, caused by event. Nothing here.
    virtual void AdjustStep(const Event& event);

    Widget* scrolledWidget;  // not owned
    Bitmap* plainGlyph = nullptr;
    Bitmap* pressedGlyph = nullptr;  // drawn while highlighted
    Bitmap* mask = nullptr;          // the glyph's outline and natural size
    std::int16_t delay;              // tenths of a second; negative: no repeat
    ViewExtent* workView;            // owned scratch copy for the requests
    std::int16_t highlighted = 0;

  protected:
    // Makes shared from rows the first time, then uses it.
    void TakeGlyphs(Glyphs& shared, const GlyphRows& rows);
    // FillAmount of stretch along one axis, no other stretch or shrink.
    void StretchAlong(bool horizontal);
    // The work view holding the scrolled widget's values; null when there is
    // no widget or extent to ask.
    ViewExtent* LoadWorkView();

  private:
    void Initialise(Widget* scrolled, std::int16_t repeatDelay);
    // Starts the wait before repetition from now (delay >= 0); otherwise, and
    // while the pointer is outside, a slower watch that only looks at the
    // buttons, since a release may go to a window that does not want it.
    void ArmTimer(bool repeat);
    void DisarmTimer();
    void ClickLoop();
    void RepeatLoop();
    // Whether the pointer buttons are all up, asked of the platform, with no
    // release waiting to be read.
    bool LetGo();
};

#endif
