// What the string editor and browser tests share: the graphics defaults a
// widget needs to measure its text, without a window (nothing is drawn).
#ifndef CORVEX_TESTS_TEXT_STRINGS_STRINGSFIXTURE_H
#define CORVEX_TESTS_TEXT_STRINGS_STRINGSFIXTURE_H

#include <gtest/gtest.h>

#include "graphics/Color.h"
#include "graphics/DrawContext.h"
#include "graphics/Font.h"
#include "support/ToolkitFixture.h"

class StringsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { testsupport::MakeGraphicsDefaults(); }

    // Gives widget the default draw context, applies its properties and sets
    // its size, as configuration and placement would.
    template <class W>
    static void Configure(W& widget, std::int16_t width, std::int16_t height) {
        widget.drawContext = defaultDrawContext;
        defaultDrawContext->Reference();
        widget.ApplyProperties();
        widget.xmax = static_cast<std::int16_t>(width - 1);
        widget.ymax = static_cast<std::int16_t>(height - 1);
        widget.Resized();
    }

    static std::int16_t CharWidth(char c) {
        const char text[2] = {c, 0};
        return defaultDrawContext->GetFont()->Width(text);
    }
    static std::int16_t FontHeight() { return defaultDrawContext->GetFont()->Height(); }
};

#endif
