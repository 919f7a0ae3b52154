// FontEntry: the platform font behind every Font of one name, shared through
// the font cache so that each distinct font is resolved and created once.
#ifndef CORVEX_GRAPHICS_FONTENTRY_H
#define CORVEX_GRAPHICS_FONTENTRY_H

#include <cstdint>

#include "core/NameTable.h"
#include "core/RefCounted.h"
#include "wingdi.h"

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
};

#endif
