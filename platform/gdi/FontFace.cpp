// Finding faces (added files first, then the platform's own, then
// fontconfig), sizing them to Windows cell heights, and rendering monochrome
// glyphs on first use.
#include "gdi/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>

#include "dos.h"
#include "dos/DosPath.h"
#include "gdi/CodePage.h"
#include "gdi/FontConfig.h"
#include "gdi/GdiState.h"

namespace platform {

namespace {

constexpr int unmeasured = std::numeric_limits<int>::min();  // an advance not yet known

FT_Library Library() {
    static FT_Library library = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) {
            l = nullptr;
        }
        return l;
    }();
    return library;
}

// Where a face's bytes come from: a host file, or bytes read through DOS.
struct FontData {
    std::string path;
    std::vector<unsigned char> bytes;
};

struct AddedFace {
    std::shared_ptr<FontData> data;
    int index;
    std::string family;
    bool bold;
    bool italic;
};

std::vector<AddedFace>& Added() {
    static auto* added = new std::vector<AddedFace>;  // fonts are never removed
    return *added;
}

std::map<std::string, std::weak_ptr<FontFace>>& Cache() {
    static auto* cache = new std::map<std::string, std::weak_ptr<FontFace>>;
    return *cache;
}

// A host file is read as FreeType asks for its parts rather than mapped
// whole: only the tables and glyphs in use are ever in memory.
unsigned long ReadFile(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                       unsigned long count) {
    if (count == 0) {  // a seek: nonzero is an error
        return offset > stream->size ? 1 : 0;
    }
    auto fd = static_cast<int>(stream->descriptor.value);
    ssize_t n = pread(fd, buffer, count, static_cast<off_t>(offset));
    return n > 0 ? static_cast<unsigned long>(n) : 0;
}

// FreeType calls this when the face is done, or when opening it failed.
void CloseFile(FT_Stream stream) {
    close(static_cast<int>(stream->descriptor.value));
    delete stream;
}

FT_Face OpenFile(FT_Library lib, const std::string& path, int index) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    off_t size = lseek(fd, 0, SEEK_END);
    if (size <= 0 || static_cast<unsigned long long>(size) > 0x7FFFFFFF) {
        close(fd);
        return nullptr;
    }
    auto* stream = new FT_StreamRec{};
    stream->size = static_cast<unsigned long>(size);
    stream->descriptor.value = fd;
    stream->read = ReadFile;
    stream->close = CloseFile;
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = stream;
    FT_Face face = nullptr;
    // From here the stream is FreeType's to close, even when this fails.
    return FT_Open_Face(lib, &args, index, &face) == 0 ? face : nullptr;
}

FT_Face Open(const FontData& data, int index) {
    FT_Library lib = Library();
    if (!lib) {
        return nullptr;
    }
    if (!data.path.empty()) {
        return OpenFile(lib, data.path, index);
    }
    FT_Face face = nullptr;
    FT_Error e = FT_New_Memory_Face(lib, data.bytes.data(), static_cast<FT_Long>(data.bytes.size()),
                                    index, &face);
    return e == 0 ? face : nullptr;
}

// The faces of a font file's data, as AddFontResource and the platform's own
// fonts register them.
std::vector<AddedFace> FacesOf(const std::shared_ptr<FontData>& data, const std::string& origin) {
    std::vector<AddedFace> faces;
    int count = 1;
    for (int i = 0; i < count; ++i) {
        FT_Face f = Open(*data, i);
        if (!f) {
            if (i == 0) {
                break;
            }
            continue;
        }
        if (i == 0) {
            count = static_cast<int>(std::max<FT_Long>(f->num_faces, 1));
        }
        AddedFace a;
        a.data = data;
        a.index = i;
        a.family = f->family_name ? f->family_name : origin;
        a.bold = (f->style_flags & FT_STYLE_FLAG_BOLD) != 0;
        a.italic = (f->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
        FT_Done_Face(f);
        faces.push_back(a);
    }
    return faces;
}

bool IsFontFileName(const char* name) {
    std::size_t n = std::strlen(name);
    if (n < 5 || name[n - 4] != '.') {
        return false;
    }
    std::string extension;
    for (const char* p = name + n - 3; *p; ++p) {
        extension += static_cast<char>(*p >= 'a' && *p <= 'z' ? *p - 'a' + 'A' : *p);
    }
    return extension == "TTF" || extension == "TTC" || extension == "OTF";
}

// The platform's own faces: the font files of the data directory, where the
// build and the install put the faces of the stock fonts. Read once, on the
// first font that no added file supplies; they make the stock fonts the same
// on every host that has them, and need no fontconfig.
const std::vector<AddedFace>& OwnFaces() {
    static const std::vector<AddedFace>* own = [] {
        auto* faces = new std::vector<AddedFace>;
        std::string folder;
        const char* data = _dos_datadir();
        if (!data || !*data || !DosPathToHost(data, &folder)) {
            return faces;
        }
        DIR* d = opendir(folder.c_str());
        if (!d) {
            return faces;
        }
        std::vector<std::string> names;
        while (dirent* e = readdir(d)) {
            if (IsFontFileName(e->d_name)) {
                names.push_back(e->d_name);
            }
        }
        closedir(d);
        std::sort(names.begin(), names.end());  // the same choice on every run
        for (const std::string& name : names) {
            auto file = std::make_shared<FontData>();
            file->path = folder + "/" + name;
            for (AddedFace& a : FacesOf(file, name)) {
                faces->push_back(std::move(a));
            }
        }
        return faces;
    }();
    return *own;
}

// The best face of the family among faces: bold and italic as asked first.
const AddedFace* BestOf(const std::vector<AddedFace>& faces, const std::string& family, bool bold,
                        bool italic) {
    const AddedFace* best = nullptr;
    int bestScore = -1;
    for (const AddedFace& a : faces) {
        if (family.empty() || !SameIgnoringCase(a.family.c_str(), family.c_str())) {
            continue;
        }
        int score = (a.bold == bold ? 2 : 0) + (a.italic == italic ? 1 : 0);
        if (score > bestScore) {
            best = &a;
            bestScore = score;
        }
    }
    return best;
}

// What fontconfig matches for pat, with the weight and slant asked for
// added (pat is destroyed): the face's file, its index in the file and its
// family. False when nothing matches or the match names no file.
struct MatchedFace {
    std::string path;
    int index = 0;
    std::string family;
};

bool MatchFace(const fontconfig::Library* fc, FcPattern* pat, bool bold, bool italic,
               MatchedFace* out) {
    fc->PatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    fc->PatternAddInteger(pat, FC_SLANT, italic ? FC_SLANT_OBLIQUE : FC_SLANT_ROMAN);
    fc->ConfigSubstitute(nullptr, pat, FcMatchPattern);
    fc->DefaultSubstitute(pat);
    FcResult result;
    FcPattern* m = fc->FontMatch(nullptr, pat, &result);
    fc->PatternDestroy(pat);
    if (!m) {
        return false;
    }
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    const bool ok = fc->PatternGetString(m, FC_FILE, 0, &file) == FcResultMatch;
    if (ok) {
        out->path = reinterpret_cast<const char*>(file);
    }
    fc->PatternGetInteger(m, FC_INDEX, 0, &out->index);
    if (fc->PatternGetString(m, FC_FAMILY, 0, &family) == FcResultMatch) {
        out->family = reinterpret_cast<const char*>(family);
    }
    fc->PatternDestroy(m);
    return ok;
}

struct Choice {
    std::shared_ptr<FontData> data;
    int index = 0;
};

// A host face through fontconfig. A face name that fontconfig does not have
// falls back to the generic family the pitch and family bits ask for.
Choice Lookup(const std::string& family, bool bold, bool italic, bool fixed, BYTE pitchFamily) {
    Choice c;
    const fontconfig::Library* fc = fontconfig::Get();
    if (!fc) {
        return c;
    }
    auto match = [&](const char* name, std::string* found) -> bool {
        FcPattern* pat = fc->PatternCreate();
        if (!pat) {
            return false;
        }
        fc->PatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(name));
        if (fixed) {
            fc->PatternAddInteger(pat, FC_SPACING, FC_MONO);
        }
        MatchedFace face;
        const bool ok = MatchFace(fc, pat, bold, italic, &face);
        if (found) {
            *found = face.family;
        }
        if (ok) {
            c.data = std::make_shared<FontData>();
            c.data->path = face.path;
            c.index = face.index;
        }
        return ok;
    };
    std::string found;
    if (!family.empty() && match(family.c_str(), &found) &&
        SameIgnoringCase(found.c_str(), family.c_str())) {
        return c;
    }
    int kind = pitchFamily & 0xF0;
    const char* generic = "sans-serif";
    if (fixed || kind == FF_MODERN) {
        generic = "monospace";
    } else if (kind == FF_ROMAN) {
        generic = "serif";
    }
    match(generic, nullptr);
    return c;
}

}  // namespace

struct FontFace::Impl {
    FT_Face face = nullptr;
    std::shared_ptr<FontData> data;  // kept while the face reads from it
    int ascent = 0;
    int pixels = 0;      // the size asked of scalable faces
    bool shear = false;  // italic made by slanting
    // Other faces opened for characters this one lacks, by file and index.
    std::vector<std::pair<std::string, FT_Face>> fallbacks;
    FT_Face FallbackFor(char32_t c, bool bold, bool italic);
    bool unicode = true;         // the face has a Unicode character map
    bool emboldenByOne = false;  // bold asked of a face without it
};

FontFace::FontFace() : impl(new Impl) {
    advances.fill(unmeasured);
}

FontFace::~FontFace() {
    for (auto& f : impl->fallbacks) {
        if (f.second) {
            FT_Done_Face(f.second);
        }
    }
    if (impl->face) {
        FT_Done_Face(impl->face);
    }
}

int FontFace::AddFaces(std::vector<unsigned char> bytes, const std::string& origin) {
    auto data = std::make_shared<FontData>();
    data->bytes = std::move(bytes);
    std::vector<AddedFace> faces = FacesOf(data, origin);
    for (AddedFace& a : faces) {
        Added().push_back(std::move(a));
    }
    return static_cast<int>(faces.size());
}

std::shared_ptr<FontFace> FontFace::Realize(const LOGFONT& log) {
    char name[LF_FACESIZE + 1] = {};
    std::memcpy(name, log.lfFaceName, LF_FACESIZE);
    std::string family = name;
    bool bold = log.lfWeight >= FW_SEMIBOLD;
    bool italic = log.lfItalic != 0;
    bool fixed = (log.lfPitchAndFamily & 3) == FIXED_PITCH;
    bool oem = log.lfCharSet == OEM_CHARSET;

    Choice choice;
    const AddedFace* best = BestOf(Added(), family, bold, italic);
    if (!best) {
        best = BestOf(OwnFaces(), family, bold, italic);
    }
    if (best) {
        choice.data = best->data;
        choice.index = best->index;
    } else {
        choice = Lookup(family, bold, italic, fixed, log.lfPitchAndFamily);
    }
    if (!choice.data) {
        return nullptr;
    }

    int height = log.lfHeight;
    std::string key =
        (choice.data->path.empty()
             ? "mem:" + std::to_string(reinterpret_cast<std::uintptr_t>(choice.data->bytes.data()))
             : choice.data->path) +
        "#" + std::to_string(choice.index) + "/" + std::to_string(height) + "/" +
        (bold ? "b" : "") + (italic ? "i" : "") + (oem ? "o" : "");
    auto& cache = Cache();
    auto it = cache.find(key);
    if (it != cache.end()) {
        if (auto live = it->second.lock()) {
            return live;
        }
    }

    FT_Face face = Open(*choice.data, choice.index);
    if (!face) {
        return nullptr;
    }
    std::shared_ptr<FontFace> f(new FontFace);
    f->impl->face = face;
    f->impl->data = choice.data;
    f->oem = oem;
    f->impl->unicode = FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0;
    if (!f->impl->unicode && face->num_charmaps > 0) {
        FT_Set_Charmap(face, face->charmaps[0]);
    }

    // lfHeight > 0 asks for a cell height, < 0 for a character (em) height;
    // 0 takes the cell of the system font.
    int cell = height > 0 ? height : (height == 0 ? 16 : 0);
    int em = height < 0 ? -height : 0;
    auto lineOf = [&](int& asc, int& desc) {
        asc = static_cast<int>(std::ceil(face->size->metrics.ascender / 64.0));
        desc = static_cast<int>(std::ceil(-face->size->metrics.descender / 64.0));
    };
    int asc = 0, desc = 0, pixels = 0;
    if (FT_IS_SCALABLE(face)) {
        if (em > 0) {
            pixels = std::min(em, 2048);
            FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels));
            lineOf(asc, desc);
        } else {
            cell = std::min(cell, 2048);
            for (pixels = cell; pixels > 1; --pixels) {
                FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels));
                lineOf(asc, desc);
                if (asc + desc <= cell) {
                    break;
                }
            }
            if (pixels <= 1) {
                pixels = 1;
                FT_Set_Pixel_Sizes(face, 0, 1);
                lineOf(asc, desc);
            }
            // The cell is exactly what was asked; spare rows go above.
            asc = std::max(cell - desc, 1);
        }
        f->impl->pixels = pixels;
        if (italic && !(face->style_flags & FT_STYLE_FLAG_ITALIC)) {
            f->impl->shear = true;
            FT_Matrix shear{0x10000, 0x3333, 0, 0x10000};
            FT_Set_Transform(face, &shear, nullptr);
        }
    } else if (face->num_fixed_sizes > 0) {
        // Bitmap fonts come in strikes: the tallest that fits, else the smallest.
        int want = em > 0 ? em : cell;
        int pick = 0;
        for (int i = 0; i < face->num_fixed_sizes; ++i) {
            int h = face->available_sizes[i].height;
            int ph = face->available_sizes[pick].height;
            if ((h <= want && (ph > want || h > ph)) || (ph > want && h < ph)) {
                pick = i;
            }
        }
        FT_Select_Size(face, pick);
        lineOf(asc, desc);
        pixels = face->available_sizes[pick].height;
        if (asc + desc <= 0) {
            asc = pixels;
            desc = 0;
        }
    } else {
        return nullptr;
    }
    f->impl->ascent = asc;
    bool faceBold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    f->impl->emboldenByOne = bold && !faceBold;
    bool faceFixed = FT_IS_FIXED_WIDTH(face);

    TEXTMETRIC& tm = f->metrics;
    tm.tmHeight = static_cast<INT>(asc + desc);
    tm.tmAscent = static_cast<INT>(asc);
    tm.tmDescent = static_cast<INT>(desc);
    tm.tmInternalLeading = static_cast<INT>(std::max(asc + desc - pixels, 0));
    tm.tmExternalLeading = 0;
    tm.tmOverhang = f->impl->emboldenByOne ? 1 : 0;
    tm.tmAveCharWidth = static_cast<INT>(f->Advance('x'));
    int maxAdvance = static_cast<int>(std::ceil(face->size->metrics.max_advance / 64.0));
    tm.tmMaxCharWidth = static_cast<INT>(std::max(maxAdvance + tm.tmOverhang, 1));
    tm.tmWeight = static_cast<INT>(bold || faceBold ? FW_BOLD : FW_NORMAL);
    tm.tmItalic = italic ? 1 : 0;
    tm.tmUnderlined = 0;
    tm.tmStruckOut = 0;
    tm.tmFirstChar = oem ? 1 : 32;
    tm.tmLastChar = 255;
    tm.tmDefaultChar = '?';
    tm.tmBreakChar = ' ';
    // Windows sets this bit for a variable pitch.
    tm.tmPitchAndFamily =
        static_cast<BYTE>((faceFixed ? 0 : TMPF_FIXED_PITCH) | (faceFixed ? FF_MODERN : FF_SWISS));
    tm.tmCharSet = oem ? OEM_CHARSET : ANSI_CHARSET;
    tm.tmDigitizedAspectX = static_cast<INT>(ScreenDpi());
    tm.tmDigitizedAspectY = static_cast<INT>(ScreenDpi());

    f->description = std::string(face->family_name ? face->family_name : "?") + " " +
                     (face->style_name ? face->style_name : "") +
                     (bold && !faceBold ? " Bold" : "") + " " + std::to_string(tm.tmHeight);
    cache[key] = f;
    return f;
}

namespace {

// The advance of the glyph just loaded, with the pixel synthesized bold adds.
int AdvanceOf(FT_GlyphSlot slot, int extra) {
    return static_cast<int>((slot->advance.x + 32) >> 6) + extra;
}

}  // namespace

int FontFace::Advance(unsigned char byte) {
    if (glyphs[byte].loaded) {
        return glyphs[byte].advance;
    }
    int& a = advances[byte];
    if (a == unmeasured) {
        // The same hinted load as the glyph's, without rendering it.
        FT_Face face = impl->face;
        char32_t c = CodePageChar(byte, oem);
        FT_UInt index = FT_Get_Char_Index(face, impl->unicode ? c : byte);
        int extra = impl->emboldenByOne ? 1 : 0;
        a = FT_Load_Glyph(face, index, FT_LOAD_TARGET_MONO) == 0 ? AdvanceOf(face->glyph, extra)
                                                                 : 0;
    }
    return a;
}

namespace {

// Renders glyph index of face into g, with the ascent of the cell it stands
// in; false when the face cannot load it.
bool Render(FT_Face face, FT_UInt index, int ascent, int extra, FontFace::Glyph& g) {
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) {
        return false;
    }
    FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    g.advance = AdvanceOf(slot, extra);
    g.left = slot->bitmap_left;
    g.top = ascent - slot->bitmap_top;
    g.width = static_cast<int>(bm.width) + extra;
    g.rows = static_cast<int>(bm.rows);
    g.bits.assign(static_cast<std::size_t>(g.width) * g.rows, 0);
    for (int y = 0; y < g.rows; ++y) {
        const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
        for (unsigned x = 0; x < bm.width; ++x) {
            bool ink = bm.pixel_mode == FT_PIXEL_MODE_MONO   ? ((row[x >> 3] >> (7 - (x & 7))) & 1)
                       : bm.pixel_mode == FT_PIXEL_MODE_GRAY ? row[x] >= 128
                                                             : false;
            if (ink) {
                g.bits[static_cast<std::size_t>(y) * g.width + x] = 1;
                // Windows makes bold of a regular face by drawing it twice,
                // one pixel apart.
                if (extra) {
                    g.bits[static_cast<std::size_t>(y) * g.width + x + 1] = 1;
                }
            }
        }
    }
    return true;
}

}  // namespace

const FontFace::Glyph& FontFace::GlyphOf(unsigned char byte) {
    Glyph& g = glyphs[byte];
    if (g.loaded) {
        return g;
    }
    g.loaded = true;
    FT_Face face = impl->face;
    char32_t c = CodePageChar(byte, oem);
    FT_UInt index = FT_Get_Char_Index(face, impl->unicode ? c : byte);
    Render(face, index, impl->ascent, impl->emboldenByOne ? 1 : 0, g);
    return g;
}

FT_Face FontFace::Impl::FallbackFor(char32_t c, bool bold, bool italic) {
    const fontconfig::Library* fc = fontconfig::Get();
    if (!fc) {
        return nullptr;
    }
    FcPattern* pat = fc->PatternCreate();
    FcCharSet* set = fc->CharSetCreate();
    if (!pat || !set) {
        if (pat) {
            fc->PatternDestroy(pat);
        }
        if (set) {
            fc->CharSetDestroy(set);
        }
        return nullptr;
    }
    fc->CharSetAddChar(set, static_cast<FcChar32>(c));
    fc->PatternAddCharSet(pat, FC_CHARSET, set);
    fc->CharSetDestroy(set);
    MatchedFace matched;
    if (!MatchFace(fc, pat, bold, italic, &matched) || matched.path.empty()) {
        return nullptr;
    }
    const std::string& path = matched.path;
    const int index = matched.index;
    std::string key = path + "#" + std::to_string(index);
    FT_Face other = nullptr;
    auto known = std::find_if(fallbacks.begin(), fallbacks.end(),
                              [&](const auto& f) { return f.first == key; });
    if (known != fallbacks.end()) {
        other = known->second;
    } else {
        FontData source;
        source.path = path;
        other = Open(source, index);
        if (other) {
            FT_Select_Charmap(other, FT_ENCODING_UNICODE);
            if (FT_IS_SCALABLE(other)) {
                FT_Set_Pixel_Sizes(other, 0, static_cast<FT_UInt>(std::max(pixels, 1)));
                if (shear) {
                    FT_Matrix slant{0x10000, 0x3333, 0, 0x10000};
                    FT_Set_Transform(other, &slant, nullptr);
                }
            } else if (other->num_fixed_sizes > 0) {
                FT_Select_Size(other, 0);
            }
        }
        fallbacks.emplace_back(key, other);  // a face that failed is not opened again
    }
    if (!other || FT_Get_Char_Index(other, static_cast<FT_ULong>(c)) == 0) {
        return nullptr;
    }
    return other;
}

const FontFace::Glyph& FontFace::GlyphOfChar(char32_t c) {
    if (!oem && (c < 0x80 || (c >= 0xA0 && c <= 0xFF))) {
        return GlyphOf(static_cast<unsigned char>(c));
    }
    Glyph& g = wide[c];
    if (g.loaded) {
        return g;
    }
    g.loaded = true;
    int extra = impl->emboldenByOne ? 1 : 0;
    FT_UInt index = impl->unicode ? FT_Get_Char_Index(impl->face, static_cast<FT_ULong>(c)) : 0;
    if (index != 0 && Render(impl->face, index, impl->ascent, extra, g)) {
        return g;
    }
    bool bold = metrics.tmWeight >= FW_BOLD, italic = metrics.tmItalic != 0;
    if (FT_Face other = impl->FallbackFor(c, bold, italic)) {
        if (Render(other, FT_Get_Char_Index(other, static_cast<FT_ULong>(c)), impl->ascent, extra,
                   g)) {
            return g;
        }
    }
    // No face has it: an outline box standing on the baseline.
    g.advance = std::max(static_cast<int>(metrics.tmAveCharWidth), 4);
    g.width = g.advance - 1;
    g.rows = std::max(impl->ascent * 3 / 4, 3);
    g.left = 0;
    g.top = impl->ascent - g.rows;
    g.bits.assign(static_cast<std::size_t>(g.width) * g.rows, 0);
    for (int y = 0; y < g.rows; ++y) {
        for (int x = 0; x < g.width; ++x) {
            if (y == 0 || y == g.rows - 1 || x == 0 || x == g.width - 1) {
                g.bits[static_cast<std::size_t>(y) * g.width + x] = 1;
            }
        }
    }
    return g;
}

}  // namespace platform
