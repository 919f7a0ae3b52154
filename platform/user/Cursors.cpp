// Cursors and icons as monochrome AND/XOR pictures, the stock ones among
// them, and LoadBitmap, which finds no resources in programs here.
#include <algorithm>
#include <cstring>

#include "user/Display.h"
#include "user/User.h"
#include "user/UserState.h"

namespace platform::user {

namespace {

// Makes cursor and icon pictures and hands them out as handles. A Picture is drawn from a built-in
// shape or copied from the caller's planes, then moved into the cursor or icon table in State(),
// where later calls find it by handle value. Rows take four bytes in both planes: AND 1 with XOR 0
// leaves the screen as it is, AND 0 with XOR 0 is black, AND 0 with XOR 1 is white. Stock pictures
// are made on first load, shared by later loads and refused by the destroy calls.
constexpr WORD firstStockCursor = 32512;  // IDC_ARROW
constexpr WORD firstSizeCursor = 32640;   // IDC_SIZE
constexpr int stockCursorCount = 5 + 6;   // IDC_ARROW..IDC_UPARROW, IDC_SIZE..IDC_SIZENS

// A 16 x 16 shape (rows of 16 bits, bit 15 leftmost) with its outline in
// black and its inside in white, the way the stock cursors look.
Picture FromShape(const WORD* mask, const WORD* inside, int hotX, int hotY) {
    Picture p;
    p.width = p.height = 32;
    p.hotX = hotX;
    p.hotY = hotY;
    p.stock = true;
    // 32 rows of 4 bytes, all transparent at first. The loop fills the top left 16 x 16 corner, so
    // the rest of the picture stays transparent.
    p.andPlane.assign(128, 0xFF);
    p.xorPlane.assign(128, 0x00);
    for (int r = 0; r < 16; ++r) {
        // Mask bits become AND 0, which makes the pixel opaque, and the inside bits among them
        // turn white. The arrow's second row has mask 0xE000 and inside 0x4000: AND gets 0x1F 0xFF
        // and XOR gets 0x40 0x00, a white pixel between two black ones.
        WORD a = static_cast<WORD>(~mask[r]);
        WORD x = static_cast<WORD>(mask[r] & inside[r]);
        p.andPlane[r * 4] = static_cast<BYTE>(a >> 8);
        p.andPlane[r * 4 + 1] = static_cast<BYTE>(a);
        p.xorPlane[r * 4] = static_cast<BYTE>(x >> 8);
        p.xorPlane[r * 4 + 1] = static_cast<BYTE>(x);
    }
    return p;
}

// FIXME: every stock cursor but the arrow, the I-beam and the cross shows the
// arrow; a live display would show the sizing arrows and the hourglass
// (UserTest.DISABLED_EachStockCursorHasAShapeOfItsOwn).
Picture StockCursor(int index) {
    static const WORD arrowMask[16] = {0xC000, 0xE000, 0xF000, 0xF800, 0xFC00, 0xFE00,
                                       0xFF00, 0xFF80, 0xFFC0, 0xFE00, 0xEF00, 0xCF00,
                                       0x8780, 0x0780, 0x0380, 0x0000};
    static const WORD arrowInside[16] = {0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00,
                                         0x7E00, 0x7F00, 0x7C00, 0x6C00, 0x4600, 0x0600,
                                         0x0300, 0x0300, 0x0000, 0x0000};
    static const WORD beamMask[16] = {0xEE00, 0x3800, 0x1000, 0x1000, 0x1000, 0x1000,
                                      0x1000, 0x1000, 0x1000, 0x1000, 0x1000, 0x1000,
                                      0x1000, 0x3800, 0xEE00, 0x0000};
    static const WORD crossMask[16] = {0x0100, 0x0100, 0x0100, 0x0100, 0x0100, 0x0100,
                                       0x0100, 0xFFFE, 0x0100, 0x0100, 0x0100, 0x0100,
                                       0x0100, 0x0100, 0x0100, 0x0000};
    static const WORD none[16] = {};
    switch (index) {
        case 1:  // IDC_IBEAM
            return FromShape(beamMask, none, 3, 7);
        case 3:  // IDC_CROSS
            return FromShape(crossMask, none, 7, 7);
        default:
            return FromShape(arrowMask, arrowInside, 1, 1);
    }
}

// The application icon: a window with a caption, black on white.
Picture ApplicationIcon() {
    Picture p;
    p.width = p.height = 32;
    p.stock = true;
    // An AND plane of zeros makes the whole square opaque, and an XOR plane of ones makes it
    // white, so drawing the black parts means clearing XOR bits.
    p.andPlane.assign(128, 0x00);
    p.xorPlane.assign(128, 0xFF);
    auto set = [&](int x, int y, bool white) {
        // Bit 0x80 is the leftmost pixel of a byte. For x = 10, y = 3 the byte is 3 * 4 + 1 = 13
        // and the bit 0x80 >> 2 = 0x20.
        int i = y * 4 + x / 8, bit = 0x80 >> (x % 8);
        p.xorPlane[i] = static_cast<BYTE>(white ? (p.xorPlane[i] | bit) : (p.xorPlane[i] & ~bit));
    };
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            bool edge = x == 0 || x == 31 || y == 0 || y == 31;
            bool caption = y >= 1 && y <= 6;
            set(x, y, !(edge || caption));
        }
    }
    return p;
}

// Copies caller planes into the four-byte rows of a Picture. Width and height must already be
// checked to lie in 1 to 32: the clamps need an upper bound of at least 0, and a row has room for
// 32 pixels.
Picture FromPlanes(int width, int height, int hotX, int hotY, const void* andPlane,
                   const void* xorPlane) {
    Picture p;
    p.width = width;
    p.height = height;
    p.hotX = std::clamp(hotX, 0, width - 1);
    p.hotY = std::clamp(hotY, 0, height - 1);
    p.andPlane.assign(static_cast<std::size_t>(height) * 4, 0xFF);
    p.xorPlane.assign(static_cast<std::size_t>(height) * 4, 0x00);
    // Windows rows are padded to 16 bits.
    int stride = (width + 15) / 16 * 2;
    // A width of 10 gives a stride of 2 bytes and a width of 17 gives 4. With a stride of 2 the
    // last two bytes of each row keep their transparent fill.
    const BYTE* a = static_cast<const BYTE*>(andPlane);
    const BYTE* x = static_cast<const BYTE*>(xorPlane);
    for (int r = 0; r < height; ++r) {
        for (int b = 0; b < stride && b < 4; ++b) {
            p.andPlane[r * 4 + b] = a[r * stride + b];
            p.xorPlane[r * 4 + b] = x[r * stride + b];
        }
    }
    return p;
}

// One slot for each stock cursor, returned by reference so that LoadCursor can store the handle it
// makes. The index must be below stockCursorCount, as there is no check here.
HCURSOR& StockCursorHandle(int index) {
    static HCURSOR handles[stockCursorCount];
    return handles[index];
}

}  // namespace

const Picture* PictureOfIcon(HICON icon) {
    return State().icons.Find(icon.value);
}

// The table owns the picture, so the pointer is a loan and must not be used after the cursor is
// removed. Null means the handle names no cursor.
const Picture* PictureOfCursor(HCURSOR cursor) {
    return State().cursors.Find(cursor.value);
}

// Gives false when no cursor is set. The planes are copied, so the image stays usable after the
// cursor is destroyed.
bool CurrentCursorImage(CursorImage* image) {
    const Picture* p = PictureOfCursor(State().cursor);
    if (p == nullptr || image == nullptr) {
        return false;
    }
    image->width = p->width;
    image->height = p->height;
    image->hotX = p->hotX;
    image->hotY = p->hotY;
    image->andPlane.assign(p->andPlane.begin(), p->andPlane.end());
    image->xorPlane.assign(p->xorPlane.begin(), p->xorPlane.end());
    return true;
}

}  // namespace platform::user

using namespace platform::user;

HCURSOR SetCursor(HCURSOR cursor) {
    UserState& s = State();
    HCURSOR old = s.cursor;
    // An unknown handle changes nothing, while a null one passes and leaves no cursor picture to
    // show.
    if (cursor && PictureOfCursor(cursor) == nullptr) {
        return old;
    }
    if (cursor != old) {
        // Stored before the display is told, so that CurrentCursorImage already gives the new
        // picture if the display asks for it during the call.
        s.cursor = cursor;
        if (platform::Display* d = platform::CurrentDisplay()) {
            d->CursorChanged();
        }
    }
    return old;
}

// Serves stock cursors alone: an instance, a null name or a string name gives a null handle.
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) {
    if (instance || name == nullptr || !IS_INTRESOURCE(name)) {
        return HCURSOR();
    }
    auto id = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name));
    int index = -1;
    // The two id ranges share one run of slots: 32512 to 32516 become 0 to 4, and 32640 to 32645
    // become 5 to 10. Any other id leaves -1.
    if (id >= firstStockCursor && id < firstStockCursor + 5) {
        index = id - firstStockCursor;
    } else if (id >= firstSizeCursor && id < firstSizeCursor + 6) {
        index = 5 + id - firstSizeCursor;
    }
    if (index < 0) {
        return HCURSOR();
    }
    HCURSOR& h = StockCursorHandle(index);
    // The picture is made when the slot's handle finds none, which covers the first load. Later
    // loads return the same handle, so SetCursor can see that nothing changed.
    if (!PictureOfCursor(h)) {
        h = HCURSOR(State().cursors.Add(std::make_unique<Picture>(StockCursor(index))));
    }
    return h;
}

HCURSOR CreateCursor(HINSTANCE instance, INT hotX, INT hotY, INT width, INT height,
                     const void* andPlane, const void* xorPlane) {
    (void)instance;
    // Checked before FromPlanes, which reads both planes and relies on these size limits. A hot
    // spot outside the picture is no error, since FromPlanes clamps it.
    if (width < 1 || width > 32 || height < 1 || height > 32 || !andPlane || !xorPlane) {
        return HCURSOR();
    }
    auto p = std::make_unique<Picture>(FromPlanes(width, height, hotX, hotY, andPlane, xorPlane));
    return HCURSOR(State().cursors.Add(std::move(p)));
}

BOOL DestroyCursor(HCURSOR cursor) {
    UserState& s = State();
    const Picture* p = PictureOfCursor(cursor);
    // Stock cursors stay, because LoadCursor gives the same handle to all its callers.
    if (p == nullptr || p->stock) {
        return FALSE;
    }
    // The current cursor is taken down while its picture still exists, so State() does not keep a
    // handle to a removed cursor and the display hears of the change.
    if (s.cursor == cursor) {
        SetCursor(HCURSOR());
    }
    return s.cursors.Remove(cursor.value) ? TRUE : FALSE;
}

HICON CreateIcon(HINSTANCE instance, INT width, INT height, BYTE planes, BYTE bitsPerPixel,
                 const void* andPlane, const void* xorPlane) {
    (void)instance;
    // A Picture holds one bit per pixel in each plane, so colour formats are turned away here.
    if (planes != 1 || bitsPerPixel != 1 || width < 1 || width > 32 || height < 1 || height > 32 ||
        !andPlane || !xorPlane) {
        return HICON();
    }
    auto p = std::make_unique<Picture>(FromPlanes(width, height, 0, 0, andPlane, xorPlane));
    return HICON(State().icons.Add(std::move(p)));
}

HICON LoadIcon(HINSTANCE instance, LPCSTR name) {
    // Kept between calls, so loads share one picture. It is added again if the handle no longer
    // finds one.
    static HICON application;
    if (instance || name == nullptr || !IS_INTRESOURCE(name)) {
        return HICON();
    }
    auto id = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name));
    if (id < 32512 || id > 32516) {
        return HICON();
    }
    // FIXME: the hand, question, exclamation and asterisk icons show the
    // application icon (UserTest.DISABLED_EachStockIconHasAPictureOfItsOwn).
    if (!PictureOfIcon(application)) {
        application = HICON(State().icons.Add(std::make_unique<Picture>(ApplicationIcon())));
    }
    return application;
}

BOOL DestroyIcon(HICON icon) {
    const Picture* p = PictureOfIcon(icon);
    // The stock icon is shared by the callers of LoadIcon, so one of them cannot remove it for the
    // others.
    if (p == nullptr || p->stock) {
        return FALSE;
    }
    return State().icons.Remove(icon.value) ? TRUE : FALSE;
}

HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name) {
    (void)instance;
    (void)name;
    return HBITMAP();
}
