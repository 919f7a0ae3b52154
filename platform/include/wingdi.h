// GDI: device contexts, drawing objects, drawing, bitmaps, regions, palettes
// and fonts.
//
// The screen is a true-colour device of 32-bit pixels. Coordinates are device
// pixels (MM_TEXT): origin top-left, y down, right and bottom exclusive.
// A call given a null, stale, deleted or foreign handle, or a handle of the
// wrong kind, returns the Windows failure result (FALSE, 0, null or
// CLR_INVALID) and changes nothing. Nothing is ever written outside the
// framebuffer a device context draws into.
#ifndef CORVEX_PLATFORM_WINGDI_H
#define CORVEX_PLATFORM_WINGDI_H

#include "wintypes.h"

// Colour references: 0x00bbggrr, 0x01 in the top byte for an index into the
// palette selected into the device context, 0x02 for an RGB matched through it.
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) |
           (static_cast<COLORREF>(b) << 16);
}
constexpr COLORREF PALETTEINDEX(WORD index) {
    return 0x01000000u | index;
}
constexpr COLORREF PALETTERGB(BYTE r, BYTE g, BYTE b) {
    return 0x02000000u | RGB(r, g, b);
}
constexpr BYTE GetRValue(COLORREF c) {
    return static_cast<BYTE>(c & 0xFF);
}
constexpr BYTE GetGValue(COLORREF c) {
    return static_cast<BYTE>((c >> 8) & 0xFF);
}
constexpr BYTE GetBValue(COLORREF c) {
    return static_cast<BYTE>((c >> 16) & 0xFF);
}
constexpr COLORREF CLR_INVALID = 0xFFFFFFFFu;  // GetPixel outside the clip, a failed SetPixel

// GetStockObject indices.
constexpr INT WHITE_BRUSH = 0;
constexpr INT LTGRAY_BRUSH = 1;
constexpr INT GRAY_BRUSH = 2;
constexpr INT DKGRAY_BRUSH = 3;
constexpr INT BLACK_BRUSH = 4;
constexpr INT NULL_BRUSH = 5;
constexpr INT HOLLOW_BRUSH = NULL_BRUSH;
constexpr INT WHITE_PEN = 6;
constexpr INT BLACK_PEN = 7;
constexpr INT NULL_PEN = 8;
constexpr INT OEM_FIXED_FONT = 10;
constexpr INT ANSI_FIXED_FONT = 11;
constexpr INT ANSI_VAR_FONT = 12;
constexpr INT SYSTEM_FONT = 13;
constexpr INT DEVICE_DEFAULT_FONT = 14;
constexpr INT DEFAULT_PALETTE = 15;
constexpr INT SYSTEM_FIXED_FONT = 16;

// Pen styles. Pens wider than one pixel are drawn solid.
constexpr INT PS_SOLID = 0;
constexpr INT PS_DASH = 1;
constexpr INT PS_DOT = 2;
constexpr INT PS_DASHDOT = 3;
constexpr INT PS_DASHDOTDOT = 4;
constexpr INT PS_NULL = 5;
constexpr INT PS_INSIDEFRAME = 6;

// Brush styles.
constexpr UINT BS_SOLID = 0;
constexpr UINT BS_NULL = 1;
constexpr UINT BS_HOLLOW = BS_NULL;
constexpr UINT BS_HATCHED = 2;
constexpr UINT BS_PATTERN = 3;

// Background modes.
constexpr INT TRANSPARENT = 1;
constexpr INT OPAQUE = 2;

// Polygon fill modes.
constexpr INT ALTERNATE = 1;
constexpr INT WINDING = 2;

// Binary raster operations (SetROP2): pen P with destination D.
constexpr INT R2_BLACK = 1;         // 0
constexpr INT R2_NOTMERGEPEN = 2;   // ~(P | D)
constexpr INT R2_MASKNOTPEN = 3;    // ~P & D
constexpr INT R2_NOTCOPYPEN = 4;    // ~P
constexpr INT R2_MASKPENNOT = 5;    // P & ~D
constexpr INT R2_NOT = 6;           // ~D
constexpr INT R2_XORPEN = 7;        // P ^ D
constexpr INT R2_NOTMASKPEN = 8;    // ~(P & D)
constexpr INT R2_MASKPEN = 9;       // P & D
constexpr INT R2_NOTXORPEN = 10;    // ~(P ^ D)
constexpr INT R2_NOP = 11;          // D
constexpr INT R2_MERGENOTPEN = 12;  // ~P | D
constexpr INT R2_COPYPEN = 13;      // P
constexpr INT R2_MERGEPENNOT = 14;  // P | ~D
constexpr INT R2_MERGEPEN = 15;     // P | D
constexpr INT R2_WHITE = 16;        // 1

// Ternary raster operations (BitBlt, PatBlt): bits 16 to 23 are the result
// for each combination of pattern, source and destination bits (index
// P * 4 + S * 2 + D); the low word is the documented encoding and is ignored.
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD SRCPAINT = 0x00EE0086;
constexpr DWORD SRCAND = 0x008800C6;
constexpr DWORD SRCINVERT = 0x00660046;
constexpr DWORD SRCERASE = 0x00440328;
constexpr DWORD NOTSRCCOPY = 0x00330008;
constexpr DWORD NOTSRCERASE = 0x001100A6;
constexpr DWORD MERGECOPY = 0x00C000CA;
constexpr DWORD MERGEPAINT = 0x00BB0226;
constexpr DWORD PATCOPY = 0x00F00021;
constexpr DWORD PATPAINT = 0x00FB0A09;
constexpr DWORD PATINVERT = 0x005A0049;
constexpr DWORD DSTINVERT = 0x00550009;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;

// GetDeviceCaps indices.
constexpr INT DRIVERVERSION = 0;
constexpr INT TECHNOLOGY = 2;
constexpr INT HORZSIZE = 4;  // millimetres
constexpr INT VERTSIZE = 6;
constexpr INT HORZRES = 8;  // pixels
constexpr INT VERTRES = 10;
constexpr INT BITSPIXEL = 12;
constexpr INT PLANES = 14;
constexpr INT NUMBRUSHES = 16;
constexpr INT NUMPENS = 18;
constexpr INT NUMMARKERS = 20;
constexpr INT NUMFONTS = 22;
constexpr INT NUMCOLORS = 24;
constexpr INT PDEVICESIZE = 26;
constexpr INT CURVECAPS = 28;
constexpr INT LINECAPS = 30;
constexpr INT POLYGONALCAPS = 32;
constexpr INT TEXTCAPS = 34;
constexpr INT CLIPCAPS = 36;
constexpr INT RASTERCAPS = 38;
constexpr INT ASPECTX = 40;
constexpr INT ASPECTY = 42;
constexpr INT ASPECTXY = 44;
constexpr INT LOGPIXELSX = 88;
constexpr INT LOGPIXELSY = 90;
constexpr INT SIZEPALETTE = 104;
constexpr INT NUMRESERVED = 106;
constexpr INT COLORRES = 108;

constexpr INT DT_RASDISPLAY = 1;  // TECHNOLOGY of the screen

// RASTERCAPS bits.
constexpr INT RC_BITBLT = 0x0001;
constexpr INT RC_BANDING = 0x0002;
constexpr INT RC_SCALING = 0x0004;
constexpr INT RC_BITMAP64 = 0x0008;
constexpr INT RC_GDI20_OUTPUT = 0x0010;
constexpr INT RC_DI_BITMAP = 0x0080;
constexpr INT RC_PALETTE = 0x0100;  // never set: the screen is true colour
constexpr INT RC_DIBTODEV = 0x0200;
constexpr INT RC_BIGFONT = 0x0400;
constexpr INT RC_STRETCHBLT = 0x0800;
constexpr INT RC_FLOODFILL = 0x1000;
constexpr INT RC_STRETCHDIB = 0x2000;

// Region complexity, the result of region calls (and of SelectObject with a
// region, which returns it in place of a handle).
constexpr INT ERROR = 0;
constexpr INT NULLREGION = 1;
constexpr INT SIMPLEREGION = 2;
constexpr INT COMPLEXREGION = 3;

// CombineRgn modes.
constexpr INT RGN_AND = 1;
constexpr INT RGN_OR = 2;
constexpr INT RGN_XOR = 3;
constexpr INT RGN_DIFF = 4;
constexpr INT RGN_COPY = 5;

// Font weights, character sets, pitch and family.
constexpr INT FW_DONTCARE = 0;
constexpr INT FW_THIN = 100;
constexpr INT FW_EXTRALIGHT = 200;
constexpr INT FW_LIGHT = 300;
constexpr INT FW_NORMAL = 400;
constexpr INT FW_MEDIUM = 500;
constexpr INT FW_SEMIBOLD = 600;
constexpr INT FW_BOLD = 700;
constexpr INT FW_EXTRABOLD = 800;
constexpr INT FW_HEAVY = 900;

constexpr BYTE ANSI_CHARSET = 0;     // code page 1252
constexpr BYTE DEFAULT_CHARSET = 1;  // taken as ANSI
constexpr BYTE SYMBOL_CHARSET = 2;
constexpr BYTE OEM_CHARSET = 255;  // code page 437

constexpr BYTE OUT_DEFAULT_PRECIS = 0;
constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
constexpr BYTE DEFAULT_QUALITY = 0;
constexpr BYTE DRAFT_QUALITY = 1;
constexpr BYTE PROOF_QUALITY = 2;

constexpr BYTE DEFAULT_PITCH = 0;
constexpr BYTE FIXED_PITCH = 1;
constexpr BYTE VARIABLE_PITCH = 2;
constexpr BYTE FF_DONTCARE = 0x00;
constexpr BYTE FF_ROMAN = 0x10;
constexpr BYTE FF_SWISS = 0x20;
constexpr BYTE FF_MODERN = 0x30;
constexpr BYTE FF_SCRIPT = 0x40;
constexpr BYTE FF_DECORATIVE = 0x50;

// In TEXTMETRIC the bit is set for a variable-pitch font, as in Windows.
constexpr BYTE TMPF_FIXED_PITCH = 0x01;

constexpr int LF_FACESIZE = 32;

// Palette entry flags.
constexpr BYTE PC_RESERVED = 0x01;
constexpr BYTE PC_EXPLICIT = 0x02;
constexpr BYTE PC_NOCOLLAPSE = 0x04;

struct LOGPEN {
    UINT lopnStyle;
    POINT lopnWidth;  // x is the width
    COLORREF lopnColor;
};

struct LOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    INT lbHatch;
};

struct LOGFONT {
    INT lfHeight;  // > 0 cell height, < 0 character height, 0 the default
    INT lfWidth;
    INT lfEscapement;
    INT lfOrientation;
    INT lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    char lfFaceName[LF_FACESIZE];
};

struct TEXTMETRIC {
    INT tmHeight;
    INT tmAscent;
    INT tmDescent;
    INT tmInternalLeading;
    INT tmExternalLeading;
    INT tmAveCharWidth;
    INT tmMaxCharWidth;
    INT tmWeight;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
    INT tmOverhang;
    INT tmDigitizedAspectX;
    INT tmDigitizedAspectY;
};

struct BITMAP {
    INT bmType;  // 0
    INT bmWidth;
    INT bmHeight;
    INT bmWidthBytes;  // bytes per row, even
    BYTE bmPlanes;
    BYTE bmBitsPixel;  // 1 or 32
    LPVOID bmBits;     // always null: the bits are the platform's
};

struct PALETTEENTRY {
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;  // PC_*
};

// A logical palette: palNumEntries entries follow the header, the first of
// them in palPalEntry.
struct LOGPALETTE {
    WORD palVersion;  // 0x300
    WORD palNumEntries;
    PALETTEENTRY palPalEntry[1];
};

using LPLOGFONT = LOGFONT*;
using LPTEXTMETRIC = TEXTMETRIC*;

// Device contexts. CreateDC knows only the driver "DISPLAY": a context of the
// screen for measuring and GetDeviceCaps, which draws nothing. A memory
// context starts with a 1 x 1 monochrome bitmap.
HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* initData);
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
INT GetDeviceCaps(HDC dc, INT index);

// Objects. SelectObject returns the object it replaced (for a region, the
// region's complexity as a handle value, as Windows does; small values are
// never valid handles). Stock objects are never deleted: DeleteObject says
// TRUE and keeps them. An object deleted while selected stays in use by that
// context until replaced, but its handle is gone at once.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);
HGDIOBJ GetStockObject(INT index);
BOOL UnrealizeObject(HGDIOBJ object);
// Copies the object's record (LOGPEN, LOGBRUSH, LOGFONT, BITMAP, or the entry
// count of a palette as a WORD) into buffer, at most size bytes. Returns the
// bytes copied, 0 for a bad handle, a region or a negative size.
INT GetObject(HGDIOBJ object, INT size, LPVOID buffer);

HPEN CreatePen(INT style, INT width, COLORREF color);
HBRUSH CreateSolidBrush(COLORREF color);
// From a bitmap of at least 8 x 8 (its top-left 8 x 8 pixels are used); the
// bitmap may be deleted afterwards. A monochrome pattern paints its 0 bits in
// the text colour and its 1 bits in the background colour.
HBRUSH CreatePatternBrush(HBITMAP bitmap);

// Regions.
HRGN CreateRectRgn(INT left, INT top, INT right, INT bottom);
// Null for fewer than 3 points or an unknown mode.
HRGN CreatePolygonRgn(const POINT* points, INT count, INT fillMode);
INT CombineRgn(HRGN dest, HRGN a, HRGN b, INT mode);
INT OffsetRgn(HRGN region, INT dx, INT dy);
INT GetRgnBox(HRGN region, LPRECT rect);
BOOL PtInRegion(HRGN region, INT x, INT y);
// Clips to a copy of region (null: no clip beyond the device's own).
INT SelectClipRgn(HDC dc, HRGN region);
INT GetClipBox(HDC dc, LPRECT rect);

// Attributes.
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
INT SetBkMode(HDC dc, INT mode);
INT GetBkMode(HDC dc);
INT SetROP2(HDC dc, INT mode);
INT GetROP2(HDC dc);
INT SetPolyFillMode(HDC dc, INT mode);
INT GetPolyFillMode(HDC dc);

// Drawing. Lines exclude their end pixel; Rectangle and Ellipse fill the
// interior with the brush and outline it with the pen inside right - left by
// bottom - top pixels.
COLORREF SetPixel(HDC dc, INT x, INT y, COLORREF color);
COLORREF GetPixel(HDC dc, INT x, INT y);
DWORD MoveTo(HDC dc, INT x, INT y);  // the previous position, x low, y high
BOOL LineTo(HDC dc, INT x, INT y);
BOOL Rectangle(HDC dc, INT left, INT top, INT right, INT bottom);
BOOL Ellipse(HDC dc, INT left, INT top, INT right, INT bottom);
BOOL Polyline(HDC dc, const POINT* points, INT count);
BOOL Polygon(HDC dc, const POINT* points, INT count);
BOOL PatBlt(HDC dc, INT x, INT y, INT width, INT height, DWORD rop);
BOOL BitBlt(HDC dc, INT x, INT y, INT width, INT height, HDC source, INT sx, INT sy, DWORD rop);
// USER's in Windows; here beside the rest of the drawing. Fills with the
// brush whatever the raster operation, right and bottom exclusive.
INT FillRect(HDC dc, const RECT* rect, HBRUSH brush);

// Bitmaps. Rows of the bits are padded to a multiple of 16 bits; a 32-bit
// pixel is the bytes blue, green, red, 0. Monochrome bits: 1 is white.
HBITMAP CreateBitmap(INT width, INT height, UINT planes, UINT bitsPerPixel, const void* bits);
HBITMAP CreateCompatibleBitmap(HDC dc, INT width, INT height);
LONG GetBitmapBits(HBITMAP bitmap, LONG count, LPVOID bits);

// Fonts and text.
HFONT CreateFontIndirect(const LOGFONT* font);
INT AddFontResource(LPCSTR fileName);
BOOL GetTextMetrics(HDC dc, LPTEXTMETRIC metrics);
DWORD GetTextExtent(HDC dc, LPCSTR text, INT count);  // width low, height high
BOOL TextOut(HDC dc, INT x, INT y, LPCSTR text, INT count);
// How TextOut and GetTextExtent read their bytes. CP_ANSI_TEXT (the default):
// each byte is one character of the font's code page (1252, or 437 for an
// OEM font). CP_UTF8: the bytes are UTF-8; each character comes from the
// font, else from another installed face that has it, else it is drawn as
// a box; a byte that begins no valid sequence is one U+FFFD; a combining
// mark is drawn over the character before it and takes no width. Returns
// the previous code page, or 0 for a bad context or an unknown code page.
#define CP_ANSI_TEXT 1252
#define CP_UTF8 65001
UINT SetTextCodePage(HDC dc, UINT codePage);
UINT GetTextCodePage(HDC dc);  // 0 for a bad context

// Palettes.
HPALETTE CreatePalette(const LOGPALETTE* palette);
UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF color);
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries);
UINT SetPaletteEntries(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries);
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground);
UINT RealizePalette(HDC dc);
INT UpdateColors(HDC dc);

#endif
