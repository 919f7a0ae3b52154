// The X selections behind USER's clipboard: CLIPBOARD and PRIMARY owned by a
// hidden window while the program offers a text, answered for TARGETS,
// TIMESTAMP, UTF8_STRING and STRING (Latin-1), in pieces (INCR) when long;
// another program's text read when the program asks, UTF8_STRING first,
// with a bounded wait, in pieces too.
#include <X11/Xatom.h>
#include <poll.h>

#include <algorithm>
#include <climits>
#include <string>

#include "display/x11/X11Host.h"
#include "kernel/Clock.h"
#include "kernel/Notes.h"
#include "utf8.h"

namespace platform {

namespace {

// How long another program has to answer a request for its text, and then
// for each piece of a long one. A program that never answers makes a paste
// of nothing after this, not a frozen editor.
constexpr int answerMilliseconds = 2000;
// The most a piece holds, whatever more the server would take in one request.
constexpr std::size_t mostPieceBytes = 256 * 1024;
// A transfer in pieces whose requestor took nothing for this long is dropped.
constexpr std::uint32_t abandonedMilliseconds = 30000;

int IndexOf(Selection which) {
    return which == Selection::Primary ? 1 : 0;
}

std::string Latin1ToUtf8(const std::string& latin) {
    std::string out;
    out.reserve(latin.size());
    for (const char c : latin) {
        utf8::Append(out, static_cast<unsigned char>(c));
    }
    return out;
}

struct Matcher {
    const X11Display::Host* host;
};

Bool MatchesSelectionEvent(::Display*, XEvent* e, XPointer arg) {
    return reinterpret_cast<Matcher*>(arg)->host->IsSelectionEvent(*e) ? True : False;
}

}  // namespace

void X11Display::Host::StartSelections() {
    XSetWindowAttributes a{};
    a.event_mask = PropertyChangeMask;
    selectionWindow = XCreateWindow(display, root, -10, -10, 1, 1, 0, CopyFromParent, InputOnly,
                                    CopyFromParent, CWEventMask, &a);
    clipboardAtom = XInternAtom(display, "CLIPBOARD", False);
    utf8StringAtom = XInternAtom(display, "UTF8_STRING", False);
    targetsAtom = XInternAtom(display, "TARGETS", False);
    incrAtom = XInternAtom(display, "INCR", False);
    timestampAtom = XInternAtom(display, "TIMESTAMP", False);
    transferAtom = XInternAtom(display, "CORVEX_SELECTION", False);
    timeProbeAtom = XInternAtom(display, "CORVEX_TIME", False);
    long most = XExtendedMaxRequestSize(display);
    if (most == 0) {
        most = XMaxRequestSize(display);
    }
    // In 4-byte units; the request's own header needs room beside the data.
    const auto serverBytes = static_cast<std::size_t>(most) * 4 - 1024;
    pieceBytes = std::min(mostPieceBytes, serverBytes);
}

bool X11Display::Host::IsSelectionEvent(const XEvent& e) const {
    switch (e.type) {
        case SelectionRequest:
            return e.xselectionrequest.owner == selectionWindow;
        case SelectionClear:
            return e.xselectionclear.window == selectionWindow;
        case SelectionNotify:
            return e.xselection.requestor == selectionWindow;
        case PropertyNotify: {
            if (e.xproperty.window == selectionWindow) {
                return true;
            }
            for (const Sending& s : sending) {
                if (s.requestor == e.xproperty.window) {
                    return true;
                }
            }
            return false;
        }
        default:
            return false;
    }
}

bool X11Display::Host::HandleSelection(XEvent& e) {
    if (selectionWindow == 0 || !IsSelectionEvent(e)) {
        return false;
    }
    switch (e.type) {
        case SelectionRequest:
            AnswerRequest(e.xselectionrequest);
            break;
        case SelectionClear: {
            const Atom atom = e.xselectionclear.selection;
            const Selection which = atom == XA_PRIMARY ? Selection::Primary : Selection::Clipboard;
            Offered& o = offers[IndexOf(which)];
            if ((atom == XA_PRIMARY || atom == clipboardAtom) && o.owned) {
                o.owned = false;
                o.text.clear();
                user::HostTookSelection(which);
            }
            break;
        }
        case PropertyNotify: {
            if (e.xproperty.state != PropertyDelete) {
                break;
            }
            auto at = std::find_if(sending.begin(), sending.end(), [&](const Sending& s) {
                return s.requestor == e.xproperty.window && s.property == e.xproperty.atom;
            });
            if (at == sending.end()) {
                break;
            }
            if (at->finished) {
                sending.erase(at);
                break;
            }
            // The requestor took the last piece: the next one, or the empty end.
            const std::size_t n = std::min(pieceBytes, at->data.size() - at->sent);
            XChangeProperty(display, at->requestor, at->property, at->type, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(at->data.data() + at->sent),
                            static_cast<int>(n));
            at->sent += n;
            at->finished = n == 0;
            at->moved = NowMilliseconds();
            break;
        }
        default:
            break;  // a notify no one waits for any more
    }
    return true;
}

void X11Display::Host::AnswerRequest(const XSelectionRequestEvent& r) {
    XSelectionEvent answer{};
    answer.type = SelectionNotify;
    answer.display = r.display;
    answer.requestor = r.requestor;
    answer.selection = r.selection;
    answer.target = r.target;
    answer.time = r.time;
    answer.property = None;  // refused, unless answered below
    // Clients older than the conventions name no property: the target is it.
    const Atom property = r.property != None ? r.property : r.target;
    const bool known = r.selection == clipboardAtom || r.selection == XA_PRIMARY;
    const Offered& o = offers[r.selection == XA_PRIMARY ? 1 : 0];
    // A request made before the text was ours asks for what was there then,
    // which is not ours to give (the conventions' rule).
    const bool before = r.time != CurrentTime && o.since != CurrentTime &&
                        static_cast<std::int32_t>(r.time - o.since) < 0;
    if (known && o.owned && !before) {
        if (r.target == targetsAtom) {
            const Atom list[] = {targetsAtom, timestampAtom, utf8StringAtom, XA_STRING};
            XChangeProperty(display, r.requestor, property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(list), 4);
            answer.property = property;
        } else if (r.target == timestampAtom) {
            const long since = static_cast<long>(o.since);
            XChangeProperty(display, r.requestor, property, XA_INTEGER, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&since), 1);
            answer.property = property;
        } else if (r.target == utf8StringAtom || r.target == XA_STRING) {
            std::string data = r.target == XA_STRING ? x11::AsLatin1(o.text) : o.text;
            if (data.size() > pieceBytes) {
                // Dropped first: transfers whose requestor went away.
                const std::uint32_t now = NowMilliseconds();
                sending.erase(std::remove_if(sending.begin(), sending.end(),
                                             [&](const Sending& s) {
                                                 return (s.requestor == r.requestor &&
                                                         s.property == property) ||
                                                        now - s.moved > abandonedMilliseconds;
                                             }),
                              sending.end());
                XSelectInput(display, r.requestor, PropertyChangeMask);
                const long size = static_cast<long>(std::min<std::size_t>(data.size(), LONG_MAX));
                XChangeProperty(display, r.requestor, property, incrAtom, 32, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(&size), 1);
                Sending s;
                s.requestor = r.requestor;
                s.property = property;
                s.type = r.target;
                s.data = std::move(data);
                s.moved = now;
                sending.push_back(std::move(s));
            } else {
                XChangeProperty(display, r.requestor, property, r.target, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(data.data()),
                                static_cast<int>(data.size()));
            }
            answer.property = property;
        }
    }
    XSendEvent(display, r.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&answer));
    XFlush(display);
}

template <typename Wanted>
bool X11Display::Host::WaitForSelectionEvent(Wanted wanted, int milliseconds, XEvent* found) {
    const std::uint32_t start = NowMilliseconds();
    Matcher matcher{this};
    for (;;) {
        XFlush(display);
        XEvent e;
        while (XCheckIfEvent(display, &e, MatchesSelectionEvent,
                             reinterpret_cast<XPointer>(&matcher))) {
            if (wanted(e)) {
                *found = e;
                return true;
            }
            HandleSelection(e);
        }
        const auto waited = static_cast<int>(NowMilliseconds() - start);
        if (waited >= milliseconds) {
            return false;
        }
        pollfd p{ConnectionNumber(display), POLLIN, 0};
        poll(&p, 1, milliseconds - waited);
        XEventsQueued(display, QueuedAfterReading);
    }
}

bool X11Display::Host::TakeTransfer(std::string* bytes, Atom* type) {
    Atom actual = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    // The size first, then all of it at once, deleted as it is read.
    if (XGetWindowProperty(display, selectionWindow, transferAtom, 0, 0, False, AnyPropertyType,
                           &actual, &format, &items, &after, &data) != Success) {
        return false;
    }
    XFree(data);
    data = nullptr;
    if (actual == None) {
        return false;
    }
    if (XGetWindowProperty(display, selectionWindow, transferAtom, 0,
                           static_cast<long>((after + 3) / 4), True, AnyPropertyType, &actual,
                           &format, &items, &after, &data) != Success) {
        return false;
    }
    // Xlib gives 32-bit items as longs; only 8-bit text is read as bytes.
    const std::size_t unit = format == 8 ? 1 : (format == 16 ? sizeof(short) : sizeof(long));
    bytes->assign(reinterpret_cast<const char*>(data), items * unit);
    *type = actual;
    XFree(data);
    return true;
}

Time X11Display::Host::ServerTime() {
    // An empty append changes nothing but brings a PropertyNotify that
    // carries the server's time.
    XChangeProperty(display, selectionWindow, timeProbeAtom, XA_STRING, 8, PropModeAppend, nullptr,
                    0);
    XEvent e;
    const bool came = WaitForSelectionEvent(
        [&](const XEvent& ev) {
            return ev.type == PropertyNotify && ev.xproperty.window == selectionWindow &&
                   ev.xproperty.atom == timeProbeAtom;
        },
        answerMilliseconds, &e);
    return came ? e.xproperty.time : CurrentTime;
}

void X11Display::Host::OfferSelection(Selection which, const std::string& text) {
    const Atom atom = which == Selection::Primary ? XA_PRIMARY : clipboardAtom;
    Offered& o = offers[IndexOf(which)];
    o.text = text;
    // The time of the event that made the copy, as the conventions ask; a
    // fresh one from the server when that is not later than the present
    // owner's (the server then keeps the other owner).
    Time when = lastTime != CurrentTime ? lastTime : ServerTime();
    XSetSelectionOwner(display, atom, selectionWindow, when);
    if (XGetSelectionOwner(display, atom) != selectionWindow) {
        when = ServerTime();
        XSetSelectionOwner(display, atom, selectionWindow, when);
    }
    o.owned = XGetSelectionOwner(display, atom) == selectionWindow;
    o.since = when;
    if (!o.owned) {
        o.text.clear();
        PlatformNote(std::string("the X server gave the ") +
                     (which == Selection::Primary ? "primary selection" : "clipboard") +
                     " to another program; the text was not offered");
    }
    XFlush(display);
}

bool X11Display::Host::HostHoldsSelection(Selection which) {
    const Atom atom = which == Selection::Primary ? XA_PRIMARY : clipboardAtom;
    const ::Window owner = XGetSelectionOwner(display, atom);
    return owner != None && owner != selectionWindow;
}

bool X11Display::Host::ReadSelection(Selection which, std::string* text) {
    const Atom atom = which == Selection::Primary ? XA_PRIMARY : clipboardAtom;
    const char* name = which == Selection::Primary ? "primary selection" : "clipboard";
    const Offered& o = offers[IndexOf(which)];
    if (o.owned && XGetSelectionOwner(display, atom) == selectionWindow) {
        *text = o.text;
        return true;
    }
    if (XGetSelectionOwner(display, atom) == None) {
        return false;
    }
    // UTF-8 where the owner offers it, Latin-1 else.
    for (const Atom target : {utf8StringAtom, static_cast<Atom>(XA_STRING)}) {
        XDeleteProperty(display, selectionWindow, transferAtom);
        XConvertSelection(display, atom, target, transferAtom, selectionWindow, lastTime);
        XEvent e;
        const bool answered = WaitForSelectionEvent(
            [&](const XEvent& ev) {
                return ev.type == SelectionNotify && ev.xselection.selection == atom;
            },
            answerMilliseconds, &e);
        if (!answered) {
            PlatformNote(std::string("the program holding the ") + name +
                         " did not answer within 2 seconds; nothing was pasted");
            return false;
        }
        if (e.xselection.property == None) {
            continue;  // not in this form
        }
        std::string bytes;
        Atom type = None;
        if (!TakeTransfer(&bytes, &type)) {
            continue;
        }
        if (type == incrAtom) {
            // In pieces: each new value of the property is the next one,
            // taken (deleted) to ask for more; an empty one ends it.
            bytes.clear();
            for (;;) {
                const bool came = WaitForSelectionEvent(
                    [&](const XEvent& ev) {
                        return ev.type == PropertyNotify &&
                               ev.xproperty.window == selectionWindow &&
                               ev.xproperty.atom == transferAtom &&
                               ev.xproperty.state == PropertyNewValue;
                    },
                    answerMilliseconds, &e);
                if (!came) {
                    PlatformNote(std::string("the program holding the ") + name +
                                 " stopped sending its text; nothing was pasted");
                    return false;
                }
                std::string piece;
                Atom pieceType = None;
                if (!TakeTransfer(&piece, &pieceType)) {
                    continue;  // a value already taken
                }
                if (piece.empty()) {
                    break;
                }
                type = pieceType;
                bytes += piece;
            }
        }
        *text = type == XA_STRING ? Latin1ToUtf8(bytes) : std::move(bytes);
        return true;
    }
    return false;
}

void X11Display::OfferSelection(Selection which, const std::string& text) {
    host->OfferSelection(which, text);
}

bool X11Display::HostHoldsSelection(Selection which) {
    return host->HostHoldsSelection(which);
}

bool X11Display::ReadSelection(Selection which, std::string* text) {
    return host->ReadSelection(which, text);
}

}  // namespace platform
