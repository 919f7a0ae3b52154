// Opening fontconfig on first need.
#include "gdi/FontConfig.h"

#include <dlfcn.h>

#include <cstdlib>

namespace platform::fontconfig {

namespace {

// F is deduced from the field passed in, so each pointer gets the signature declared in
// fontconfig's own header.
template <typename F>
bool Take(void* library, const char* name, F* function) {
    *function = reinterpret_cast<F>(dlsym(library, name));
    return *function != nullptr;
}

const Library* Open() {
    // RTLD_NOW makes unresolved symbols fail here, where null can be returned, rather than at a
    // later call.
    void* handle = dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        return nullptr;
    }
    // Static because callers keep the returned pointer and the exit handler, which captures
    // nothing, uses it too.
    static Library library;
    Library& l = library;
    bool all = Take(handle, "FcInit", &l.Init) && Take(handle, "FcFini", &l.Fini) &&
               Take(handle, "FcPatternCreate", &l.PatternCreate) &&
               Take(handle, "FcPatternDestroy", &l.PatternDestroy) &&
               Take(handle, "FcPatternAddString", &l.PatternAddString) &&
               Take(handle, "FcPatternAddInteger", &l.PatternAddInteger) &&
               Take(handle, "FcPatternGetString", &l.PatternGetString) &&
               Take(handle, "FcPatternGetInteger", &l.PatternGetInteger) &&
               Take(handle, "FcConfigSubstitute", &l.ConfigSubstitute) &&
               Take(handle, "FcDefaultSubstitute", &l.DefaultSubstitute) &&
               Take(handle, "FcFontMatch", &l.FontMatch) &&
               Take(handle, "FcConfigGetFontDirs", &l.ConfigGetFontDirs) &&
               Take(handle, "FcStrListNext", &l.StrListNext) &&
               Take(handle, "FcStrListDone", &l.StrListDone) &&
               Take(handle, "FcCharSetCreate", &l.CharSetCreate) &&
               Take(handle, "FcCharSetAddChar", &l.CharSetAddChar) &&
               Take(handle, "FcCharSetDestroy", &l.CharSetDestroy) &&
               Take(handle, "FcPatternAddCharSet", &l.PatternAddCharSet);
    // Init is called only once every function has been found. After dlclose the stored pointers
    // are stale, but returning null keeps them from callers.
    if (!all || !l.Init()) {
        dlclose(handle);
        return nullptr;
    }
    // Finished at exit, so that its configuration is not left behind (the
    // handle stays open: the library is in use until then).
    std::atexit([] { library.Fini(); });
    return &library;
}

}  // namespace

const Library* Get() {
    // Open runs once, on the first call, and its result is kept even when null, so a host without
    // the library is not searched again.
    static const Library* library = Open();
    return library;
}

}  // namespace platform::fontconfig
