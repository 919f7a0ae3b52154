// Widget: the base of everything that takes part in layout, drawing and
// input, with its virtual interface, names, configuration from the property
// store, top-level attributes and the event operations of the reading widget.
#ifndef CORVEX_CORE_WIDGET_H
#define CORVEX_CORE_WIDGET_H

#include <cstdint>

#include "core/Alignment.h"
#include "core/TopLevelAttributes.h"

class Bitmap;
class Container;
class Cursor;
class DrawContext;
class Event;
class EventFilter;
class SizeSpec;
class Surface;
class ViewExtent;
class WindowClassRecord;
struct NameEntry;

// Coordinates are 16-bit pixels with the origin at the bottom-left pixel and
// y growing upwards; xmax and ymax are width - 1 and height - 1.
//
// Where the code lives: Widget.cpp (construction, names, geometry helpers,
// the empty slots), WidgetConfigure.cpp (Configure and the attribute table),
// WidgetTopLevel.cpp (top-level attributes), EventLoop.cpp (the event
// operations); ReadPlatformEvent, slot 14, is the platform's event reader and
// is defined with it in shell/EventReader.cpp.
class Widget {
  public:
    Widget();
    explicit Widget(const char* instanceName);
    // Holds one reference to each of filter and context that is not null.
    Widget(EventFilter* filter, DrawContext* context);
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    // Slot 0: drops the widget's pending events, releases its filter and
    // draw context, destroys its surface (and with it the native window),
    // its size, top-level attributes and window class record. It does not
    // leave its parent: a container removes a child before deleting it.
    virtual ~Widget();
    // Slot 1: reads the class's own properties with FindProperty and sets its
    // natural size. Empty here.
    virtual void ApplyProperties();
    // Slot 2: copies sizeSpec into naturalSize and tells the parent, if any.
    virtual void SetNaturalSize(const SizeSpec& sizeSpec);
    // Slot 3: the caller passes buffer with room for capacity pointers; the
    // children go there when they fit, otherwise into a new array (delete[])
    // the caller frees. list is the array used, count the number. None here.
    virtual void ListChildren(Widget** buffer, std::int16_t capacity, Widget**& list,
                              std::int16_t& count);
    // Slot 4: RedrawArea of the whole widget when its window is shown.
    virtual void DrawWhole();
    // Slot 5: empty.
    virtual void SetHighlight(std::int16_t on);
    // Slot 6: empty.
    virtual void HandleEvent(Event& event);
    // Slot 7: asked by scrollers and adjusters to change the visible part of
    // extent. Empty.
    virtual void AdjustView(ViewExtent& extent);
    // Slot 8: an observed state changed. Empty.
    virtual void Refresh();
    // Slot 9: draw the inclusive rectangle. Empty.
    virtual void RedrawArea(std::int16_t left, std::int16_t bottom, std::int16_t right,
                            std::int16_t top);
    // Slot 10: RedrawArea for each of the n rectangles, in order.
    virtual void RedrawAreas(std::int16_t n, const std::int16_t* lefts, const std::int16_t* bottoms,
                             const std::int16_t* rights, const std::int16_t* tops);
    // Slot 11: the widget has a new xmax and ymax. Empty.
    virtual void Resized();
    // Slot 12: the native window became visible. Empty.
    virtual void Shown();
    // Slot 13: the window was hidden or the widget taken off the Desktop.
    virtual void Hidden();
    // Slot 14: reads one platform message (blocking); 1 when it became an
    // event for a widget. With remove 0 a wanted message is put back on the
    // platform queue. Defined by the platform's event reader.
    virtual std::int16_t ReadPlatformEvent(Event& event, std::int16_t remove);

    // Names, interned in the property name table; null clears.
    void SetClassName(const char* text);
    void SetInstanceName(const char* text);
    const char* ClassName() const;  // or null
    const char* InstanceName() const;

    // The value of name seen from the current search stack, or null.
    // Meaningful while the widget's own ApplyProperties runs.
    const char* FindProperty(const char* name) const;
    // Configures this widget's subtree from the property store, children
    // before parents; reversed says whether the inherited colours are already
    // swapped for reverse video.
    void Configure(std::int16_t reversed);
    // The Desktop's own configuration, once: the default draw context from
    // the root level, then the Desktop's class and instance levels, which
    // stay pushed for the rest of the run.
    void ConfigureDesktop();
    // Removes the widget from its present parent (if another), then attaches
    // it to container and configures its subtree. A null container only
    // removes it.
    void SetParent(Container* container);

    // The offset of a w x h box aligned inside this widget; a coordinate the
    // alignment does not name is left as it was.
    void Align(std::int16_t alignment, std::int16_t w, std::int16_t h, std::int16_t& x,
               std::int16_t& y) const;
    // The surface exists and is mapped.
    bool IsMapped() const;
    // The outermost ancestor (or the widget itself) if it is mapped, else
    // null.
    Widget* MappedRoot() const;
    // The outermost ancestor, or the widget itself.
    Widget* Root() const;

    // Top-level attributes: each setter makes the record when needed; the
    // getters give null or 0 without one. Texts are copied.
    void SetTitle(const char* text);  // SetWindowText when the widget has a window
    void SetGeometry(const char* text);
    void SetTopLevelKind(std::int16_t kind);
    void SetWindowCursor(Cursor* cursor);  // applied at once, when mapped and changed
    void SetGroupLeader(Widget* widget);
    void SetOwner(Widget* widget);
    void SetIconName(const char* text);
    void SetIconBitmap(Bitmap* bitmap);
    void SetIconMask(Bitmap* bitmap);
    void SetIconGeometry(const char* text);
    void SetIconWidget(Widget* widget);  // put on the Desktop as an icon when mapped
    void SetIconic(std::int16_t flag);
    const char* GetTitle() const;
    const char* GetGeometry() const;
    std::int16_t GetTopLevelKind() const;
    Cursor* GetWindowCursor() const;
    Widget* GetGroupLeader() const;
    Widget* GetOwner() const;
    const char* GetIconName() const;
    Bitmap* GetIconBitmap() const;
    Bitmap* GetIconMask() const;
    const char* GetIconGeometry() const;
    Widget* GetIconWidget() const;
    std::int16_t GetIconic() const;
    // The record, made when missing.
    TopLevelAttributes& TopLevel();

    // The event operations of the reading widget (EventLoop.cpp).
    // A pushed-back event if there is one; else a Timer event when this
    // widget's active filter has a timer that ran out; else the next platform
    // event (blocking).
    void NextEvent(Event& event);
    // A copy of event goes to the head of the pending queue when its target
    // has a surface; otherwise the event is dropped.
    void PushBackEvent(const Event& event);
    // 1 when the platform queue holds a message some widget wants (it stays
    // queued); unwanted messages are handled on the way.
    std::int16_t HasPendingEvent();
    // NextEvent and the target's HandleEvent until a handler sets the target
    // to null (or an event arrives without one).
    void RunEventLoop();

    SizeSpec* naturalSize;   // owned
    Surface* surface;        // owned; the native window once mapped
    ViewExtent* viewExtent;  // null here; scrolling classes own it
    std::int16_t xmax;
    std::int16_t ymax;
    EventFilter* inputFilter;  // one reference held; may be null
    DrawContext* drawContext;  // one reference held; null until configured
    Container* parent;
    NameEntry* classNameEntry;
    NameEntry* instanceNameEntry;
    TopLevelAttributes* topLevel;  // owned; made on first use
    std::int16_t left;             // bottom-left corner inside the parent
    std::int16_t bottom;
    EventFilter* activeFilter;       // not counted: tested when an event arrives
    WindowClassRecord* windowClass;  // owned

  private:
    void Initialise();
};

#endif
