// FontEntry: the platform font behind every Font of one name, shared through
// the font cache so that each distinct font is resolved and created once.
#ifndef CORVEX_GRAPHICS_FONTENTRY_H
#define CORVEX_GRAPHICS_FONTENTRY_H

#include <cstdint>
#include <unordered_map>

#include "core/NameTable.h"
#include "core/RefCounted.h"
#include "wintypes.h"

class FontEntry : public RefCounted {
  public:
    static constexpr int nameSize = 85;      // 84 characters and the zero
    static constexpr int faceNameSize = 32;  // 31 characters and the zero

    FontEntry() = default;
    ~FontEntry() override;

    const NameEntry* key = nullptr;    // the interned requested name it is cached under
    HFONT handle;                      // the platform font; null when creation failed
    char name[nameSize] = {};          // the requested name, or its alias target
    char faceName[faceNameSize] = {};  // typeface found through the catalogs; empty otherwise

    // Measurements of the platform font, taken once with it selected into the
    // screen context: a realized font never changes, and the platform's text
    // extent is the plain sum of the characters' advances (no kerning), so a
    // text's width is the sum of these. Font fills them on first use.
    bool measured = false;          // the fields below hold the font's values
    std::int16_t height = 0;        // tmHeight
    std::int16_t descent = 0;       // tmDescent
    std::int16_t widths[256] = {};  // the extent of each byte value alone
    // The extents of Unicode characters drawn from UTF-8, as they are asked.
    std::unordered_map<char32_t, std::int16_t> unicodeWidths;
};

#endif
