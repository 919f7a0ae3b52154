// Device contexts: the display context, memory contexts, the window contexts
// USER makes, their capabilities, attributes and clipping.
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "gdi/GdiState.h"
#include "kernel/Notes.h"
#include "utf8.h"

using namespace platform;

namespace platform {

namespace {

// Keeps device contexts behind handles: it creates them with the stock objects selected, works out
// where they may draw, answers for their capabilities and attributes, and takes them down again.
// Every entry point turns its handle into an object through FindDC and fails quietly when there is
// none. Selection counts on pens, brushes, fonts, palettes and bitmaps go up in Defaults and down
// in Release, so the two must stay paired. The drawable region is cached in the context and tied
// to clipVersion, which has to rise with each change of origin, visible region or clip. Screen
// size and resolution come from the environment once.
constexpr int defaultDpi = 96;
constexpr int mostDpi = 10000;
// Beyond this the toolkit's 16-bit coordinates would wrap.
constexpr int mostScreenSide = 16384;

// A whole number from low to high, the whole text; false for anything else.
bool WholeNumber(const char* text, long low, long high, long* value) {
    // strtol would skip leading spaces and accept a sign, so the first character must be a digit.
    // This also turns away empty text.
    if (text == nullptr || *text < '0' || *text > '9') {
        return false;
    }
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old error would
    // otherwise spoil a good number.
    errno = 0;
    const long n = std::strtol(text, &end, 10);
    // The end test refuses trailing text such as "96dpi". On any failure the caller's value is
    // left untouched.
    if (errno != 0 || *end != '\0' || n < low || n > high) {
        return false;
    }
    *value = n;
    return true;
}

int ReadDpi() {
    const char* v = std::getenv("CORVEX_DPI");
    long dpi = defaultDpi;
    // An unset or empty variable gives the default silently; only text that fails the check is
    // noted.
    if (v != nullptr && *v != '\0' && !WholeNumber(v, 1, mostDpi, &dpi)) {
        PlatformNote("CORVEX_DPI '" + utf8::Printable(v) + "' is not a whole number from 1 to " +
                     std::to_string(mostDpi) + "; using " + std::to_string(defaultDpi));
        dpi = defaultDpi;
    }
    return static_cast<int>(dpi);
}

struct ScreenSize {
    int width = 1024;
    int height = 768;
};

ScreenSize ReadScreen() {
    ScreenSize s;
    const char* v = std::getenv("CORVEX_SCREEN");
    if (v == nullptr || *v == '\0') {
        return s;
    }
    const std::string setting = v;
    // The text is split at the first x of either case. "1280x1024x2" leaves "1024x2" as the
    // height, which WholeNumber refuses, and "x600" fails for its empty width.
    const std::size_t x = setting.find_first_of("xX");
    long w = 0;
    long h = 0;
    if (x == std::string::npos ||
        !WholeNumber(setting.substr(0, x).c_str(), 1, mostScreenSide, &w) ||
        !WholeNumber(setting.substr(x + 1).c_str(), 1, mostScreenSide, &h)) {
        PlatformNote("CORVEX_SCREEN '" + utf8::Printable(setting) +
                     "' is not WIDTHxHEIGHT, each from 1 to " + std::to_string(mostScreenSide) +
                     "; using " + std::to_string(s.width) + "x" + std::to_string(s.height));
        return s;
    }
    // The result takes the numbers only after both have passed, so one bad side cannot mix a set
    // width with a default height.
    s.width = static_cast<int>(w);
    s.height = static_cast<int>(h);
    return s;
}

const ScreenSize& Screen() {
    // Read on first use and kept, so a later change of the environment has no effect and a bad
    // setting is noted only once.
    static const ScreenSize s = ReadScreen();
    return s;
}

// Puts the default objects into a new context, as Windows does.
// The stock objects every context starts with, looked up once.
struct DefaultObjects {
    // Each StockObject call overwrites h, so the handle has to be taken before the next call. The
    // shared pointers keep the objects alive for the plain pointers that contexts hold.
    DefaultObjects() {
        HGDIOBJ h;
        pen = std::static_pointer_cast<PenObject>(StockObject(BLACK_PEN, &h));
        penHandle = HPEN(h);
        brush = std::static_pointer_cast<BrushObject>(StockObject(WHITE_BRUSH, &h));
        brushHandle = HBRUSH(h);
        font = std::static_pointer_cast<FontObject>(StockObject(SYSTEM_FONT, &h));
        fontHandle = HFONT(h);
        palette = std::static_pointer_cast<PaletteObject>(StockObject(DEFAULT_PALETTE, &h));
        paletteHandle = HPALETTE(h);
    }
    std::shared_ptr<PenObject> pen;
    std::shared_ptr<BrushObject> brush;
    std::shared_ptr<FontObject> font;
    std::shared_ptr<PaletteObject> palette;
    HPEN penHandle;
    HBRUSH brushHandle;
    HFONT fontHandle;
    HPALETTE paletteHandle;
};

// Expects a context with nothing selected, either new or just released. Called over live
// selections it would lose their counts, because it replaces the pointers without lowering
// anything.
void Defaults(DeviceContextObject& dc) {
    // The holder is never deleted, so the plain pointers taken from it stay good in every context.
    static const DefaultObjects* stock = new DefaultObjects;  // as long as the stock objects
    dc.pen = stock->pen.get();
    dc.penHandle = stock->penHandle;
    dc.brush = stock->brush.get();
    dc.brushHandle = stock->brushHandle;
    dc.font = stock->font.get();
    dc.fontHandle = stock->fontHandle;
    dc.palette = stock->palette.get();
    dc.paletteHandle = stock->paletteHandle;
    dc.pen->selections++;
    dc.brush->selections++;
    dc.font->selections++;
    dc.palette->selections++;
    // Only a memory context draws into a bitmap, and it starts with the stock one.
    if (dc.type == DeviceContextObject::Type::Memory) {
        dc.bitmap = StockBitmap(&dc.bitmapHandle);
        dc.bitmap->selections++;
    }
}

// Undoes the counts of Defaults or of whatever was selected since. The pointers are cleared as
// well, so a second call lowers nothing twice.
void Release(DeviceContextObject& dc) {
    if (dc.pen) {
        dc.pen->selections--;
    }
    if (dc.brush) {
        dc.brush->selections--;
    }
    if (dc.font) {
        dc.font->selections--;
    }
    if (dc.palette) {
        dc.palette->selections--;
    }
    if (dc.bitmap) {
        dc.bitmap->selections--;
    }
    dc.pen = nullptr;
    dc.brush = nullptr;
    dc.font = nullptr;
    dc.palette = nullptr;
    dc.bitmap.reset();
}

HDC AddDC(std::shared_ptr<DeviceContextObject> dc) {
    Defaults(*dc);
    // Zero means the table gave no handle. The counts Defaults raised on the shared stock objects
    // must then be taken back, and the caller gets a null handle.
    std::uint16_t v = Handles().Add(dc);
    if (!v) {
        Release(*dc);
    }
    return HDC(v);
}

}  // namespace

int ScreenWidth() {
    return Screen().width;
}
int ScreenHeight() {
    return Screen().height;
}
int ScreenDpi() {
    static const int dpi = ReadDpi();
    return dpi;
}

// Gives null for a handle that is unknown or of another kind. The pointer carries no ownership, so
// it must not be used after the handle is removed.
DeviceContextObject* FindDC(HDC dc) {
    return Handles().PeekAs<DeviceContextObject>(dc.value, ObjectKind::DeviceContext);
}

const Region& CachedDrawableRegion(const DeviceContextObject& dc) {
    const Framebuffer* s = dc.Target();
    // Without a target the size is recorded as -1 by -1, which no real framebuffer has.
    int w = s ? s->Width() : -1, h = s ? s->Height() : -1;
    // Target, size and clip version together are the key. Code that changes the clip, the visible
    // region or the origin without raising clipVersion would leave painters with the old region.
    if (dc.drawableFramebuffer != s || dc.drawableWidth != w || dc.drawableHeight != h ||
        dc.drawableVersion != dc.clipVersion) {
        // The region is replaced in place, so references handed out earlier, such as the one a
        // Canvas holds, see the new contents.
        dc.drawable = DrawableRegion(dc);
        dc.drawableFramebuffer = s;
        dc.drawableWidth = w;
        dc.drawableHeight = h;
        dc.drawableVersion = dc.clipVersion;
    }
    return dc.drawable;
}

Region DrawableRegion(const DeviceContextObject& dc) {
    Framebuffer* s = dc.Target();
    if (!s) {
        return Region();
    }
    // Starts from the whole framebuffer and only ever shrinks. Without a target the region is
    // empty and nothing can be drawn.
    Region r(s->Bounds());
    if (dc.type == DeviceContextObject::Type::Window) {
        r.Intersect(dc.visible);
    }
    if (dc.hasClip) {
        // The clip is kept in device coordinates, the result is in framebuffer ones. A copy is
        // shifted so the stored clip stays as set: with origin (100, 50), a clip of 0, 0, 20, 20
        // becomes 100, 50, 120, 70.
        Region c = dc.clip;
        c.Offset(dc.originX, dc.originY);
        r.Intersect(c);
    }
    return r;
}

}  // namespace platform

HDC CreateDC(LPCSTR driver, LPCSTR, LPCSTR, const void*) {
    if (!driver) {
        return HDC();
    }
    const char* want = "DISPLAY";
    // Compares without regard to ASCII case and includes the closing zero. "DISP" stops at its
    // zero against 'L' and "DISPLAY2" at '2' against zero, so neither text is read past its end.
    for (int i = 0;; ++i) {
        char c = driver[i];
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
        if (c != want[i]) {
            return HDC();
        }
        if (c == 0) {
            break;
        }
    }
    return AddDC(std::make_shared<DeviceContextObject>(DeviceContextObject::Type::Display));
}

HDC CreateCompatibleDC(HDC dc) {
    // Null means the screen; any other handle must be a live context.
    if (dc && !FindDC(dc)) {
        return HDC();
    }
    // The given context is only checked, not copied from: the new one has default attributes and
    // the stock bitmap.
    return AddDC(std::make_shared<DeviceContextObject>(DeviceContextObject::Type::Memory));
}

BOOL DeleteDC(HDC dc) {
    DeviceContextObject* d = FindDC(dc);
    // Window contexts end with ReleaseDC or EndPaint, which USER maps onto
    // ReleaseWindowDC.
    if (!d || d->type == DeviceContextObject::Type::Window) {
        return FALSE;
    }
    // Release needs the object, so it runs before the handle is removed; d is not used after that.
    Release(*d);
    Handles().Remove(dc.value);
    return TRUE;
}

namespace platform {

HDC CreateWindowDC(Framebuffer* framebuffer, POINT origin, const Region& visible) {
    if (!framebuffer) {
        return HDC();
    }
    auto dc = std::make_shared<DeviceContextObject>(DeviceContextObject::Type::Window);
    dc->windowFramebuffer = framebuffer;
    dc->originX = origin.x;
    dc->originY = origin.y;
    dc->visible = visible;
    // The origin and visible region were just set, so the version moves on, as in SetWindowDCClip.
    ++dc->clipVersion;
    return AddDC(dc);
}

// Moves a live window context without touching its attributes or the clip set by SelectClipRgn. As
// that clip is in device coordinates, it moves along with the new origin.
BOOL SetWindowDCClip(HDC dc, POINT origin, const Region& visible) {
    DeviceContextObject* d = FindDC(dc);
    if (!d || d->type != DeviceContextObject::Type::Window) {
        return FALSE;
    }
    d->originX = origin.x;
    d->originY = origin.y;
    d->visible = visible;
    ++d->clipVersion;
    return TRUE;
}

BOOL ReleaseWindowDC(HDC dc) {
    DeviceContextObject* d = FindDC(dc);
    if (!d || d->type != DeviceContextObject::Type::Window) {
        return FALSE;
    }
    Release(*d);
    Handles().Remove(dc.value);
    return TRUE;
}

// Makes a context ready for reuse under the same handle. Framebuffer, origin and visible region
// stay; selected objects, clip and the listed attributes return to their starting values.
BOOL ResetWindowDC(HDC dc) {
    DeviceContextObject* d = FindDC(dc);
    if (!d || d->type != DeviceContextObject::Type::Window) {
        return FALSE;
    }
    Release(*d);
    // A throwaway context supplies the initial values, so they are written down only in its type.
    // It never gets a handle or selections.
    const DeviceContextObject fresh(DeviceContextObject::Type::Window);
    // Tested before hasClip is overwritten. Without a clip the drawable region does not change,
    // and leaving the version alone keeps the cached one valid.
    if (d->hasClip) {
        ++d->clipVersion;
    }
    d->hasClip = fresh.hasClip;
    d->clip = Region();
    d->textColor = fresh.textColor;
    d->bkColor = fresh.bkColor;
    d->bkMode = fresh.bkMode;
    d->rop2 = fresh.rop2;
    d->polyFillMode = fresh.polyFillMode;
    d->textCodePage = fresh.textCodePage;
    d->posX = fresh.posX;
    d->posY = fresh.posY;
    Defaults(*d);
    return TRUE;
}

Framebuffer* FramebufferOfDC(HDC dc) {
    DeviceContextObject* d = FindDC(dc);
    return d ? d->Target() : nullptr;
}

}  // namespace platform

INT GetDeviceCaps(HDC dc, INT index) {
    if (!FindDC(dc)) {
        return 0;
    }
    // The answers describe the screen for every kind of context, so a memory context reports the
    // same depth whatever bitmap it holds.
    int w = ScreenWidth(), h = ScreenHeight(), dpi = ScreenDpi();
    switch (index) {
        case DRIVERVERSION:
            return 0x300;
        case TECHNOLOGY:
            return DT_RASDISPLAY;
        case HORZSIZE:
            // Millimetres from pixels at 25.4 to the inch, in whole numbers: adding half the
            // divisor rounds to nearest. 1024 pixels at 96 dpi give 260576 / 960, which is 271.
            return static_cast<INT>((w * 254 + dpi * 5) / (dpi * 10));
        case VERTSIZE:
            return static_cast<INT>((h * 254 + dpi * 5) / (dpi * 10));
        case HORZRES:
            return static_cast<INT>(w);
        case VERTRES:
            return static_cast<INT>(h);
        case BITSPIXEL:
            return 32;
        case PLANES:
            return 1;
        case NUMBRUSHES:
            return -1;
        case NUMPENS:
            return -1;
        case NUMFONTS:
            return 0;
        case NUMCOLORS:
            return -1;  // more than a palette can say
        case CLIPCAPS:
            return 1;  // clips to rectangles
        case RASTERCAPS:
            return RC_BITBLT | RC_BITMAP64 | RC_GDI20_OUTPUT | RC_BIGFONT;
        case ASPECTX:
            return 36;
        case ASPECTY:
            return 36;
        // The diagonal of the 36 by 36 step: the square root of 2592 is about 50.9, rounded to 51.
        case ASPECTXY:
            return 51;
        case LOGPIXELSX:
            return static_cast<INT>(dpi);
        case LOGPIXELSY:
            return static_cast<INT>(dpi);
        case COLORRES:
            return 24;
        default:
            return 0;
    }
}

namespace platform {

namespace {

// Puts value into one attribute of dc and gives the one it replaces, or fail
// when dc is unknown or the value is not one the attribute takes.
template <typename T>
T SwapAttribute(HDC dc, T DeviceContextObject::*attribute, T value, T fail, bool valid = true) {
    // On failure the attribute keeps its value. The mode setters fail with 0, which is none of the
    // modes they accept, so callers can tell it from an old value.
    DeviceContextObject* d = FindDC(dc);
    if (!d || !valid) {
        return fail;
    }
    T old = d->*attribute;
    d->*attribute = value;
    return old;
}

}  // namespace

}  // namespace platform

// Any value is stored as it comes; it is converted for the target only when a paint is made.
COLORREF SetTextColor(HDC dc, COLORREF color) {
    return SwapAttribute(dc, &DeviceContextObject::textColor, color, CLR_INVALID);
}

COLORREF GetTextColor(HDC dc) {
    DeviceContextObject* d = FindDC(dc);
    return d ? d->textColor : CLR_INVALID;
}

COLORREF SetBkColor(HDC dc, COLORREF color) {
    return SwapAttribute(dc, &DeviceContextObject::bkColor, color, CLR_INVALID);
}

COLORREF GetBkColor(HDC dc) {
    DeviceContextObject* d = FindDC(dc);
    return d ? d->bkColor : CLR_INVALID;
}

INT SetBkMode(HDC dc, INT mode) {
    return SwapAttribute(dc, &DeviceContextObject::bkMode, mode, INT{0},
                         mode == TRANSPARENT || mode == OPAQUE);
}

INT GetBkMode(HDC dc) {
    DeviceContextObject* d = FindDC(dc);
    return d ? d->bkMode : 0;
}

// The accepted range, 1 to 16, is what RopOfRop2 needs: less one, it is a four-bit truth table.
INT SetROP2(HDC dc, INT mode) {
    return SwapAttribute(dc, &DeviceContextObject::rop2, mode, INT{0},
                         mode >= R2_BLACK && mode <= R2_WHITE);
}

INT GetROP2(HDC dc) {
    DeviceContextObject* d = FindDC(dc);
    return d ? d->rop2 : 0;
}

INT SetPolyFillMode(HDC dc, INT mode) {
    return SwapAttribute(dc, &DeviceContextObject::polyFillMode, mode, INT{0},
                         mode == ALTERNATE || mode == WINDING);
}

INT GetPolyFillMode(HDC dc) {
    DeviceContextObject* d = FindDC(dc);
    return d ? d->polyFillMode : 0;
}

namespace platform {}  // namespace platform

INT SelectClipRgn(HDC dc, HRGN region) {
    DeviceContextObject* d = FindDC(dc);
    if (!d) {
        return ERROR;
    }
    // A null region removes the clip, and the answer then describes what remains drawable. An
    // unknown region handle, further down, is refused before anything changes.
    if (!region) {
        d->hasClip = false;
        d->clip = Region();
        ++d->clipVersion;
        return RegionComplexity(CachedDrawableRegion(*d));
    }
    auto* r = Handles().PeekAs<RegionObject>(region.value, ObjectKind::Region);
    if (!r) {
        return ERROR;
    }
    d->hasClip = true;
    // The context takes its own copy, so later changes to the region object do not reach it. The
    // result describes this clip alone, before it is cut to the visible region.
    d->clip = r->region;
    ++d->clipVersion;
    return RegionComplexity(d->clip);
}

INT GetClipBox(HDC dc, LPRECT rect) {
    DeviceContextObject* d = FindDC(dc);
    if (!d || !rect) {
        return ERROR;
    }
    Region r;
    if (d->type == DeviceContextObject::Type::Display) {
        // The display context stands for the whole screen.
        r = Region(Region::Box{0, 0, ScreenWidth(), ScreenHeight()});
        // No origin is applied here: screen and clip are compared directly in device coordinates.
        if (d->hasClip) {
            r.Intersect(d->clip);
        }
    } else {
        // Takes a fresh region instead of the cached one because it is shifted back to device
        // coordinates, and the cache must stay in framebuffer ones.
        r = DrawableRegion(*d);
        r.Offset(-d->originX, -d->originY);
    }
    Region::Box b = r.Bounds();
    // Keeps each edge within 16 bits: -40000 becomes -32768.
    auto clamp = [](int v) { return static_cast<INT>(std::clamp(v, -32768, 32767)); };
    *rect = {clamp(b.left), clamp(b.top), clamp(b.right), clamp(b.bottom)};
    // Describes the region itself, so a caller can tell whether the box just given is the exact
    // shape or only its bounds.
    return RegionComplexity(r);
}
