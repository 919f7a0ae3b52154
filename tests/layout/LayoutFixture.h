// What the layout tests share: widgets of a given size that record being
// drawn and deleted, a mapped root to configure trees under (it stands for
// the Desktop, without windows), and the rectangle a widget was given.
#ifndef CORVEX_TESTS_LAYOUT_LAYOUTFIXTURE_H
#define CORVEX_TESTS_LAYOUT_LAYOUTFIXTURE_H

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "core/Container.h"
#include "core/SizeSpec.h"
#include "graphics/Color.h"
#include "graphics/DrawContext.h"
#include "graphics/Font.h"
#include "shell/Surface.h"
#include "support/ChildList.h"
#include "support/ToolkitFixture.h"

// A rectangle in the parent's coordinates, inclusive.
struct Rect {
    std::int32_t left, bottom, right, top;
    bool operator==(const Rect& o) const {
        return left == o.left && bottom == o.bottom && right == o.right && top == o.top;
    }
};

inline std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << "(" << r.left << ", " << r.bottom << ", " << r.right << ", " << r.top << ")";
}

// Where the widget's last AssignArea put it.
inline Rect AreaOf(const Widget& widget) {
    return {widget.left, widget.bottom, widget.left + widget.xmax, widget.bottom + widget.ymax};
}

inline SizeSpec SizeOf(std::int16_t width, std::int16_t height, std::int32_t hstretch = 0,
                       std::int32_t hshrink = 0, std::int32_t vstretch = 0,
                       std::int32_t vshrink = 0) {
    SizeSpec sizeSpec;
    sizeSpec.width = width;
    sizeSpec.height = height;
    sizeSpec.SetAllowances(hshrink, hstretch, vshrink, vstretch);
    return sizeSpec;
}

// A widget of a fixed size that notes its deletion, DrawWhole and highlight.
class Block : public Widget {
  public:
    explicit Block(const SizeSpec& sizeSpec, int* deletions = nullptr) : deleted(deletions) {
        *naturalSize = sizeSpec;
        // Not placed yet: an area no layout gives.
        left = bottom = -999;
    }
    ~Block() override {
        if (deleted != nullptr) {
            ++*deleted;
        }
    }
    void DrawWhole() override { ++drawn; }
    void SetHighlight(std::int16_t on) override { highlight = on; }
    void HandleEvent(Event&) override { ++handled; }

    int* deleted;
    int drawn = 0;
    int handled = 0;
    std::int16_t highlight = -1;
};

// A mapped container without a window: inserting into it configures the
// subtree, and widgets placed under it get their areas but no windows.
class Root : public Container {
  public:
    Root() {
        surface = new Surface(HWND());
        surface->SetState(Surface::Mapped);
        drawContext = defaultDrawContext;
        drawContext->Reference();
    }
    void PlaceChild(Widget* child, std::int16_t, std::int16_t&, std::int16_t&) override {
        children.push_back(child);
    }
    void DetachChild(Widget* child) override {
        for (auto i = children.begin(); i != children.end(); ++i) {
            if (*i == child) {
                children.erase(i);
                return;
            }
        }
    }
    void ListChildren(Widget** buffer, std::int16_t capacity, Widget**& list,
                      std::int16_t& count) override {
        testsupport::ListChildrenOf(children, buffer, capacity, list, count);
    }
    std::vector<Widget*> children;
};

class LayoutTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { testsupport::MakeGraphicsDefaults(); }
    void TearDown() override {
        for (Widget* child : std::vector<Widget*>(root.children)) {
            root.Remove(child);
            delete child;
        }
    }

    // Configures widget's tree under the root (the root then owns it) and
    // gives widget a width x height area at the origin.
    template <typename W>
    W* Mount(W* widget, std::int16_t width, std::int16_t height) {
        root.Insert(widget);
        Resize(*widget, width, height);
        return widget;
    }
    void Resize(Widget& widget, std::int16_t width, std::int16_t height) {
        root.AssignArea(&widget, 0, 0, width, height);
    }

    Root root;
};

#endif
