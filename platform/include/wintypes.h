// The basic types of the Windows 3.x interfaces: the 16-bit and 32-bit
// integers, the handle kinds and the small records every header uses.
//
// Windows 3.x is a 16-bit system: its int, UINT, WPARAM and handles are 16
// bits wide, LONG, DWORD, LPARAM and COLORREF 32 bits. The widths here are
// exact so that the toolkit's arithmetic wraps where the original did.
#ifndef CORVEX_PLATFORM_WINTYPES_H
#define CORVEX_PLATFORM_WINTYPES_H

#include <cstddef>
#include <cstdint>

using BOOL = std::int16_t;  // TRUE or FALSE
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = std::uint16_t;
using INT = std::int16_t;  // the int of a Windows 3.x parameter
using LONG = std::int32_t;
using WPARAM = std::uint16_t;
using LPARAM = std::int32_t;
using LRESULT = std::int32_t;
using ATOM = std::uint16_t;
using COLORREF = std::uint32_t;  // 0x00bbggrr, or a palette index with 0x01 in the top byte
using LPSTR = char*;
using LPCSTR = const char*;
using LPVOID = void*;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

// A handle is a 16-bit number given out by the platform. Each kind is its own
// type, so an HPEN cannot be passed where an HWND is wanted. The zero handle
// is null; a stale or foreign handle makes the call fail, never crash.
template <typename Kind>
struct Handle {
    std::uint16_t value = 0;

    constexpr Handle() = default;
    constexpr Handle(std::nullptr_t) {}
    constexpr explicit Handle(std::uint16_t v) : value(v) {}

    constexpr explicit operator bool() const { return value != 0; }
    constexpr bool operator==(Handle other) const { return value == other.value; }
    constexpr bool operator!=(Handle other) const { return value != other.value; }
    constexpr bool operator<(Handle other) const { return value < other.value; }
};

struct InstanceKind;
struct WindowKind;
struct DeviceContextKind;
struct MenuKind;
struct CursorKind;
struct IconKind;
struct GdiObjectKind;
struct PenKind;
struct BrushKind;
struct FontKind;
struct BitmapKind;
struct RegionKind;
struct PaletteKind;
struct GlobalMemoryKind;

using HINSTANCE = Handle<InstanceKind>;
using HMODULE = HINSTANCE;
using HWND = Handle<WindowKind>;
using HDC = Handle<DeviceContextKind>;
using HMENU = Handle<MenuKind>;
using HCURSOR = Handle<CursorKind>;
using HICON = Handle<IconKind>;
// A block of global memory (GlobalAlloc): what the clipboard's formats are
// handed over in.
using HGLOBAL = Handle<GlobalMemoryKind>;

// GDI objects share one number space: any of them converts to HGDIOBJ, and
// an HGDIOBJ converts back explicitly, as the C casts of Windows code do.
using HGDIOBJ = Handle<GdiObjectKind>;

template <typename Kind>
struct GdiHandle : Handle<Kind> {
    using Handle<Kind>::Handle;
    constexpr GdiHandle() = default;
    constexpr explicit GdiHandle(HGDIOBJ object) : Handle<Kind>(object.value) {}
    constexpr operator HGDIOBJ() const { return HGDIOBJ(this->value); }
};

using HPEN = GdiHandle<PenKind>;
using HBRUSH = GdiHandle<BrushKind>;
using HFONT = GdiHandle<FontKind>;
using HBITMAP = GdiHandle<BitmapKind>;
using HRGN = GdiHandle<RegionKind>;
using HPALETTE = GdiHandle<PaletteKind>;

struct POINT {
    INT x;
    INT y;
};

struct SIZE {
    INT cx;
    INT cy;
};

// Right and bottom are exclusive.
struct RECT {
    INT left;
    INT top;
    INT right;
    INT bottom;
};

using LPPOINT = POINT*;
using LPRECT = RECT*;

constexpr WORD LOWORD(DWORD value) {
    return static_cast<WORD>(value & 0xFFFF);
}
constexpr WORD HIWORD(DWORD value) {
    return static_cast<WORD>((value >> 16) & 0xFFFF);
}
constexpr BYTE LOBYTE(WORD value) {
    return static_cast<BYTE>(value & 0xFF);
}
constexpr BYTE HIBYTE(WORD value) {
    return static_cast<BYTE>((value >> 8) & 0xFF);
}
constexpr LONG MAKELONG(WORD low, WORD high) {
    return static_cast<LONG>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}
constexpr LPARAM MAKELPARAM(WORD low, WORD high) {
    return MAKELONG(low, high);
}

#endif
