// Configuration of a widget tree from the property store: the attribute
// table, the derivation of draw contexts with reverse video, the top-level
// window properties, and the Desktop's own configuration.
#include <cstring>

#include "core/Container.h"
#include "core/NameTable.h"
#include "core/PropertyStore.h"
#include "core/Widget.h"
#include "graphics/Color.h"
#include "graphics/DrawContext.h"
#include "graphics/Font.h"

namespace {

enum Attribute {
    FontAttribute,
    ForegroundAttribute,
    BackgroundAttribute,
    GeometryAttribute,
    IconGeometryAttribute,
    IconicAttribute,
    ReverseVideoAttribute,
    TitleAttribute,
    attributeCount,
};

constexpr const char* attributeNames[attributeCount] = {
    "font",         "foreground", "background",   "geometry",
    "iconGeometry", "iconic",     "reverseVideo", "title",
};

// The four names that decide a widget's draw context.
constexpr Attribute drawingAttributes[] = {FontAttribute, ForegroundAttribute, BackgroundAttribute,
                                           ReverseVideoAttribute};
// The four a widget directly on the Desktop takes for its window.
constexpr Attribute windowAttributes[] = {GeometryAttribute, IconGeometryAttribute, IconicAttribute,
                                          TitleAttribute};

// Made once for the process; the lookups leave their results here for the
// derivation to read.
PropertyQuery* AttributeTable() {
    static PropertyQuery* table = [] {
        static PropertyQuery queries[attributeCount];
        for (int i = 0; i < attributeCount; ++i) {
            queries[i].name = PropertyStore::Names().Intern(attributeNames[i]);
            queries[i].value = nullptr;
        }
        return queries;
    }();
    return table;
}

// Whether the colours the tree inherits are swapped for reverse video: set by
// the Desktop's configuration, used when a subtree is attached.
std::int16_t reversedVideo = 0;

// Looks attribute up in the class level, then in the instance level. A value
// the class level gives stays when the instance level does not name the
// attribute, so that a class-wide setting is not lost on a named widget.
bool LookUp(Attribute attribute, const PropertyLevel* classLevel,
            const PropertyLevel* instanceLevel) {
    const PropertyStore& store = PropertyStore::Instance();
    PropertyQuery& query = AttributeTable()[attribute];
    query.value = nullptr;
    if (classLevel != nullptr) {
        store.LookupAt(classLevel, query);
    }
    if (instanceLevel != nullptr) {
        PropertyQuery own{query.name, nullptr};
        if (store.LookupAt(instanceLevel, own) != 0) {
            query.value = own.value;
        }
    }
    return query.value != nullptr;
}

const char* ValueOf(Attribute attribute) {
    return AttributeTable()[attribute].value;
}

// Looks the four drawing names up; true when any is present.
bool LookUpDrawing(const PropertyLevel* classLevel, const PropertyLevel* instanceLevel) {
    bool any = false;
    for (Attribute attribute : drawingAttributes) {
        any = LookUp(attribute, classLevel, instanceLevel) || any;
    }
    return any;
}

void SwapColors(DrawContext* context) {
    Color* foreground = context->GetForeground();
    Color* background = context->GetBackground();
    // Held across the exchange: SetColors releases the old foreground before
    // it takes the new background, and that may be its last reference.
    if (foreground != nullptr) {
        foreground->Reference();
    }
    if (background != nullptr) {
        background->Reference();
    }
    context->SetColors(background, foreground);
    Release(foreground);
    Release(background);
}

enum class ReverseRequest { None, On, Off };

ReverseRequest ReadReverse() {
    const char* value = ValueOf(ReverseVideoAttribute);
    if (value == nullptr) {
        return ReverseRequest::None;
    }
    if (std::strcmp(value, "on") == 0) {
        return ReverseRequest::On;
    }
    if (std::strcmp(value, "off") == 0) {
        return ReverseRequest::Off;
    }
    return ReverseRequest::None;
}

// A new context (one reference held) copied from base with the drawing
// attributes the last lookups left in the table; reversed is updated.
DrawContext* DeriveDrawContext(const DrawContext* base, std::int16_t& reversed) {
    auto* context = base != nullptr ? new DrawContext(*base) : new DrawContext();
    context->Reference();

    if (Font* font = Font::FromConfiguration(ValueOf(FontAttribute))) {
        font->Reference();
        context->SetFont(font);
        font->Unreference();
    }
    ReverseRequest reverse = ReadReverse();
    if (reverse == ReverseRequest::Off && reversed != 0) {
        SwapColors(context);
        reversed = 0;
    }
    Color* foreground = Color::FromConfiguration(ValueOf(ForegroundAttribute));
    Color* background = Color::FromConfiguration(ValueOf(BackgroundAttribute));
    if (foreground != nullptr || background != nullptr) {
        if (reverse == ReverseRequest::On) {
            context->SetColors(background, foreground);
        } else {
            context->SetColors(foreground, background);
        }
    } else if (reverse == ReverseRequest::On && reversed == 0) {
        SwapColors(context);
        reversed = 1;
    }
    return context;
}

// Finds the store's levels for a widget's class and instance names and pushes
// the ones there are, the instance's above the class's, so lookups see them.
void PushNameLevels(PropertyStore& store, const NameEntry* className, const NameEntry* instanceName,
                    PropertyLevel*& classLevel, PropertyLevel*& instanceLevel) {
    classLevel = className != nullptr ? store.FindChildLevel(className) : nullptr;
    instanceLevel = instanceName != nullptr ? store.FindChildLevel(instanceName) : nullptr;
    if (classLevel != nullptr) {
        store.PushLevel(classLevel, 0);
    }
    if (instanceLevel != nullptr) {
        store.PushLevel(instanceLevel, classLevel != nullptr ? 1 : 0);
    }
}

}  // namespace

void Widget::ConfigureDesktop() {
    PropertyStore& store = PropertyStore::Instance();
    AttributeTable();
    reversedVideo = 0;

    bool any = false;
    for (Attribute attribute : drawingAttributes) {
        any = store.LookupAt(store.Root(), AttributeTable()[attribute]) != 0 || any;
    }
    if (any) {
        // The old default lives on for whoever holds it; the new one keeps
        // the reference DeriveDrawContext made, for the rest of the run.
        defaultDrawContext = DeriveDrawContext(defaultDrawContext, reversedVideo);
    }

    PropertyLevel* classLevel = nullptr;
    PropertyLevel* instanceLevel = nullptr;
    PushNameLevels(store, classNameEntry, instanceNameEntry, classLevel, instanceLevel);

    DrawContext* context = nullptr;
    if (LookUpDrawing(classLevel, instanceLevel)) {
        context = DeriveDrawContext(defaultDrawContext, reversedVideo);
    } else if (defaultDrawContext != nullptr) {
        context = defaultDrawContext;
        context->Reference();
    }
    Release(drawContext);
    drawContext = context;
}

void Widget::Configure(std::int16_t reversed) {
    PropertyStore& store = PropertyStore::Instance();
    PropertyLevel* classLevel = nullptr;
    PropertyLevel* instanceLevel = nullptr;
    PushNameLevels(store, classNameEntry, instanceNameEntry, classLevel, instanceLevel);

    if (drawContext == nullptr) {
        DrawContext* base = parent != nullptr ? parent->drawContext : nullptr;
        if (base == nullptr) {
            base = defaultDrawContext;
        }
        if (LookUpDrawing(classLevel, instanceLevel)) {
            drawContext = DeriveDrawContext(base, reversed);
        } else if (base != nullptr) {
            drawContext = base;
            drawContext->Reference();
        }
    }

    if (parent != nullptr && parent->parent == nullptr) {
        for (Attribute attribute : windowAttributes) {
            LookUp(attribute, classLevel, instanceLevel);
        }
        if (const char* geometry = ValueOf(GeometryAttribute)) {
            SetGeometry(geometry);
        }
        if (const char* iconGeometry = ValueOf(IconGeometryAttribute)) {
            SetIconGeometry(iconGeometry);
        }
        if (const char* iconic = ValueOf(IconicAttribute)) {
            if (std::strcmp(iconic, "on") == 0) {
                SetIconic(1);
            } else if (std::strcmp(iconic, "off") == 0) {
                SetIconic(0);
            }
        }
        if (const char* title = ValueOf(TitleAttribute)) {
            SetTitle(title);
        }
    }

    Widget* buffer[Container::listCapacity];
    Widget** list = buffer;
    std::int16_t count = 0;
    ListChildren(buffer, Container::listCapacity, list, count);
    auto* self = dynamic_cast<Container*>(this);
    for (std::int16_t i = 0; i < count; ++i) {
        if (list[i] == nullptr) {
            continue;
        }
        if (self != nullptr) {
            list[i]->parent = self;
        }
        list[i]->Configure(reversed);
    }
    if (list != buffer) {
        delete[] list;
    }

    ApplyProperties();

    if (instanceLevel != nullptr) {
        store.PopLevel();
    }
    if (classLevel != nullptr) {
        store.PopLevel();
    }
}

void Widget::SetParent(Container* container) {
    if (container == parent) {
        return;
    }
    if (parent != nullptr) {
        parent->Remove(this);
    }
    parent = container;
    if (container != nullptr) {
        Configure(reversedVideo);
    }
}
