// The Desktop's construction from the command line, the defaults file and the
// program defaults, and the insertion of top-level widgets by kind.
#include "core/Desktop.h"

#include "core/EventFilter.h"
#include "core/PropertyStore.h"
#include "core/SizeSpec.h"
#include "graphics/Cursor.h"
#include "graphics/DrawContext.h"
#include "shell/DisplayConnection.h"
#include "shell/ScreenSetup.h"
#include "windows.h"

// Sets up the root of the widget tree and hands top-level widgets to the container code with their
// kind recorded. The four constructors share Construct, which settles names and options, sets up
// the screen, loads defaults and then makes the filters and cursors. The insertion methods mark
// the widget first and call Insert or InsertAt last, because placement depends on those marks. The
// placed list remembers windows, and TopLevelWidgets drops its dead entries whenever it is called.
Desktop::Desktop(const char* className, std::int16_t& argc, char** argv) {
    Construct(className, nullptr, nullptr, &argc, argv);
}

Desktop::Desktop(const char* className, const OptionEntry* options, std::int16_t& argc,
                 char** argv) {
    Construct(className, nullptr, options, &argc, argv);
}

Desktop::Desktop(const char* className, const DefaultEntry* defaults, const OptionEntry* options,
                 std::int16_t& argc, char** argv) {
    Construct(className, defaults, options, &argc, argv);
}

Desktop::Desktop(const char* className) {
    Construct(className, nullptr, nullptr, nullptr, nullptr);
}

void Desktop::Construct(const char* className, const DefaultEntry* defaults,
                        const OptionEntry* options, std::int16_t* argc, char** argv) {
    PropertyStore& store = PropertyStore::Instance();
    PropertyStore::Names();

    // Stands in for argc when there is no command line, so the name search and both parsing passes
    // run on the same path with a count of 0.
    std::int16_t noArguments = 0;
    std::int16_t& count = argc != nullptr ? *argc : noArguments;
    const char* resourceName = FindResourceName(count, argv);
    // An empty name counts as none: the program level is cleared and the instance name becomes
    // null.
    if (resourceName != nullptr && resourceName[0] != '\0') {
        store.SetProgramLevel(store.ProgramLevel(resourceName));
    } else {
        resourceName = nullptr;
        store.SetProgramLevel(nullptr);
    }
    SetClassName(className);
    SetInstanceName(resourceName);

    // The program's own table goes first. Recognised options are taken out of argv, so one claimed
    // here is gone before the standard table is tried.
    ParseOptions(options, count, argv, false);
    ParseOptions(standardOptions, count, argv, true);

    SetUpScreen(this);

    // The defaults file is read only when DisplayDefaultsText gives null, and this is asked only
    // after SetUpScreen has run.
    if (DisplayDefaultsText() == nullptr) {
        const char* fileName = DefaultsFileName();
        if (fileName != nullptr) {
            store.LoadFile(fileName);
        }
    }
    // A null table skips the loop; otherwise a row with a null path must end it, as no length is
    // passed.
    for (const DefaultEntry* row = defaults; row != nullptr && row->path != nullptr; ++row) {
        store.DefineDefault(row->path, row->value);
    }

    DisplayConnection::SetCurrent(display);
    ConfigureDesktop();
    CreateStandardFilters();
    // Reads both colours through defaultDrawContext, which must therefore be set by this point.
    CreateStandardCursors(defaultDrawContext->GetForeground(), defaultDrawContext->GetBackground());
}

Desktop::~Desktop() {
    delete display;
    display = nullptr;
}

// Builds the list afresh on each call, keeping the order of placed. If the second of three windows
// is gone, the first and third are returned and become the new placed list.
std::vector<Widget*> Desktop::TopLevelWidgets() {
    // A widget destroyed while on the screen took its window with it, and
    // Remove destroys the window too: only a live window still mapped to its
    // widget vouches for the widget.
    std::vector<Placed> live;
    std::vector<Widget*> widgets;
    for (const Placed& entry : placed) {
        // IsWindow alone is not enough, since Windows can reuse a handle for another window. The
        // stored widget pointer is only compared, never followed, because the widget may already
        // be destroyed.
        if (IsWindow(entry.window) && display != nullptr &&
            display->FindWidget(entry.window) == entry.widget) {
            live.push_back(entry);
            widgets.push_back(entry.widget);
        }
    }
    placed = live;
    return widgets;
}

// Loops over a returned vector rather than over placed, so a change to placed during a widget's
// SetHighlight does not disturb the iteration.
void Desktop::SetHighlight(std::int16_t on) {
    for (Widget* widget : TopLevelWidgets()) {
        widget->SetHighlight(on);
    }
}

// Leaves placed alone: the entry of a removed widget drops out at the next TopLevelWidgets call,
// when its window no longer exists.
void Desktop::DetachChild(Widget* /*child*/) {}

void Desktop::InsertFloating(Widget* widget) {
    if (widget == nullptr) {
        return;
    }
    // Whether the geometry gives a position is known only once the widget is
    // configured (and, for the first one, has the Desktop's geometry): the
    // placement decides.
    widget->SetTopLevelKind(Floating);
    Insert(widget);
}

// The owner is recorded both as group leader and as owner, whereas a grouped widget gets a leader
// only. Both are set before Insert, which does the placing.
void Desktop::InsertDependent(Widget* widget, Widget* owner) {
    if (widget == nullptr) {
        return;
    }
    widget->SetTopLevelKind(Dependent);
    widget->SetGroupLeader(owner);
    widget->SetOwner(owner);
    Insert(widget);
}

void Desktop::InsertDependentAt(Widget* widget, Widget* owner, std::int16_t x, std::int16_t y,
                                std::int16_t alignment) {
    if (widget == nullptr) {
        return;
    }
    widget->SetTopLevelKind(Dependent);
    widget->SetGroupLeader(owner);
    widget->SetOwner(owner);
    InsertAt(widget, x, y, alignment);
}

void Desktop::InsertGrouped(Widget* widget, Widget* leader) {
    if (widget == nullptr) {
        return;
    }
    widget->SetTopLevelKind(Grouped);
    widget->SetGroupLeader(leader);
    Insert(widget);
}

void Desktop::InsertGroupedAt(Widget* widget, Widget* leader, std::int16_t x, std::int16_t y,
                              std::int16_t alignment) {
    if (widget == nullptr) {
        return;
    }
    widget->SetTopLevelKind(Grouped);
    widget->SetGroupLeader(leader);
    InsertAt(widget, x, y, alignment);
}

// Sets the kind alone; a group leader or owner given to the widget earlier is not cleared here.
void Desktop::InsertMain(Widget* widget) {
    if (widget == nullptr) {
        return;
    }
    widget->SetTopLevelKind(Main);
    Insert(widget);
}

void Desktop::InsertMainAt(Widget* widget, std::int16_t x, std::int16_t y, std::int16_t alignment) {
    if (widget == nullptr) {
        return;
    }
    widget->SetTopLevelKind(Main);
    InsertAt(widget, x, y, alignment);
}

void Desktop::InsertIcon(Widget* widget) {
    if (widget == nullptr) {
        return;
    }
    widget->SetTopLevelKind(Icon);
    Insert(widget);
}

void Desktop::InsertIconAt(Widget* widget, std::int16_t x, std::int16_t y, std::int16_t alignment) {
    if (widget == nullptr) {
        return;
    }
    widget->SetTopLevelKind(Icon);
    InsertAt(widget, x, y, alignment);
}

// The volume has no effect, because MessageBeep takes a sound type rather than a loudness; 0 is
// MB_OK, the default sound.
void Desktop::RingBell(std::int16_t /*volume*/) {
    MessageBeep(0);
}
