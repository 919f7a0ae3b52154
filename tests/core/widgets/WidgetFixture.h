// What the widget tests share: the graphics defaults a configuration needs, a
// mapped root standing for the Desktop, and a container that logs its hooks.
#ifndef CORVEX_TESTS_CORE_WIDGETS_WIDGETFIXTURE_H
#define CORVEX_TESTS_CORE_WIDGETS_WIDGETFIXTURE_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Container.h"
#include "core/PropertyStore.h"
#include "core/SizeSpec.h"
#include "graphics/Color.h"
#include "graphics/DrawContext.h"
#include "graphics/Font.h"
#include "shell/Surface.h"
#include "support/ToolkitFixture.h"

// Every hook and slot call of the logging widgets, as "name.Hook".
inline std::vector<std::string>& CallLog() {
    static std::vector<std::string> log;
    return log;
}

inline std::string NameOf(const Widget* widget) {
    return widget != nullptr && widget->InstanceName() != nullptr ? widget->InstanceName() : "-";
}

// A container keeping its children in a list, logging its hooks and what it
// reads for "label" while it applies its properties.
class LoggingContainer : public Container {
  public:
    explicit LoggingContainer(const char* name, const char* className = "Logging") {
        SetInstanceName(name);
        SetClassName(className);
    }
    ~LoggingContainer() override { CallLog().push_back(NameOf(this) + ".~"); }

    void ApplyProperties() override {
        const char* value = FindProperty("label");
        label = value != nullptr ? value : "";
        CallLog().push_back(NameOf(this) + ".ApplyProperties");
    }
    void ListChildren(Widget** buffer, std::int16_t capacity, Widget**& list,
                      std::int16_t& count) override {
        list = static_cast<std::int16_t>(children.size()) <= capacity
                   ? buffer
                   : new Widget*[children.size()];
        count = static_cast<std::int16_t>(children.size());
        for (std::size_t i = 0; i < children.size(); ++i) {
            list[i] = children[i];
        }
    }
    void Resized() override { CallLog().push_back(NameOf(this) + ".Resized"); }
    void Hidden() override { CallLog().push_back(NameOf(this) + ".Hidden"); }
    void SetHighlight(std::int16_t on) override {
        CallLog().push_back(NameOf(this) + ".SetHighlight" + std::to_string(on));
        Container::SetHighlight(on);
    }
    void PlaceChild(Widget* child, std::int16_t placed, std::int16_t& x, std::int16_t& y) override {
        CallLog().push_back(NameOf(this) + ".PlaceChild " + NameOf(child) + " " +
                            std::to_string(placed) + " " + std::to_string(x) + "," +
                            std::to_string(y));
        children.push_back(child);
    }
    void ChildChanged(Widget* child) override {
        CallLog().push_back(NameOf(this) + ".ChildChanged " + NameOf(child));
    }
    void DetachChild(Widget* child) override {
        CallLog().push_back(NameOf(this) + ".DetachChild " + NameOf(child));
        for (auto i = children.begin(); i != children.end(); ++i) {
            if (*i == child) {
                children.erase(i);
                break;
            }
        }
    }

    std::vector<Widget*> children;
    std::string label;
};

// The graphics defaults made once, the log emptied for each test, and a
// mapped root without a window in the part of the Desktop.
class WidgetTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { testsupport::MakeGraphicsDefaults(); }
    void SetUp() override {
        CallLog().clear();
        desk.surface = new Surface(HWND());
        desk.surface->SetState(Surface::Mapped);
        desk.drawContext = defaultDrawContext;
        defaultDrawContext->Reference();
        CallLog().clear();
    }

    static void Define(const char* path, const char* value) {
        PropertyStore& store = PropertyStore::Instance();
        store.Define(store.Root(), path, value, 1);
    }

    LoggingContainer desk{"desk", "Desk"};
};

// The 8-bit components of a colour, as "r,g,b".
inline std::string Components(const Color* color) {
    if (color == nullptr) {
        return "null";
    }
    std::int16_t r = 0, g = 0, b = 0;
    color->GetEntryComponents(r, g, b);
    return std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b);
}

#endif
