// TopLevelAttributes: what a widget placed on the Desktop knows about its
// top-level window (title, geometry, kind, cursor, icon); made on first use.
#ifndef CORVEX_CORE_TOPLEVELATTRIBUTES_H
#define CORVEX_CORE_TOPLEVELATTRIBUTES_H

#include <cstdint>

class Bitmap;
class Cursor;
class Widget;

// The kind of window a widget on the Desktop gets. On this platform the
// group leader and owner are only recorded.
enum TopLevelKind : std::int16_t {
    NotTopLevel = 0,  // a child window inside its parent's window
    Floating = 1,     // no frame; at its geometry or centred on the screen
    Dependent = 2,    // no frame; tied to an owner widget
    Grouped = 3,      // framed, with caption; group leader set
    Main = 4,         // framed, with caption; the application's own window
    Icon = 5,         // the icon window of another top-level widget
};

// The texts are the record's own copies, freed with it.
struct TopLevelAttributes {
    TopLevelAttributes() = default;
    TopLevelAttributes(const TopLevelAttributes&) = delete;
    TopLevelAttributes& operator=(const TopLevelAttributes&) = delete;
    ~TopLevelAttributes();

    // Replaces the copy in field by a copy of text (null allowed).
    static void Store(char*& field, const char* text);

    char* title = nullptr;
    char* geometry = nullptr;  // "[=]WxH+X+Y"
    std::int16_t kind = NotTopLevel;
    Cursor* cursor = nullptr;  // not owned
    Widget* groupLeader = nullptr;
    Widget* owner = nullptr;  // the widget this one is transient for
    std::int16_t iconic = 0;  // 1 = start as an icon
    char* iconName = nullptr;
    Widget* iconWidget = nullptr;  // not owned
    char* iconGeometry = nullptr;
    Bitmap* iconBitmap = nullptr;  // 32 x 32 monochrome; not owned
    Bitmap* iconMask = nullptr;    // 32 x 32 monochrome; not owned
};

#endif
