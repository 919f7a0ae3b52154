// Zoomer: one zoom step about the view's centre.
#include "controls/Zoomer.h"

#include "controls/ViewExtent.h"
#include "graphics/Round.h"

Zoomer::Zoomer(Widget* scrolled, float zoomFactor) : Adjuster(scrolled, -1), factor(zoomFactor) {
    SetClassName("Zoomer");
}

Zoomer::Zoomer(const char* instanceName, Widget* scrolled, float zoomFactor)
    : Adjuster(instanceName, scrolled, -1), factor(zoomFactor) {
    SetClassName("Zoomer");
}

Zoomer::Zoomer(Widget* scrolled, float zoomFactor, DrawContext* context)
    : Adjuster(scrolled, -1, context), factor(zoomFactor) {
    SetClassName("Zoomer");
}

// Works on the request from LoadWorkView, never on the widget's own extent. Without one, the click
// does nothing.
void Zoomer::AdjustStep(const Event& /*event*/) {
    ViewExtent* request = LoadWorkView();
    if (request == nullptr) {
        return;
    }
    // The centre is taken before the size fields are overwritten. With viewX 100, viewWidth 200
    // and factor 2, cx is 200, the new width 100 and the new viewX 150.
    const auto cx = static_cast<std::int16_t>(request->viewX + request->viewWidth / 2);
    const auto cy = static_cast<std::int16_t>(request->viewY + request->viewHeight / 2);
    // A factor of 0 gives an infinite size, which Round holds at 32767.
    request->viewWidth = Round(request->viewWidth / factor);
    request->viewHeight = Round(request->viewHeight / factor);
    // Halves the new width with the same truncation as above, so a factor of 1 leaves even an
    // odd-sized view where it was.
    request->viewX = static_cast<std::int16_t>(cx - request->viewWidth / 2);
    request->viewY = static_cast<std::int16_t>(cy - request->viewHeight / 2);
    scrolledWidget->AdjustView(*request);
}
