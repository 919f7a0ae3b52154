// Adjusters: shared glyphs, their centred drawing, and the click and repeat
// loops with the repeat timer.
#include "controls/Adjuster.h"

#include <vector>

#include "controls/ReleaseWatch.h"
#include "controls/ViewExtent.h"
#include "core/Event.h"
#include "core/EventFilter.h"
#include "core/EventLoop.h"
#include "core/SizeSpec.h"
#include "graphics/Bitmap.h"
#include "graphics/DrawContext.h"
#include "shell/EventReader.h"

namespace {

// Each row number is cut into bytes, low byte first. A width of 11 gives (11 + 7) / 8 = 2 bytes a
// row, so the row 0x0401 is stored as 0x01, 0x04. Rows hold 32 bits, so the width must not pass
// 32: a fifth byte would need a shift by 32, which is undefined.
Bitmap* GlyphFromRows(const std::uint32_t* rows, std::int16_t width, std::int16_t height) {
    const int bytesPerRow = (width + 7) / 8;
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(bytesPerRow * height));
    for (int row = 0; row < height; ++row) {
        for (int i = 0; i < bytesPerRow; ++i) {
            bits[static_cast<std::size_t>(row * bytesPerRow + i)] =
                static_cast<std::uint8_t>(rows[row] >> (8 * i));
        }
    }
    auto* glyph = new Bitmap(bits.data(), width, height, 0, 0);
    glyph->Reference();  // kept for the rest of the run
    return glyph;
}

}  // namespace

Adjuster::Adjuster(Widget* scrolled, std::int16_t repeatDelay) : Widget() {
    Initialise(scrolled, repeatDelay);
}

Adjuster::Adjuster(const char* instanceName, Widget* scrolled, std::int16_t repeatDelay)
    : Widget(instanceName) {
    Initialise(scrolled, repeatDelay);
}

Adjuster::Adjuster(Widget* scrolled, std::int16_t repeatDelay, DrawContext* context)
    : Widget(nullptr, context) {
    Initialise(scrolled, repeatDelay);
}

void Adjuster::Initialise(Widget* scrolled, std::int16_t repeatDelay) {
    SetClassName("Adjuster");
    scrolledWidget = scrolled;
    delay = repeatDelay;
    workView = new ViewExtent();
    // The adjuster needs a filter of its own because ArmTimer and DisarmTimer keep changing it
    // during a press; the shared EnterLeaveFilter must not pick up those timeouts.
    if (EnterLeaveFilter != nullptr) {
        inputFilter = new EventFilter(*EnterLeaveFilter);
    } else {
        inputFilter = new EventFilter();
        inputFilter->Accept(Enter);
        inputFilter->Accept(Leave);
    }
    inputFilter->Accept(ButtonDown);
    inputFilter->Accept(ButtonUp);
}

Adjuster::~Adjuster() {
    Release(workView);
}

void Adjuster::TakeGlyphs(Glyphs& shared, const GlyphRows& rows) {
    // The mask is made last and stands for all three glyphs. Once it is set, rows is ignored and
    // later adjusters only copy the pointers.
    if (shared.mask == nullptr) {
        shared.plain = GlyphFromRows(rows.plain, rows.width, rows.height);
        shared.pressed = GlyphFromRows(rows.pressed, rows.width, rows.height);
        shared.mask = GlyphFromRows(rows.mask, rows.width, rows.height);
    }
    plainGlyph = shared.plain;
    pressedGlyph = shared.pressed;
    mask = shared.mask;
}

// The allowances run horizontal shrink and stretch, then vertical shrink and stretch, so
// FillAmount goes second or fourth.
void Adjuster::StretchAlong(bool horizontal) {
    if (horizontal) {
        naturalSize->SetAllowances(0, FillAmount, 0, 0);
    } else {
        naturalSize->SetAllowances(0, 0, 0, FillAmount);
    }
}

// Every call overwrites the same scratch object, so a caller must finish with one request before
// loading the next.
ViewExtent* Adjuster::LoadWorkView() {
    if (scrolledWidget == nullptr || scrolledWidget->viewExtent == nullptr) {
        return nullptr;
    }
    *workView = *scrolledWidget->viewExtent;
    return workView;
}

void Adjuster::ApplyProperties() {
    // The copy is taken before the old context is released, since that release may drop the last
    // reference to it.
    auto* own = drawContext != nullptr ? new DrawContext(*drawContext) : new DrawContext();
    own->Reference();
    Release(drawContext);
    drawContext = own;
    // Starting from the current size keeps the stretch set by StretchAlong. The base method is
    // called directly because this class's override would throw the new width and height away.
    SizeSpec sizeSpec = *naturalSize;
    if (mask != nullptr) {
        sizeSpec.width = mask->Width();
        sizeSpec.height = mask->Height();
    }
    Widget::SetNaturalSize(sizeSpec);
}

void Adjuster::SetNaturalSize(const SizeSpec& sizeSpec) {
    SizeSpec kept = *naturalSize;
    kept.SetAllowances(sizeSpec.hshrink, sizeSpec.hstretch, sizeSpec.vshrink, sizeSpec.vstretch);
    Widget::SetNaturalSize(kept);
}

void Adjuster::SetHighlight(std::int16_t on) {
    const std::int16_t flag = on != 0 ? 1 : 0;
    // Only a real change redraws, so the loops can set the flag on every Enter or Leave without
    // flicker.
    if (flag != highlighted) {
        highlighted = flag;
        DrawWhole();
    }
}

void Adjuster::RedrawArea(std::int16_t /*x1*/, std::int16_t /*y1*/, std::int16_t /*x2*/,
                          std::int16_t /*y2*/) {
    if (drawContext == nullptr || mask == nullptr) {
        return;
    }
    // Halved with the sign, so an adjuster smaller than its glyph shows the
    // glyph's middle rather than nothing.
    const auto x = static_cast<std::int16_t>((xmax - mask->Width() + 1) / 2);
    // ymax is the last row, hence the + 1. With ymax 19 and a mask 11 high, (19 - 11 + 1) / 2 = 4;
    // with ymax 6 the result is -2.
    const auto y = static_cast<std::int16_t>((ymax - mask->Height() + 1) / 2);
    drawContext->StencilBitmap(surface, x, y, highlighted != 0 ? pressedGlyph : plainGlyph, mask);
}

void Adjuster::AdjustStep(const Event& /*event*/) {}

void Adjuster::ArmTimer(bool repeat) {
    // A delay of 25 becomes 2 seconds and 500 milliseconds.
    if (repeat && delay >= 0) {
        // Tenths of a second, split so that no part overflows 16 bits.
        inputFilter->SetTimeout(static_cast<std::int16_t>(delay / 10),
                                static_cast<std::int16_t>(delay % 10 * 100));
    } else {
        inputFilter->SetTimeout(0, releaseWatch);
    }
    // The wait starts now, not at whatever input the reader saw last.
    EventLoop::ResetTimer();
}

void Adjuster::DisarmTimer() {
    inputFilter->Refuse(Timer);
}

bool Adjuster::LetGo() {
    return ButtonsLetGo(this);
}

void Adjuster::HandleEvent(Event& event) {
    if (event.kind != ButtonDown) {
        return;
    }
    // This must come before either loop: both take a step only while highlighted is set, and no
    // Enter need follow a press made inside.
    SetHighlight(1);
    ArmTimer(true);
    // A negative delay also goes to ClickLoop, where repeatArmed then stays false.
    if (delay != 0) {
        ClickLoop();
    } else {
        RepeatLoop();
    }
    SetHighlight(0);
    DisarmTimer();
}

void Adjuster::ClickLoop() {
    // Tells the two uses of the timer apart: true means a Timer event ends the wait before
    // repetition, false that it is only a look at the buttons.
    bool repeatArmed = delay >= 0;
    Event event;
    for (;;) {
        NextEvent(event);
        if (event.kind == ButtonUp) {
            // Whatever window the release went to: highlighted says whether
            // the pointer is still on the adjuster.
            if (highlighted != 0) {
                AdjustStep(event);
            }
            return;
        }
        if (event.target != this) {
            // A key or the like is a chance to see that the buttons were let
            // go where no window took the release.
            if (LetGo()) {
                return;
            }
            continue;
        }
        switch (event.kind) {
            case Enter:
                // Coming back starts the whole wait again: with a delay of 5, leaving after 0.4
                // seconds and returning still means another 0.5 seconds before repetition.
                repeatArmed = delay >= 0;
                ArmTimer(true);
                SetHighlight(1);
                break;
            case Leave:
                repeatArmed = false;
                ArmTimer(false);
                SetHighlight(0);
                break;
            case Timer:
                if (LetGo()) {
                    return;  // released where no window wanted it
                }
                if (repeatArmed) {
                    RepeatLoop();
                    // RepeatLoop comes back only once the press is over, so waiting here for
                    // another release would hang on to a finished press.
                    return;
                }
                EventLoop::ResetTimer();
                break;
            default:
                break;
        }
    }
}

void Adjuster::RepeatLoop() {
    Event current;
    // Filled once and not refreshed in the loop, so each repeated step is given the same event.
    PollPointer(this, current);
    current.target = this;
    Event event;
    for (;;) {
        // Waiting events are read before the next step, so a release or a Leave already queued
        // stops the stepping first.
        if (HasPendingEvent() != 0) {
            NextEvent(event);
            if (event.kind == ButtonUp) {
                return;
            }
            if (event.target == this && event.kind == Enter) {
                SetHighlight(1);
            } else if (event.target == this && event.kind == Leave) {
                // Leaving only pauses the steps; the loop goes on, and an Enter resumes them
                // without a new wait.
                SetHighlight(0);
            }
            continue;
        }
        if (LetGo()) {
            return;  // released where no window wanted it
        }
        if (highlighted != 0) {
            // Off and on again makes the glyph blink once for each step. Setting 1 alone would
            // draw nothing, as the flag is already 1.
            SetHighlight(0);
            SetHighlight(1);
            AdjustStep(current);
        }
    }
}
