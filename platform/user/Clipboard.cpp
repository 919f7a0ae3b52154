// The clipboard and the primary selection: what the program put there, in
// global memory blocks by format, or the host's text when another program
// holds it, read through the display when asked for.
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "kernel/GlobalMemory.h"
#include "user/ClipboardText.h"
#include "user/Display.h"
#include "user/User.h"
#include "user/UserState.h"
#include "winkernel.h"
#include "winuser.h"

namespace platform::user {

namespace {

struct Entry {
    UINT format = 0;
    HGLOBAL data;
    bool made = false;  // made here from another text format or the host's text
};

struct Store {
    std::vector<Entry> entries;  // in the order they were set
    HWND owner;                  // the window that emptied it last
    bool host = true;            // another program holds it (at start: whoever does)
    bool changed = false;        // set since it was opened: offered to the host at the close
    bool fetched = false;        // the host's text read during this opening
    bool hostText = false;       // and there was one
    std::string fromHost;        // that text, in the host's form
};

struct ClipboardState {
    Store stores[2];  // by Selection
    bool open = false;
    Selection opened = Selection::Clipboard;
    HWND opener;
};

ClipboardState& Clipboard() {
    static ClipboardState state;
    return state;
}

Store& StoreOf(Selection which) {
    return Clipboard().stores[which == Selection::Primary ? 1 : 0];
}

// The store calls without a selection act on: the open one, else the clipboard.
Store& Current() {
    ClipboardState& c = Clipboard();
    return StoreOf(c.open ? c.opened : Selection::Clipboard);
}

Entry* Find(Store& store, UINT format) {
    for (Entry& e : store.entries) {
        if (e.format == format) {
            return &e;
        }
    }
    return nullptr;
}

void Drop(Entry& e) {
    DiscardGlobalBlock(e.data);
}

void DropAll(Store& store) {
    for (Entry& e : store.entries) {
        Drop(e);
    }
    store.entries.clear();
}

void DropMade(Store& store) {
    auto made = [](Entry& e) {
        if (e.made) {
            Drop(e);
        }
        return e.made;
    };
    store.entries.erase(std::remove_if(store.entries.begin(), store.entries.end(), made),
                        store.entries.end());
}

// A block of the text with its NUL; null when there is no memory for it.
HGLOBAL BlockOf(const std::string& text) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(text.size() + 1));
    if (!block) {
        return block;
    }
    auto* bytes = static_cast<char*>(GlobalLock(block));
    std::memcpy(bytes, text.data(), text.size());
    bytes[text.size()] = '\0';
    GlobalUnlock(block);
    HoldGlobalBlock(block, true);
    return block;
}

// The text of an entry, NUL and what follows it left out.
std::string TextOf(const Entry& e) {
    const DWORD size = GlobalSize(e.data);
    const auto* bytes = static_cast<const char*>(GlobalLock(e.data));
    if (bytes == nullptr) {
        return std::string();
    }
    std::string text(bytes, TextLength(bytes, size));
    GlobalUnlock(e.data);
    return text;
}

// The text format the program set that the others are made from: UTF-8
// first, as it holds every character.
const Entry* Source(Store& store) {
    for (UINT format : {CF_UTF8TEXT, CF_TEXT, CF_OEMTEXT}) {
        const Entry* e = Find(store, format);
        if (e != nullptr && !e->made) {
            return e;
        }
    }
    return nullptr;
}

// What the host is given of the program's text: UTF-8 with LF line ends.
std::string HostForm(Store& store) {
    const Entry* source = Source(store);
    if (source == nullptr) {
        return std::string();
    }
    const std::string text = TextOf(*source);
    return CrLfToLf(TextToUtf8(source->format, text.data(), text.size()));
}

// The owner hears that what it put there is gone.
void TellOwner(Store& store) {
    HWND owner = store.owner;
    store.owner = HWND();
    Window* w = FindWindow(owner);
    if (w != nullptr && w != State().desktop && !w->destroyed) {
        Send(w, WM_DESTROYCLIPBOARD, 0, 0);
    }
}

bool HostHolds(Selection which) {
    Display* display = CurrentDisplay();
    return display != nullptr && display->HostHoldsSelection(which);
}

// The formats a store can give, those set first, then the text formats made
// from them.
std::vector<UINT> Formats(Selection which) {
    Store& store = StoreOf(which);
    std::vector<UINT> formats;
    for (const Entry& e : store.entries) {
        if (!e.made) {
            formats.push_back(e.format);
        }
    }
    const bool text = store.host ? (store.fetched && store.hostText) || HostHolds(which)
                                 : Source(store) != nullptr;
    if (text) {
        for (UINT f : {CF_UTF8TEXT, CF_TEXT, CF_OEMTEXT}) {
            if (std::find(formats.begin(), formats.end(), f) == formats.end()) {
                formats.push_back(f);
            }
        }
    }
    return formats;
}

BOOL Open(HWND window, Selection which) {
    ClipboardState& c = Clipboard();
    if (window && FindWindow(window) == nullptr) {
        return FALSE;
    }
    if (c.open) {
        return c.opener == window && c.opened == which ? TRUE : FALSE;
    }
    c.open = true;
    c.opened = which;
    c.opener = window;
    Store& store = StoreOf(which);
    store.changed = false;
    store.fetched = false;
    return TRUE;
}

}  // namespace

void ClipboardWindowGone(HWND window) {
    ClipboardState& c = Clipboard();
    if (c.open && c.opener == window) {
        CloseClipboard();
    }
    for (Store& store : c.stores) {
        if (store.owner == window) {
            store.owner = HWND();  // what it put there stays
        }
    }
}

void HostTookSelection(Selection which) {
    Store& store = StoreOf(which);
    DropAll(store);
    TellOwner(store);
    store.host = true;
    store.fetched = false;
    store.fromHost.clear();
}

}  // namespace platform::user

using namespace platform;
using namespace platform::user;

BOOL OpenClipboard(HWND window) {
    return Open(window, Selection::Clipboard);
}

BOOL CorvexOpenPrimary(HWND window) {
    return Open(window, Selection::Primary);
}

BOOL CloseClipboard() {
    ClipboardState& c = Clipboard();
    if (!c.open) {
        return FALSE;
    }
    Store& store = StoreOf(c.opened);
    c.open = false;
    c.opener = HWND();
    if (store.host) {
        // What was read of the host's text is good only while it was open:
        // the other program may change it at any time.
        DropAll(store);
        store.fromHost.clear();
        store.fetched = false;
        return TRUE;
    }
    if (store.changed) {
        store.changed = false;
        if (Display* display = CurrentDisplay()) {
            display->OfferSelection(c.opened, HostForm(store));
        }
    }
    return TRUE;
}

BOOL EmptyClipboard() {
    ClipboardState& c = Clipboard();
    if (!c.open) {
        return FALSE;
    }
    Store& store = StoreOf(c.opened);
    DropAll(store);
    TellOwner(store);
    store.owner = c.opener;
    store.host = false;
    store.changed = true;
    store.fromHost.clear();
    return TRUE;
}

HGLOBAL SetClipboardData(UINT format, HGLOBAL data) {
    ClipboardState& c = Clipboard();
    if (!c.open || format == 0 || !HoldGlobalBlock(data, true)) {
        return HGLOBAL();  // a null or stale block among them
    }
    Store& store = StoreOf(c.opened);
    if (store.host) {
        // Set without emptying first: the host's text is no longer the one.
        DropAll(store);
        store.host = false;
        store.fromHost.clear();
    }
    if (IsTextFormat(format)) {
        DropMade(store);  // made from a text that is being replaced
    }
    if (Entry* e = Find(store, format)) {
        if (e->data != data) {
            Drop(*e);
        }
        e->data = data;
        e->made = false;
    } else {
        store.entries.push_back(Entry{format, data, false});
    }
    store.changed = true;
    return data;
}

HGLOBAL GetClipboardData(UINT format) {
    ClipboardState& c = Clipboard();
    if (!c.open) {
        return HGLOBAL();
    }
    Store& store = StoreOf(c.opened);
    if (Entry* e = Find(store, format)) {
        return e->data;
    }
    if (!IsTextFormat(format)) {
        return HGLOBAL();
    }
    std::string text;
    if (store.host) {
        if (!store.fetched) {
            store.fetched = true;
            Display* display = CurrentDisplay();
            store.hostText =
                display != nullptr && display->ReadSelection(c.opened, &store.fromHost);
        }
        if (!store.hostText) {
            return HGLOBAL();
        }
        // The text stops at a NUL, as the formats do.
        text =
            Utf8ToText(format, LfToCrLf(store.fromHost.substr(
                                   0, TextLength(store.fromHost.data(), store.fromHost.size()))));
    } else {
        const Entry* source = Source(store);
        if (source == nullptr) {
            return HGLOBAL();
        }
        const std::string from = TextOf(*source);
        text = Utf8ToText(format, TextToUtf8(source->format, from.data(), from.size()));
    }
    HGLOBAL block = BlockOf(text);
    if (block) {
        store.entries.push_back(Entry{format, block, true});
    }
    return block;
}

BOOL IsClipboardFormatAvailable(UINT format) {
    ClipboardState& c = Clipboard();
    const Selection which = c.open ? c.opened : Selection::Clipboard;
    Store& store = Current();
    if (store.host) {
        return IsTextFormat(format) && ((store.fetched && store.hostText) || HostHolds(which))
                   ? TRUE
                   : FALSE;
    }
    if (Find(store, format) != nullptr) {
        return TRUE;
    }
    return IsTextFormat(format) && Source(store) != nullptr ? TRUE : FALSE;
}

UINT EnumClipboardFormats(UINT format) {
    ClipboardState& c = Clipboard();
    if (!c.open) {
        return 0;
    }
    const std::vector<UINT> formats = Formats(c.opened);
    if (format == 0) {
        return formats.empty() ? 0 : formats.front();
    }
    auto at = std::find(formats.begin(), formats.end(), format);
    return at == formats.end() || at + 1 == formats.end() ? 0 : *(at + 1);
}

INT CountClipboardFormats() {
    ClipboardState& c = Clipboard();
    return static_cast<INT>(Formats(c.open ? c.opened : Selection::Clipboard).size());
}

HWND GetClipboardOwner() {
    Store& store = StoreOf(Selection::Clipboard);
    return store.host || FindWindow(store.owner) == nullptr ? HWND() : store.owner;
}

HWND GetOpenClipboardWindow() {
    ClipboardState& c = Clipboard();
    return c.open ? c.opener : HWND();
}
