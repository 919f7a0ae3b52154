// The widget base: construction and destruction, names, the geometry helpers
// and the slots that do nothing or little here.
#include "core/Widget.h"

#include "core/Container.h"
#include "core/EventFilter.h"
#include "core/EventLoop.h"
#include "core/NameTable.h"
#include "core/PropertyStore.h"
#include "core/SizeSpec.h"
#include "graphics/DrawContext.h"
#include "shell/Surface.h"
#include "shell/WindowClassRecord.h"

// Gives a widget its empty starting state, keeps the few resources it owns and answers simple
// questions about names, alignment and its place in the tree. The constructors run Initialise
// first and then add a name or the shared filter and draw context, and the destructor undoes this
// in a fixed order. Most virtual slots are empty, so a subclass overrides just what it needs.
// DrawWhole and RedrawAreas both end in RedrawArea, which makes that the one slot a drawing class
// must supply.
Widget::Widget() {
    Initialise();
}

Widget::Widget(const char* instanceName) {
    Initialise();
    SetInstanceName(instanceName);
}

// Initialise has to come first because it clears both pointers. A context given here also stops
// Configure from deriving one, since it does so only while drawContext is null.
Widget::Widget(EventFilter* filter, DrawContext* context) {
    Initialise();
    inputFilter = filter;
    drawContext = context;
    if (inputFilter != nullptr) {
        inputFilter->Reference();
    }
    if (drawContext != nullptr) {
        drawContext->Reference();
    }
}

void Widget::Initialise() {
    naturalSize = new SizeSpec();
    surface = nullptr;
    viewExtent = nullptr;
    xmax = 0;
    ymax = 0;
    inputFilter = nullptr;
    drawContext = nullptr;
    parent = nullptr;
    classNameEntry = nullptr;
    instanceNameEntry = nullptr;
    topLevel = nullptr;
    left = 0;
    bottom = 0;
    activeFilter = nullptr;
    windowClass = new WindowClassRecord(this);
}

Widget::~Widget() {
    // Pending events go first, so that none is left aimed at a widget that no longer exists.
    EventLoop::DropEventsFor(this);
    Release(inputFilter);
    Release(drawContext);
    // The surface goes before the record: destroying the window unregisters
    // a top-level class that may still show the record's icon.
    delete surface;
    delete naturalSize;
    delete topLevel;
    delete windowClass;
}

// Configure calls this after the children are configured and before it pops the name levels, so an
// override can use the children's sizes and FindProperty.
void Widget::ApplyProperties() {}

void Widget::SetNaturalSize(const SizeSpec& sizeSpec) {
    *naturalSize = sizeSpec;
    // The new size is stored before the parent hears of it, so a layout done inside Change already
    // sees it.
    if (parent != nullptr) {
        parent->Change(this);
    }
}

void Widget::ListChildren(Widget** buffer, std::int16_t, Widget**& list, std::int16_t& count) {
    // Handing back the caller's own buffer tells it that there is no array to free.
    list = buffer;
    count = 0;
}

void Widget::DrawWhole() {
    if (surface != nullptr && surface->State() != Surface::Unmapped) {
        RedrawArea(0, 0, xmax, ymax);
    }
}

void Widget::SetHighlight(std::int16_t) {}

void Widget::HandleEvent(Event&) {}

void Widget::AdjustView(ViewExtent&) {}

void Widget::Refresh() {}

void Widget::RedrawArea(std::int16_t, std::int16_t, std::int16_t, std::int16_t) {}

void Widget::RedrawAreas(std::int16_t n, const std::int16_t* lefts, const std::int16_t* bottoms,
                         const std::int16_t* rights, const std::int16_t* tops) {
    for (std::int16_t i = 0; i < n; ++i) {
        RedrawArea(lefts[i], bottoms[i], rights[i], tops[i]);
    }
}

void Widget::Resized() {}

void Widget::Shown() {}

void Widget::Hidden() {}

// Configure and ConfigureDesktop find the property level through this entry, so a name counts only
// if it is set before they run.
void Widget::SetClassName(const char* text) {
    classNameEntry = text != nullptr ? PropertyStore::Names().Intern(text) : nullptr;
}

void Widget::SetInstanceName(const char* text) {
    instanceNameEntry = text != nullptr ? PropertyStore::Names().Intern(text) : nullptr;
}

const char* Widget::ClassName() const {
    return classNameEntry != nullptr ? classNameEntry->text : nullptr;
}

const char* Widget::InstanceName() const {
    return instanceNameEntry != nullptr ? instanceNameEntry->text : nullptr;
}

const char* Widget::FindProperty(const char* name) const {
    return PropertyStore::Instance().FindProperty(name);
}

void Widget::Align(std::int16_t alignment, std::int16_t w, std::int16_t h, std::int16_t& x,
                   std::int16_t& y) const {
    // The largest offset that still fits: with xmax 99 and w 30, right is 70 and the centred x is
    // 35. A box larger than the widget gives a negative offset.
    auto right = static_cast<std::int16_t>(xmax - w + 1);
    auto top = static_cast<std::int16_t>(ymax - h + 1);
    switch (alignment) {
        case TopLeft:
        case CenterLeft:
        case BottomLeft:
        case Left:
            x = 0;
            break;
        case TopCenter:
        case Center:
        case BottomCenter:
        case HorizontalCenter:
            x = static_cast<std::int16_t>(right / 2);
            break;
        case TopRight:
        case CenterRight:
        case BottomRight:
        case Right:
            x = right;
            break;
        default:
            break;
    }
    switch (alignment) {
        case TopLeft:
        case TopCenter:
        case TopRight:
        case Top:
            y = top;
            break;
        case CenterLeft:
        case Center:
        case CenterRight:
        case VerticalCenter:
            y = static_cast<std::int16_t>(top / 2);
            break;
        case BottomLeft:
        case BottomCenter:
        case BottomRight:
        case Bottom:
            y = 0;
            break;
        default:
            break;
    }
}

bool Widget::IsMapped() const {
    return surface != nullptr && surface->State() == Surface::Mapped;
}

Widget* Widget::Root() const {
    const Widget* widget = this;
    while (widget->parent != nullptr) {
        widget = widget->parent;
    }
    return const_cast<Widget*>(widget);
}

Widget* Widget::MappedRoot() const {
    // Only the root's window is tested; this widget may itself be unmapped.
    Widget* root = Root();
    return root->IsMapped() ? root : nullptr;
}
