// TitleFrame: a highlighting frame that shows a title widget above its
// child, with a rule between them, and highlights the title while the
// pointer is inside.
#ifndef CORVEX_LAYOUT_TITLEFRAME_H
#define CORVEX_LAYOUT_TITLEFRAME_H

#include <cstdint>

#include "layout/HighlightFrame.h"

class VBox;

// Any widget can be the title: it is highlighted through its SetHighlight.
// The frame owns the title (inside the box it builds, or alone until a child
// is inserted). A null title leaves just the rule above the child.
class TitleFrame : public HighlightFrame {
  public:
    TitleFrame(Widget* titleWidget, Widget* content, std::int16_t width);
    TitleFrame(const char* instanceName, Widget* titleWidget, Widget* content, std::int16_t width);
    // Deletes the title when no child ever took it in.
    ~TitleFrame() override;

    // Puts child under the title: the title leaves wherever it is, and a new
    // VBox of title, a one-pixel HBorder and child becomes what is inserted.
    Widget* EncloseChild(Widget* child) override;
    // Sets the title's highlight and has it draw itself again.
    void ShowHighlighted(std::int16_t on) override;

    Widget* title;

  private:
    VBox* titleBox = nullptr;  // the box last built round the title
};

#endif
