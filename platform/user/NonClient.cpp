// Frames and captions in the Windows 3.1 look, the minimized icon, and what
// DefWindowProc does with them: hit testing, moving and sizing with an
// outline, minimizing, restoring and maximizing.
#include <algorithm>
#include <cstring>

#include "gdi/CodePage.h"
#include "user/UserState.h"
#include "utf8.h"
#include "wingdi.h"

namespace platform::user {

namespace {

constexpr int iconCellWidth = 64;   // SM_CXICONSPACING: one minimized window's place
constexpr int iconCellHeight = 52;  // the icon and a line of title below it
constexpr int iconTop = 2;

// Paints the box clipped to the buffer; r and b lie just outside it. Callers may pass boxes that
// are empty or reach over the edge, and then nothing, or only the visible part, is touched.
void Fill(Framebuffer& s, int l, int t, int r, int b, std::uint32_t color) {
    l = std::max(l, 0);
    t = std::max(t, 0);
    r = std::min(r, s.Width());
    b = std::min(b, s.Height());
    if (l >= r || t >= b) {
        return;
    }
    s.Touch({l, t, r, b});
    for (int y = t; y < b; ++y) {
        std::fill(s.Row(y) + l, s.Row(y) + r, color);
    }
}

// The four lines lie inside the box, one pixel thick, so outlines drawn one within the other need
// only shrink the box by one.
void Outline(Framebuffer& s, int l, int t, int r, int b, std::uint32_t color) {
    Fill(s, l, t, r, t + 1, color);
    Fill(s, l, b - 1, r, b, color);
    Fill(s, l, t, l + 1, b, color);
    Fill(s, r - 1, t, r, b, color);
}

// A caption box: raised grey button with a triangle pointing up or down.
void CaptionButton(Framebuffer& s, int l, int t, int r, int b, bool up, bool restore) {
    // The order matters where the edges meet: the shadow is painted last and wins over the
    // highlight at the top right and bottom left corners.
    Fill(s, l, t, r, b, buttonFaceColor);
    // The dark left column parts this box from the title or from the box beside it.
    Fill(s, l, t, l + 1, b, frameColor);
    Fill(s, l + 1, t, r, t + 1, buttonHighlightColor);
    Fill(s, l + 1, t, l + 2, b, buttonHighlightColor);
    Fill(s, l + 1, b - 1, r, b, buttonShadowColor);
    Fill(s, r - 1, t, r, b, buttonShadowColor);
    // The centre is that of the grey face, without the dark column at the left.
    int cx = (l + 1 + r) / 2;
    int cy = (t + b) / 2;
    auto triangle = [&](int apexY, bool pointsUp) {
        // Four rows, 1, 3, 5 and 7 pixels wide, counted from the apex.
        for (int i = 0; i < 4; ++i) {
            int y = pointsUp ? apexY + i : apexY - i;
            Fill(s, cx - i, y, cx + i + 1, y + 1, frameColor);
        }
    };
    // Both arrows, four rows each: the upper fills cy - 6 to cy - 3, the lower cy + 2 to cy + 5. A
    // single arrow of either direction fills cy - 2 to cy + 1, so both sit at the same height.
    if (restore) {
        triangle(cy - 6, true);
        triangle(cy + 5, false);
    } else if (up) {
        triangle(cy - 2, true);
    } else {
        triangle(cy + 1, false);
    }
}

// Text through GDI, so that it is rendered like any other; the caller says
// whether the run stays in the screen text.
void DrawTitle(Window* w, const Region::Box& box, std::uint32_t bg, std::uint32_t fg,
               bool keepRun) {
    Framebuffer& s = *w->store;
    Region::Box clip{std::max(box.left, 0), std::max(box.top, 0), std::min(box.right, s.Width()),
                     std::min(box.bottom, s.Height())};
    if (clip.left >= clip.right || clip.top >= clip.bottom || w->text.empty()) {
        return;
    }
    // The context's origin is the corner of the window's own pixels, frame included, so box needs
    // no conversion; the region keeps the text within it.
    HDC dc = CreateWindowDC(&s, POINT{0, 0}, Region(clip));
    if (!dc) {
        return;
    }
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    SetBkMode(dc, OPAQUE);
    // Colours here are 0xRRGGBB while a COLORREF has red in the low byte, so the bytes are taken
    // apart and put together by RGB.
    SetBkColor(dc,
               RGB(static_cast<BYTE>(bg >> 16), static_cast<BYTE>(bg >> 8), static_cast<BYTE>(bg)));
    SetTextColor(
        dc, RGB(static_cast<BYTE>(fg >> 16), static_cast<BYTE>(fg >> 8), static_cast<BYTE>(fg)));
    // No more than 255 bytes of a title are measured and drawn.
    INT n = static_cast<INT>(std::min<std::size_t>(w->text.size(), 255));
    if (utf8::LooksLikeUtf8(w->text)) {
        SetTextCodePage(dc, CP_UTF8);
    }
    DWORD extent = GetTextExtent(dc, w->text.c_str(), n);
    int tw = LOWORD(extent), th = HIWORD(extent);
    // Centred when it fits. A title wider than the box starts at its left edge, so that the
    // beginning stays readable and the end is cut off.
    int x = box.left + std::max(0, (box.right - box.left - tw) / 2);
    int y = box.top + std::max(0, (box.bottom - box.top - th) / 2);
    TextOut(dc, static_cast<INT>(x), static_cast<INT>(y), w->text.c_str(), n);
    // The stock font must be out of the context before the context is released.
    SelectObject(dc, oldFont);
    ReleaseWindowDC(dc);
    if (!keepRun) {
        // The caption is already the "== title" line of the screen text.
        s.Touch(clip);
    }
}

void DrawPicture(Framebuffer& s, const Picture& p, int left, int top) {
    s.Touch({left, top, left + p.width, top + p.height});
    for (int y = 0; y < p.height; ++y) {
        int sy = top + y;
        if (sy < 0 || sy >= s.Height()) {
            continue;
        }
        for (int x = 0; x < p.width; ++x) {
            int sx = left + x;
            if (sx < 0 || sx >= s.Width()) {
                continue;
            }
            // A row of either plane is 4 bytes, room for 32 pixels, the leftmost in the highest
            // bit: x 10, y 2 is byte 2 * 4 + 1 = 9, bit 0x20.
            std::size_t i = static_cast<std::size_t>(y) * 4 + x / 8;
            int bit = 0x80 >> (x % 8);
            // A plane that is too short counts as 0 bits instead of being read past its end.
            bool a = i < p.andPlane.size() && (p.andPlane[i] & bit);
            bool xo = i < p.xorPlane.size() && (p.xorPlane[i] & bit);
            std::uint32_t& px = s.Row(sy)[sx];
            // The usual icon rule: AND 1 keeps the pixel below, or inverts it when XOR is 1 as
            // well; AND 0 gives white or black by the XOR bit.
            px = a ? (xo ? (~px & 0xFFFFFF) : px) : (xo ? 0xFFFFFF : 0x000000);
        }
    }
}

void DrawIconic(Window* w) {
    Framebuffer& s = *w->store;
    Fill(s, 0, 0, s.Width(), s.Height(), desktopColor);
    const Picture* p = PictureOfIcon(w->windowClass->icon);
    // A class without an icon gets the standard application icon.
    if (p == nullptr) {
        p = PictureOfIcon(LoadIcon(HINSTANCE(), IDI_APPLICATION));
    }
    if (p) {
        DrawPicture(s, *p, (s.Width() - p->width) / 2, iconTop);
    }
    bool active = State().active == w->handle;
    // The title starts at row 36, below a 32 pixel icon that begins at row 2, and has the last 16
    // of the cell's 52 rows. Unlike a caption, it keeps its run in the screen text.
    DrawTitle(w, {0, iconTop + 34, s.Width(), s.Height()},
              active ? activeCaptionColor : desktopColor,
              active ? activeCaptionTextColor : 0x000000, true);
}

// The least and greatest width and height a drag of the frame gives the
// window: its own limits, never below the system's minimum; a greatest of 0
// has no limit.
struct Limits {
    int minWidth, minHeight, maxWidth, maxHeight;
};

Limits TrackLimits(const Window& w) {
    // The system's minimum is 100 by 27, so a window that set no limits of its own still stops
    // there.
    Limits l{std::max(w.minWidth, static_cast<int>(GetSystemMetrics(SM_CXMINTRACK))),
             std::max(w.minHeight, static_cast<int>(GetSystemMetrics(SM_CYMINTRACK))), w.maxWidth,
             w.maxHeight};
    // A greatest size below the least is raised to it, so that Held cannot be given two limits
    // that contradict each other: least 300 with greatest 200 becomes 300 for both.
    l.maxWidth = l.maxWidth > 0 ? std::max(l.maxWidth, l.minWidth) : 0;
    l.maxHeight = l.maxHeight > 0 ? std::max(l.maxHeight, l.minHeight) : 0;
    return l;
}

// Where a side dragged by d from at, against the fixed side, ends up held to
// the least and greatest extent (greatest 0: none); low tells whether the
// dragged side is the left or top one.
int Held(int at, int d, int fixed, bool low, int least, int greatest) {
    // Works on the extent, not on the position, so one clamp serves both sides. A left side at 100
    // dragged by 150 towards a right side at 300 leaves 50; with a least of 100 the side is held
    // at 200.
    int extent = low ? fixed - (at + d) : (at + d) - fixed;
    extent = std::max(extent, least);
    if (greatest > 0) {
        extent = std::min(extent, greatest);
    }
    return low ? fixed - extent : fixed + extent;
}

// Reckons from the box at the start of the drag, not from the last outline. So a side held at its
// limit follows the pointer again as soon as the pointer is back in range.
Region::Box Tracked(const Window& w, const Region::Box& start, INT hit, int dx, int dy) {
    Region::Box r = start;
    const Limits l = TrackLimits(w);
    switch (hit) {
        case HTCAPTION:
            // A move keeps the size, so the limits play no part.
            return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
        case HTLEFT:
        case HTTOPLEFT:
        case HTBOTTOMLEFT:
            r.left = Held(r.left, dx, r.right, true, l.minWidth, l.maxWidth);
            break;
        case HTRIGHT:
        case HTTOPRIGHT:
        case HTBOTTOMRIGHT:
            r.right = Held(r.right, dx, r.left, false, l.minWidth, l.maxWidth);
            break;
        default:
            break;
    }
    // A corner appears in both switches: the first has set its width, this one sets its height.
    switch (hit) {
        case HTTOP:
        case HTTOPLEFT:
        case HTTOPRIGHT:
            r.top = Held(r.top, dy, r.bottom, true, l.minHeight, l.maxHeight);
            break;
        case HTBOTTOM:
        case HTBOTTOMLEFT:
        case HTBOTTOMRIGHT:
            r.bottom = Held(r.bottom, dy, r.top, false, l.minHeight, l.maxHeight);
            break;
        default:
            break;
    }
    return r;
}

void ShowOutline(const Region::Box& box, bool on) {
    UserState& s = State();
    // The old outline's place is marked before the box is overwritten, or its lines would stay on
    // the screen.
    if (s.outlineShown) {
        AddScreenDamage(s.outline);
    }
    s.outlineShown = on;
    s.outline = box;
    if (on) {
        AddScreenDamage(box);
    }
}

// The modal loop of a move or a size, as Windows 3.1 runs it: an outline
// follows the pointer and the window moves once, when the button comes up.
void TrackMoveSize(Window* w, INT hit, POINT start) {
    // from stays as it was for the whole drag; it is the base of each step and what Escape goes
    // back to.
    Region::Box from = w->rect;
    Region::Box to = from;
    ShowOutline(to, true);
    bool done = false;
    InputEvent e;
    while (!done && NextRawInput(&e)) {
        switch (e.kind) {
            case InputEvent::Kind::Move:
                to = Tracked(*w, from, hit, e.pt.x - start.x, e.pt.y - start.y);
                ShowOutline(to, true);
                break;
            case InputEvent::Kind::ButtonUp:
                // Only the left button ends the drag; the release point counts even if no move to
                // it was reported.
                if (e.button == 0) {
                    to = Tracked(*w, from, hit, e.pt.x - start.x, e.pt.y - start.y);
                    done = true;
                }
                break;
            case InputEvent::Kind::KeyDown:
                if (e.virtualKey == VK_ESCAPE) {
                    to = from;
                    done = true;
                }
                break;
            default:
                break;
        }
        // The program can run while input is awaited and may destroy the window. Running in
        // DefWindowProc keeps w readable, but nothing may be done with it except leave.
        if (w->destroyed) {
            break;
        }
    }
    // Every way out of the loop comes through here, so the outline does not stay behind.
    ShowOutline(to, false);
    // A click on the caption without a drag ends here, and so does Escape: the window is not
    // moved.
    if (w->destroyed || (to.left == from.left && to.top == from.top && to.right == from.right &&
                         to.bottom == from.bottom)) {
        return;
    }
    // Only the icon changes place: restoreRect is left alone, so the window later comes back where
    // it was before it was minimized.
    if (w->IsMinimized()) {
        AddScreenDamage(w->rect);
        w->rect = to;
        TreeChanged();
        AddScreenDamage(w->rect);
        return;
    }
    MoveWindow(w->handle, static_cast<INT>(to.left), static_cast<INT>(to.top),
               static_cast<INT>(to.right - to.left), static_cast<INT>(to.bottom - to.top), TRUE);
}

// Holds a caption box pressed until the button comes up; true when it came up
// over the box.
bool TrackBox(Window* w, INT hit) {
    InputEvent e;
    // Other input that arrives while the button is held is swallowed here.
    while (NextRawInput(&e)) {
        if (e.kind == InputEvent::Kind::ButtonUp && e.button == 0) {
            // destroyed is asked first, so that no hit test is made on a window that is gone.
            // Coming up over anything but the same box cancels the press.
            return !w->destroyed && HitTest(*w, e.pt) == hit;
        }
    }
    return false;
}

Region::Box IconSlot(Window* w) {
    UserState& s = State();
    for (int slot = 0;; ++slot) {
        // Slots run from the left along the bottom edge: on a 640 by 480 screen slot 2 is 128 to
        // 192 across and 428 to 480 down.
        Region::Box r{slot * iconCellWidth, s.screenHeight - iconCellHeight,
                      (slot + 1) * iconCellWidth, s.screenHeight};
        bool taken = false;
        for (Window* o : s.desktop->children) {
            // Only an icon exactly on the slot takes it; one that was dragged away leaves its slot
            // free.
            if (o != w && o->IsMinimized() && o->rect.left == r.left && o->rect.top == r.top) {
                taken = true;
            }
        }
        // The first slot that reaches past the right edge is given out even if taken, so the
        // search comes to an end.
        if (!taken || r.right > s.screenWidth) {
            return r;
        }
    }
}

void Maximize(Window* w) {
    UserState& s = State();
    // Kept aside before the move changes rect; it becomes restoreRect below.
    Region::Box saved = w->rect;
    Insets in = NonClientInsets(*w);
    // The frame is pushed off the screen while the caption stays visible, which is why the top
    // uses in.left, the frame alone, and not in.top. With a frame of 4 on 640 by 480 the window
    // goes to -4, -4 and is 648 by 488.
    MoveWindow(w->handle, static_cast<INT>(-in.left), static_cast<INT>(-in.left),
               static_cast<INT>(s.screenWidth + in.left + in.right),
               static_cast<INT>(s.screenHeight + in.left + in.bottom), TRUE);
    if (!w->destroyed) {
        w->style |= WS_MAXIMIZE;
        TreeChanged();
        w->restoreRect = saved;
        // Drawn again now that the flag is set, so that the maximize box shows the double arrow.
        DrawNonClient(w);
    }
}

}  // namespace

void DrawNonClient(Window* w) {
    // The desktop (no parent), child windows and windows without pixels have nothing to draw here.
    if (w == nullptr || !w->store || w->parent == nullptr || !w->IsTopLevel()) {
        return;
    }
    if (w->IsMinimized()) {
        DrawIconic(w);
        return;
    }
    Framebuffer& s = *w->store;
    Insets in = NonClientInsets(*w);
    int W = s.Width(), H = s.Height();
    if (in.left == 0 && in.top == 0) {
        return;
    }
    bool active = State().active == w->handle;
    // The left inset is the frame's thickness alone; the top one also holds the caption.
    int f = in.left;
    // The frame: black outside, the border colour, black inside.
    Outline(s, 0, 0, W, H, frameColor);
    // With a frame of 4, row 0 is black, rows 1 and 2 have the border colour and row 3 is black. A
    // frame of 1 or 2 has no room for the coloured band.
    if (f > 2) {
        Fill(s, 1, 1, W - 1, f - 1, borderColor);
        Fill(s, 1, H - f + 1, W - 1, H - 1, borderColor);
        Fill(s, 1, 1, f - 1, H - 1, borderColor);
        Fill(s, W - f + 1, 1, W - 1, H - 1, borderColor);
        Outline(s, f - 1, f - 1, W - f + 1, H - f + 1, frameColor);
    }
    // WS_CAPTION is made of two bits, so both must be compared; a window with a mere border has
    // one of them.
    if ((w->style & WS_CAPTION) != WS_CAPTION) {
        return;
    }
    int ct = f, cb = in.top;  // the caption band, its last row the line under it
    Fill(s, f, ct, W - f, cb - 1, active ? activeCaptionColor : inactiveCaptionColor);
    Fill(s, f, cb - 1, W - f, cb, frameColor);
    int right = W - f;
    int box = GetSystemMetrics(SM_CXSIZE);
    // The boxes are laid from the right, and right moves in by one box each time. HitTest repeats
    // this layout; a change here has to be made there too, or clicks will miss what is drawn.
    if (w->style & WS_MAXIMIZEBOX) {
        CaptionButton(s, right - box, ct, right, cb - 1, true, w->IsMaximized());
        right -= box;
    }
    if (w->style & WS_MINIMIZEBOX) {
        CaptionButton(s, right - box, ct, right, cb - 1, false, false);
        right -= box;
    }
    // The title is centred in what the boxes have left over.
    DrawTitle(w, {f, ct, right, cb - 1}, active ? activeCaptionColor : inactiveCaptionColor,
              active ? activeCaptionTextColor : inactiveCaptionTextColor, false);
}

INT HitTest(const Window& w, POINT p) {
    Region::Box b = WindowBoxOnScreen(w);
    if (p.x < b.left || p.x >= b.right || p.y < b.top || p.y >= b.bottom) {
        return HTNOWHERE;
    }
    // All of an icon counts as caption, so it can be dragged, and a double click on it restores
    // the window.
    if (w.IsMinimized()) {
        return HTCAPTION;
    }
    Insets in = NonClientInsets(w);
    int x = p.x - b.left, y = p.y - b.top;
    int W = b.right - b.left, H = b.bottom - b.top;
    if (x >= in.left && x < W - in.right && y >= in.top && y < H - in.bottom) {
        return HTCLIENT;
    }
    int f = in.left;
    bool caption = (w.style & WS_CAPTION) == WS_CAPTION && w.IsTopLevel();
    if (x >= f && x < W - f && y >= f && y < in.top && caption) {
        int box = GetSystemMetrics(SM_CXSIZE);
        int right = W - f;
        // The same steps as in DrawNonClient: without a maximize box, the minimize box stands at
        // the far right.
        if (w.style & WS_MAXIMIZEBOX) {
            if (x >= right - box) {
                return HTZOOM;
            }
            right -= box;
        }
        if ((w.style & WS_MINIMIZEBOX) && x >= right - box && x < right) {
            return HTREDUCE;
        }
        return HTCAPTION;
    }
    // Without a sizing frame, and while maximized, the border is dead: DefaultNonClient does
    // nothing on HTBORDER.
    if (!(w.style & WS_THICKFRAME) || !w.IsTopLevel() || w.IsMaximized()) {
        return HTBORDER;
    }
    // Corners reach along the sides by the caption's height plus the frame, 24 pixels for 20 and
    // 4, since the frame's own thickness would be hard to hit.
    int corner = GetSystemMetrics(SM_CYCAPTION) + f;
    if (x < f) {
        return y < corner ? HTTOPLEFT : (y >= H - corner ? HTBOTTOMLEFT : HTLEFT);
    }
    if (x >= W - f) {
        return y < corner ? HTTOPRIGHT : (y >= H - corner ? HTBOTTOMRIGHT : HTRIGHT);
    }
    if (y < f) {
        return x < corner ? HTTOPLEFT : (x >= W - corner ? HTTOPRIGHT : HTTOP);
    }
    return x < corner ? HTBOTTOMLEFT : (x >= W - corner ? HTBOTTOMRIGHT : HTBOTTOM);
}

void MaximizeAsked(Window* w) {
    if (w->IsMinimized()) {
        Restore(w);
    }
    // Restore sends messages, so the window may be gone by now, or may come back already
    // maximized.
    if (w->destroyed || w->IsMaximized()) {
        return;
    }
    if (State().ownWindows) {
        // The host's window manager gives the size; it comes back as a
        // placement, maximized.
        w->hostAsk = Window::HostAsk::Maximize;
    } else {
        Maximize(w);
    }
}

void Minimize(Window* w) {
    UserState& s = State();
    if (w->IsMinimized() || !w->IsTopLevel()) {
        return;
    }
    // Losing the focus can run the program's code, which may destroy the window, so this comes
    // before anything is changed.
    DropFocusWithin(w);
    if (w->destroyed) {
        return;
    }
    // Asked before WS_MINIMIZE is set, while the answer is still that of the open window.
    bool shown = IsShown(*w);
    if (s.ownWindows) {
        // The host shows the icon: the window keeps its place and its
        // pixels, and draws nothing until it is restored.
        w->restoreRect = w->rect;
        w->style |= WS_MINIMIZE;
        TreeChanged();
        RefreshContexts(w);
        Region::Box c = ClientBox(*w);
        // The size reported is that of the client area, which has not changed.
        Send(w, WM_SIZE, SIZE_MINIMIZED,
             MAKELPARAM(static_cast<WORD>(c.right - c.left), static_cast<WORD>(c.bottom - c.top)));
        return;
    }
    // The place the open window leaves must be marked before rect becomes the icon's.
    if (shown) {
        AddScreenDamage(w->rect);
    }
    // Saved before rect is overwritten: Restore knows the old place only from here.
    w->restoreRect = w->rect;
    w->style |= WS_MINIMIZE;
    w->rect = IconSlot(w);
    // The pixels shrink to the icon's cell; what the window showed is lost, and Restore has it
    // painted anew.
    w->store->Resize(w->rect.right - w->rect.left, w->rect.bottom - w->rect.top, desktopColor);
    TreeChanged();
    DrawNonClient(w);
    if (shown) {
        AddScreenDamage(w->rect);
    }
    RefreshContexts(w);
    (void)s;
    // Sent last, when rect, pixels and contexts agree, because the program may act on it at once.
    // Here the size is that of the icon's cell.
    Send(w, WM_SIZE, SIZE_MINIMIZED,
         MAKELPARAM(static_cast<WORD>(w->rect.right - w->rect.left),
                    static_cast<WORD>(w->rect.bottom - w->rect.top)));
}

void Restore(Window* w) {
    if (!w->IsMinimized()) {
        return;
    }
    // Marks the place of the icon, before rect goes back.
    AddScreenDamage(w->rect);
    w->style &= ~WS_MINIMIZE;
    bool sized = w->rect.right - w->rect.left != w->restoreRect.right - w->restoreRect.left ||
                 w->rect.bottom - w->rect.top != w->restoreRect.bottom - w->restoreRect.top;
    w->rect = w->restoreRect;
    // With own windows and an unchanged size the old pixels are still good and are kept; otherwise
    // the window starts out white.
    if (sized || !State().ownWindows) {
        w->store->Resize(w->rect.right - w->rect.left, w->rect.bottom - w->rect.top, 0xFFFFFF);
    }
    TreeChanged();
    DrawNonClient(w);
    Expose(w, Region(w->store->Bounds()));
    AddScreenDamage(w->rect);
    RefreshContexts(w);
    Region::Box c = ClientBox(*w);
    Send(w, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(c.left), static_cast<WORD>(c.top)));
    // Each message may destroy the window, so it is asked again before the next step.
    if (!w->destroyed) {
        Send(w, WM_SIZE, SIZE_RESTORED,
             MAKELPARAM(static_cast<WORD>(c.right - c.left), static_cast<WORD>(c.bottom - c.top)));
    }
    if (!w->destroyed && w->IsVisibleFlag()) {
        Window* a = FindWindow(State().active);
        // A window that is still the active one would see no change of activation, so it is given
        // the focus directly.
        if (a == w) {
            SetFocus(w->handle);
        } else {
            Activate(w, WA_ACTIVE);
        }
    }
}

LRESULT DefaultNonClient(Window* w, UINT message, WPARAM wParam, LPARAM lParam) {
    POINT p{static_cast<INT>(LOWORD(static_cast<DWORD>(lParam))),
            static_cast<INT>(HIWORD(static_cast<DWORD>(lParam)))};
    // A hit code only for the two mouse messages; with WM_SYSCOMMAND wParam is the command, and
    // hit is not used.
    INT hit = static_cast<INT>(wParam);
    switch (message) {
        case WM_NCLBUTTONDOWN:
            if (!w->IsTopLevel()) {
                return 0;
            }
            if (hit == HTCAPTION) {
                // The action goes out as a WM_SYSCOMMAND to the window's own procedure, so the
                // program can handle or refuse it before it comes back here.
                Send(w, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lParam);
            } else if (hit >= HTLEFT && hit <= HTBOTTOMRIGHT) {
                // The low four bits tell which side is dragged: 1 for HTLEFT up to 8 for
                // HTBOTTOMRIGHT.
                Send(w, WM_SYSCOMMAND, static_cast<WPARAM>(SC_SIZE + (hit - HTLEFT + 1)), lParam);
            } else if (hit == HTREDUCE || hit == HTZOOM) {
                // Nothing is sent until the button comes up over the same box.
                if (TrackBox(w, hit) && !w->destroyed) {
                    WPARAM command = hit == HTREDUCE
                                         ? SC_MINIMIZE
                                         : (w->IsMaximized() ? SC_RESTORE : SC_MAXIMIZE);
                    Send(w, WM_SYSCOMMAND, command, lParam);
                }
            }
            return 0;
        case WM_NCLBUTTONDBLCLK:
            if (hit == HTCAPTION && w->IsTopLevel()) {
                // An icon or a maximized window goes back; any other is maximized, if it has the
                // box for it.
                if (w->IsMinimized() || w->IsMaximized()) {
                    Send(w, WM_SYSCOMMAND, SC_RESTORE, lParam);
                } else if (w->style & WS_MAXIMIZEBOX) {
                    Send(w, WM_SYSCOMMAND, SC_MAXIMIZE, lParam);
                }
            }
            return 0;
        case WM_SYSCOMMAND:
            // The low four bits belong to the dragged side, so they are masked off before the
            // command is compared.
            switch (wParam & 0xFFF0) {
                case SC_MOVE:
                case SC_SIZE: {
                    // Turns the side back into its hit code: 8 gives HTLEFT + 7, which is
                    // HTBOTTOMRIGHT.
                    INT h = (wParam & 0xFFF0) == SC_MOVE
                                ? HTCAPTION
                                : static_cast<INT>(HTLEFT + (wParam & 0xF) - 1);
                    if ((wParam & 0xF) == 0) {
                        return 0;  // the keyboard forms of move and size are not offered
                    }
                    TrackMoveSize(w, h, p);
                    return 0;
                }
                case SC_MINIMIZE:
                    ShowWindow(w->handle, SW_MINIMIZE);
                    return 0;
                case SC_MAXIMIZE:
                    MaximizeAsked(w);
                    return 0;
                case SC_RESTORE:
                    // Minimized is asked first: a window that was maximized before it became an
                    // icon opens again to restoreRect, as its first step back.
                    if (w->IsMinimized()) {
                        Restore(w);
                    } else if (w->IsMaximized() && State().ownWindows) {
                        w->hostAsk = Window::HostAsk::Restore;
                    } else if (w->IsMaximized()) {
                        // Copied, so that the four values stay together whatever MoveWindow does
                        // to the window.
                        Region::Box r = w->restoreRect;
                        MoveWindow(w->handle, static_cast<INT>(r.left), static_cast<INT>(r.top),
                                   static_cast<INT>(r.right - r.left),
                                   static_cast<INT>(r.bottom - r.top), TRUE);
                        if (!w->destroyed) {
                            DrawNonClient(w);
                        }
                    }
                    return 0;
                default:
                    return 0;
            }
        default:
            return 0;
    }
}

}  // namespace platform::user

using namespace platform::user;

namespace {

// Counts as a running procedure, so that windows destroyed meanwhile (a move
// loop runs the program's procedures) stay readable until it returns.
struct Running {
    Running() { ++State().sendDepth; }
    ~Running() { --State().sendDepth; }
    // A copy would lower the count a second time when it goes, so copying is forbidden.
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
};

}  // namespace

BOOL CorvexSetSizeLimits(HWND window, INT minWidth, INT minHeight, INT maxWidth, INT maxHeight) {
    Window* w = FindWindow(window);
    if (w == nullptr || !w->IsTopLevel()) {
        return FALSE;
    }
    // Negative limits become 0, which means no limit of its own. The window is not resized here;
    // TrackLimits reads the values when the frame is dragged.
    w->minWidth = std::max(static_cast<int>(minWidth), 0);
    w->minHeight = std::max(static_cast<int>(minHeight), 0);
    w->maxWidth = std::max(static_cast<int>(maxWidth), 0);
    w->maxHeight = std::max(static_cast<int>(maxHeight), 0);
    return TRUE;
}

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = FindWindow(window);
    if (w == nullptr) {
        return 0;  // WM_QUIT and messages for windows that are gone
    }
    // Must stand before anything that can run the program's code: Peek empties the graveyard only
    // at depth 0, and w is used after such calls.
    Running running;
    switch (message) {
        case WM_ERASEBKGND: {
            HBRUSH brush = w->windowClass->background;
            // 0 tells the caller that the background was not erased; 1 below, that it was.
            if (!brush) {
                return 0;
            }
            RECT r;
            GetClientRect(window, &r);
            FillRect(HDC(static_cast<std::uint16_t>(wParam)), &r, brush);
            return 1;
        }
        case WM_ACTIVATE:
            // A high word other than 0 means that the window is minimized, and an icon does not
            // take the focus.
            if (LOWORD(static_cast<DWORD>(wParam)) != WA_INACTIVE &&
                HIWORD(static_cast<DWORD>(lParam)) == 0) {
                SetFocus(window);
            }
            return 0;
        case WM_NCHITTEST: {
            POINT p{static_cast<INT>(LOWORD(static_cast<DWORD>(lParam))),
                    static_cast<INT>(HIWORD(static_cast<DWORD>(lParam)))};
            return HitTest(*w, p);
        }
        case WM_NCLBUTTONDOWN:
        case WM_NCLBUTTONDBLCLK:
        case WM_SYSCOMMAND:
            return DefaultNonClient(w, message, wParam, lParam);
        case WM_CLOSE:
            DestroyWindow(window);
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            // Paints nothing, but the pair validates the window; without it the same WM_PAINT
            // would be found again at the next read.
            BeginPaint(window, &ps);
            EndPaint(window, &ps);
            return 0;
        }
        default:
            return 0;
    }
}
