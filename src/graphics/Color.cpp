// Colours from components, names and RGB values, each with its palette slot.
#include "graphics/Color.h"

#include <cstring>

#include "core/Diagnostics.h"
#include "graphics/ColorCatalog.h"
#include "graphics/ColorPalette.h"
#include "windows.h"

Color* black = nullptr;
Color* white = nullptr;

namespace {

// Multiplying by 257 repeats the byte in both halves of the result: 0x80 becomes 0x8080, and a
// shift right by 8 gives 0x80 back. The component must be within 0..255 for the product to fit 16
// bits.
std::uint16_t Widen(std::int16_t component) {
    return static_cast<std::uint16_t>(component * 257);
}

}  // namespace

// Keeps the full components but asks the palette for their high bytes only, so 0x1234 and 0x12FF
// both become 0x12 on the device while GetComponents still tells them apart.
Color::Color(std::uint16_t r, std::uint16_t g, std::uint16_t b)
    : entry(new ColorEntry), red(r), green(g), blue(b) {
    entry->red = static_cast<std::int16_t>(r >> 8);
    entry->green = static_cast<std::int16_t>(g >> 8);
    entry->blue = static_cast<std::int16_t>(b >> 8);
    entry->slot = ColorPalette::Toolkit().AllocateSlot(entry->red, entry->green, entry->blue);
}

Color::Color(const char* name) : entry(new ColorEntry), red(0), green(0), blue(0) {
    std::int16_t found = 0;
    // Blanks count towards this limit, because the catalog removes them only afterwards and then
    // applies its own, shorter limit.
    if (name != nullptr && std::strlen(name) <= std::size_t{maxNameLength}) {
        found = ColorCatalog::LookUpColor(name, entry->red, entry->green, entry->blue);
    }
    SetFromEntryComponents(found);
}

Color::Color(const char* name, std::int16_t length)
    : entry(new ColorEntry), red(0), green(0), blue(0) {
    std::int16_t found = 0;
    std::int16_t used = 0;
    // Stops at length before reading name[used], so the name needs no terminating zero. A negative
    // length leaves used at 0 and gives black.
    while (name != nullptr && used < length && name[used] != '\0') {
        ++used;
    }
    if (used > 0 && used <= maxNameLength) {
        found = ColorCatalog::LookUpColor(name, used, entry->red, entry->green, entry->blue);
    }
    SetFromEntryComponents(found);
}

Color::Color(std::uint32_t rgb) : entry(new ColorEntry) {
    entry->red = static_cast<std::int16_t>(rgb & 0xFF);
    entry->green = static_cast<std::int16_t>((rgb >> 8) & 0xFF);
    entry->blue = static_cast<std::int16_t>((rgb >> 16) & 0xFF);
    SetFromEntryComponents(1);
}

// Shared end of the name and RGB constructors: the entry's 8-bit components must be filled in
// before the call, and the slot and 16-bit components are derived from them.
void Color::SetFromEntryComponents(std::int16_t found) {
    if (found == 0) {
        // Unknown names are black in slot 0 without asking the palette.
        entry->red = entry->green = entry->blue = 0;
        entry->slot = 0;
        red = green = blue = 0;
        return;
    }
    entry->slot = ColorPalette::Toolkit().AllocateSlot(entry->red, entry->green, entry->blue);
    red = Widen(entry->red);
    green = Widen(entry->green);
    blue = Widen(entry->blue);
}

// The palette slot is not given back, since AllocateSlot may have handed the same one to other
// colours.
Color::~Color() {
    delete entry;
}

void Color::GetComponents(std::uint16_t& r, std::uint16_t& g, std::uint16_t& b) const {
    r = red;
    g = green;
    b = blue;
}

void Color::GetEntryComponents(std::int16_t& r, std::int16_t& g, std::int16_t& b) const {
    r = entry->red;
    g = entry->green;
    b = entry->blue;
}

std::int16_t Color::Slot() const {
    return entry->slot;
}

COLORREF Color::DeviceColor() const {
    // The result is an index, not an RGB value, so it shows this colour only in a context that has
    // the toolkit palette selected.
    return PALETTEINDEX(static_cast<WORD>(entry->slot));
}

Color* Color::FromConfiguration(const char* name) {
    if (name == nullptr) {
        return nullptr;
    }
    Color* color = new Color(name);
    if (!color->IsValid()) {
        Diagnostic("Color '%s' is not valid\n", name);
        delete color;
        return nullptr;
    }
    return color;
}

void CreatePredefinedColors() {
    ColorPalette::Toolkit();
    if (black == nullptr) {
        black = new Color(std::uint16_t{0}, std::uint16_t{0}, std::uint16_t{0});
        black->Reference();
    }
    if (white == nullptr) {
        white = new Color(std::uint16_t{65535}, std::uint16_t{65535}, std::uint16_t{65535});
        white->Reference();
    }
}
