// A container of two widgets, one above the other, the width of the window:
// what the scripted test programs hold their widgets in.
#ifndef CORVEX_TESTS_SUPPORT_STACKEDPAIR_H
#define CORVEX_TESTS_SUPPORT_STACKEDPAIR_H

#include <cstdint>

#include "core/Container.h"
#include "core/SizeSpec.h"
#include "shell/NativeWindow.h"

namespace testsupport {

// Holds (and deletes) top over bottom: width wide, bottomHeight rows for
// bottom and topHeight above them for top.
class StackedPair : public Container {
  public:
    StackedPair(Widget* topWidget, Widget* bottomWidget, std::int16_t width, std::int16_t topHeight,
                std::int16_t bottomHeight)
        : top(topWidget),
          bottom(bottomWidget),
          across(width),
          topRows(topHeight),
          bottomRows(bottomHeight) {
        ApplyProperties();
    }
    ~StackedPair() override {
        delete top;
        delete bottom;
    }
    void ListChildren(Widget** buffer, std::int16_t, Widget**& list, std::int16_t& count) override {
        buffer[0] = top;
        buffer[1] = bottom;
        list = buffer;
        count = 2;
    }
    void ApplyProperties() override {
        SizeSpec sizeSpec;
        sizeSpec.SetRect(across, static_cast<std::int16_t>(topRows + bottomRows));
        *naturalSize = sizeSpec;
    }
    void Resized() override {
        PlaceWindow(this, top, 0, bottomRows, xmax, ymax, 1);
        PlaceWindow(this, bottom, 0, 0, xmax, static_cast<std::int16_t>(bottomRows - 1), 1);
    }

    Widget* top;
    Widget* bottom;
    std::int16_t across, topRows, bottomRows;
};

}  // namespace testsupport

#endif
