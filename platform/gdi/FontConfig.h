// fontconfig, opened on first need. The platform looks for faces among the
// added fonts and the data directory's font files first, so most runs never
// ask fontconfig anything; they then neither map the library nor read its
// configuration. A host without it keeps those faces.
#ifndef CORVEX_PLATFORM_GDI_FONTCONFIG_H
#define CORVEX_PLATFORM_GDI_FONTCONFIG_H

#include <fontconfig/fontconfig.h>

namespace platform::fontconfig {

// The functions the platform calls, taken from the library.
struct Library {
    decltype(&::FcInit) Init;
    decltype(&::FcFini) Fini;
    decltype(&::FcPatternCreate) PatternCreate;
    decltype(&::FcPatternDestroy) PatternDestroy;
    decltype(&::FcPatternAddString) PatternAddString;
    decltype(&::FcPatternAddInteger) PatternAddInteger;
    decltype(&::FcPatternGetString) PatternGetString;
    decltype(&::FcPatternGetInteger) PatternGetInteger;
    decltype(&::FcConfigSubstitute) ConfigSubstitute;
    decltype(&::FcDefaultSubstitute) DefaultSubstitute;
    decltype(&::FcFontMatch) FontMatch;
    decltype(&::FcConfigGetFontDirs) ConfigGetFontDirs;
    decltype(&::FcStrListNext) StrListNext;
    decltype(&::FcStrListDone) StrListDone;
    decltype(&::FcCharSetCreate) CharSetCreate;
    decltype(&::FcCharSetAddChar) CharSetAddChar;
    decltype(&::FcCharSetDestroy) CharSetDestroy;
    decltype(&::FcPatternAddCharSet) PatternAddCharSet;
};

// The library, initialized (and finished at exit); null when it cannot be
// opened, lacks a function or fails to start.
const Library* Get();

}  // namespace platform::fontconfig

#endif
