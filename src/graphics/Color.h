// Color: a shared colour with 16-bit components, shown on the device through
// one slot of the toolkit palette. Names are resolved through "colors.ali".
#ifndef CORVEX_GRAPHICS_COLOR_H
#define CORVEX_GRAPHICS_COLOR_H

#include <cstdint>

#include "core/RefCounted.h"
#include "graphics/ColorEntry.h"
#include "wintypes.h"

// A 16-bit component v is v >> 8 on the device; an 8-bit component c is
// c * 257 here, so 255 is 65535. A new Color has a reference count of 0.
class Color : public RefCounted {
  public:
    // Names longer than this are not looked up: they give black.
    static constexpr std::int16_t maxNameLength = 99;

    // 16-bit components; the device gets their high bytes.
    Color(std::uint16_t red, std::uint16_t green, std::uint16_t blue);
    // A colour name, looked up in the colour catalog with its blanks removed
    // and in lower case. An unknown name, a null one, one longer than
    // maxNameLength, or a missing catalog gives black (slot 0), silently.
    explicit Color(const char* name);
    // The first length characters of name (fewer when a zero comes first);
    // black when that leaves no character or more than maxNameLength.
    Color(const char* name, std::int16_t length);
    // A 32-bit RGB value: red in bits 0-7, green 8-15, blue 16-23; the other
    // bits are ignored.
    explicit Color(std::uint32_t rgb);
    ~Color() override;

    // The 16-bit components (0..65535).
    void GetComponents(std::uint16_t& red, std::uint16_t& green, std::uint16_t& blue) const;
    // The 8-bit components the device shows (0..255).
    void GetEntryComponents(std::int16_t& red, std::int16_t& green, std::int16_t& blue) const;
    // The slot of the toolkit palette.
    std::int16_t Slot() const;
    // The colour reference the device draws with: the palette index of Slot.
    COLORREF DeviceColor() const;
    // True once constructed: an unknown name is a valid black.
    bool IsValid() const { return entry != nullptr; }

    // The colour for a configuration value: a new Color for name, or null
    // after "Color '<name>' is not valid" went to the diagnostics hook when
    // the colour has no entry. A null name gives null and no message.
    static Color* FromConfiguration(const char* name);

  private:
    void SetFromEntryComponents(std::int16_t found);

    ColorEntry* entry;
    std::uint16_t red;
    std::uint16_t green;
    std::uint16_t blue;
};

// The predefined colours (0, 0, 0) and (65535, 65535, 65535), each holding one
// permanent reference; null until CreatePredefinedColors.
extern Color* black;
extern Color* white;

// Creates the toolkit palette, black and white where they do not exist yet.
// Called once by the screen set-up; later calls change nothing.
void CreatePredefinedColors();

#endif
