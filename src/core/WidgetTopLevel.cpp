// The top-level attributes of a widget: what its window on the Desktop is
// called, where it goes, what it shows as its cursor and icon.
#include <cstring>

#include "core/Desktop.h"
#include "core/TopLevelAttributes.h"
#include "core/Widget.h"
#include "shell/EventReader.h"
#include "shell/Surface.h"
#include "windows.h"

TopLevelAttributes::~TopLevelAttributes() {
    delete[] title;
    delete[] geometry;
    delete[] iconName;
    delete[] iconGeometry;
}

void TopLevelAttributes::Store(char*& field, const char* text) {
    char* copy = nullptr;
    if (text != nullptr) {
        std::size_t length = std::strlen(text);
        copy = new char[length + 1];
        std::memcpy(copy, text, length + 1);
    }
    // The copy is made first: text may be the field's own old value.
    delete[] field;
    field = copy;
}

TopLevelAttributes& Widget::TopLevel() {
    if (topLevel == nullptr) {
        topLevel = new TopLevelAttributes();
    }
    return *topLevel;
}

void Widget::SetTitle(const char* text) {
    TopLevelAttributes::Store(TopLevel().title, text);
    // A minimized window shows its icon name; the title comes back with it.
    if (surface != nullptr && surface->Handle() && !IsIconic(surface->Handle())) {
        SetWindowText(surface->Handle(), topLevel->title != nullptr ? topLevel->title : "");
    }
}

void Widget::SetGeometry(const char* text) {
    // Re-placing a window that already exists is not done on this platform.
    TopLevelAttributes::Store(TopLevel().geometry, text);
}

void Widget::SetTopLevelKind(std::int16_t kind) {
    TopLevel().kind = kind;
}

void Widget::SetWindowCursor(Cursor* cursor) {
    TopLevelAttributes& attributes = TopLevel();
    if (attributes.cursor == cursor) {
        return;
    }
    attributes.cursor = cursor;
    if (IsMapped()) {
        ApplyCursor(cursor);
    }
}

void Widget::SetGroupLeader(Widget* widget) {
    TopLevel().groupLeader = widget;
}

void Widget::SetOwner(Widget* widget) {
    TopLevel().owner = widget;
}

void Widget::SetIconName(const char* text) {
    TopLevelAttributes::Store(TopLevel().iconName, text);
    if (surface != nullptr && surface->Handle() && IsIconic(surface->Handle()) &&
        topLevel->iconName != nullptr) {
        SetWindowText(surface->Handle(), topLevel->iconName);
    }
}

void Widget::SetIconBitmap(Bitmap* bitmap) {
    TopLevel().iconBitmap = bitmap;
}

void Widget::SetIconMask(Bitmap* bitmap) {
    TopLevel().iconMask = bitmap;
}

void Widget::SetIconGeometry(const char* text) {
    TopLevelAttributes::Store(TopLevel().iconGeometry, text);
}

void Widget::SetIconWidget(Widget* widget) {
    TopLevel().iconWidget = widget;
    // A widget already on the screen shows its new icon as an icon window of
    // its own; one not yet shown gets it when it is placed.
    if (widget == nullptr || widget->surface != nullptr || !IsMapped()) {
        return;
    }
    auto* desktop = dynamic_cast<Desktop*>(MappedRoot());
    if (desktop == nullptr || desktop == this) {
        return;
    }
    if (topLevel->iconGeometry != nullptr) {
        widget->SetGeometry(topLevel->iconGeometry);
    }
    desktop->InsertIcon(widget);
}

void Widget::SetIconic(std::int16_t flag) {
    TopLevel().iconic = flag;
}

const char* Widget::GetTitle() const {
    return topLevel != nullptr ? topLevel->title : nullptr;
}

const char* Widget::GetGeometry() const {
    return topLevel != nullptr ? topLevel->geometry : nullptr;
}

std::int16_t Widget::GetTopLevelKind() const {
    return topLevel != nullptr ? topLevel->kind : std::int16_t{NotTopLevel};
}

Cursor* Widget::GetWindowCursor() const {
    return topLevel != nullptr ? topLevel->cursor : nullptr;
}

Widget* Widget::GetGroupLeader() const {
    return topLevel != nullptr ? topLevel->groupLeader : nullptr;
}

Widget* Widget::GetOwner() const {
    return topLevel != nullptr ? topLevel->owner : nullptr;
}

const char* Widget::GetIconName() const {
    return topLevel != nullptr ? topLevel->iconName : nullptr;
}

Bitmap* Widget::GetIconBitmap() const {
    return topLevel != nullptr ? topLevel->iconBitmap : nullptr;
}

Bitmap* Widget::GetIconMask() const {
    return topLevel != nullptr ? topLevel->iconMask : nullptr;
}

const char* Widget::GetIconGeometry() const {
    return topLevel != nullptr ? topLevel->iconGeometry : nullptr;
}

Widget* Widget::GetIconWidget() const {
    return topLevel != nullptr ? topLevel->iconWidget : nullptr;
}

std::int16_t Widget::GetIconic() const {
    return topLevel != nullptr ? topLevel->iconic : std::int16_t{0};
}
