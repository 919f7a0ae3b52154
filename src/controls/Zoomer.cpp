// Zoomer: one zoom step about the view's centre.
#include "controls/Zoomer.h"

#include "controls/ViewExtent.h"
#include "graphics/Round.h"

// Turns one step into a request for a view whose size is divided by factor. AdjustStep rewrites
// the view fields of the extent LoadWorkView returns and passes it to the scrolled widget's
// AdjustView, which does the actual moving.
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

void Zoomer::AdjustStep(const Event& /*event*/) {
    ViewExtent* request = LoadWorkView();
    if (request == nullptr) {
        return;
    }
    // The centre is taken before the size changes. With viewX 100, viewWidth 200 and factor 2, cx
    // is 200, the new width 100 and the new viewX 150.
    const std::int64_t cx = request->viewX + request->viewWidth / 2;
    const std::int64_t cy = request->viewY + request->viewHeight / 2;
    // A factor of 0 gives an infinite size, which Round holds at 32767.
    request->viewWidth = Round(static_cast<double>(request->viewWidth) / factor);
    request->viewHeight = Round(static_cast<double>(request->viewHeight) / factor);
    request->viewX = cx - request->viewWidth / 2;
    request->viewY = cy - request->viewHeight / 2;
    scrolledWidget->AdjustView(*request);
}
