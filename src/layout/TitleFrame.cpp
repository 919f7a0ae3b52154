// The title frame: the box it builds round the title and each child, and the
// title's highlight.
#include "layout/TitleFrame.h"

#include "core/Container.h"
#include "layout/HBorder.h"
#include "layout/VBox.h"

TitleFrame::TitleFrame(Widget* titleWidget, Widget* content, std::int16_t width)
    : HighlightFrame(nullptr, width), title(titleWidget) {
    SetClassName("TitleFrame");
    Insert(content);
}

TitleFrame::TitleFrame(const char* instanceName, Widget* titleWidget, Widget* content,
                       std::int16_t width)
    : HighlightFrame(instanceName, nullptr, width), title(titleWidget) {
    SetClassName("TitleFrame");
    Insert(content);
}

TitleFrame::~TitleFrame() {
    if (titleBox == nullptr) {
        delete title;
    }
    title = nullptr;
}

Widget* TitleFrame::EncloseChild(Widget* newChild) {
    if (newChild == nullptr || newChild == titleBox) {
        return newChild;
    }
    if (title != nullptr) {
        // A title in a box that was never attached has no parent yet, but
        // the old box, about to be deleted as the frame's old child, still
        // lists it.
        if (title->parent != nullptr) {
            title->parent->Remove(title);
        } else if (titleBox != nullptr) {
            titleBox->Remove(title);
        }
    }
    titleBox = new VBox(title, new HBorder(1), newChild);
    return titleBox;
}

void TitleFrame::ShowHighlighted(std::int16_t on) {
    if (title != nullptr) {
        title->SetHighlight(on);
        title->DrawWhole();
    }
}
