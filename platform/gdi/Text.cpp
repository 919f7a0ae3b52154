// Fonts and text: creating and adding fonts, measuring, and TextOut, which
// also tells the surface what text it now shows.
#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "dos.h"
#include "gdi/Canvas.h"
#include "gdi/CodePage.h"
#include "gdi/FontConfig.h"
#include "gdi/FontFace.h"
#include "gdi/GdiState.h"

using namespace platform;

namespace platform {

namespace {

FontFace* FaceOf(DeviceContextObject& dc) {
    if (!dc.font)
        return nullptr;
    if (!dc.font->face)
        dc.font->face = FontFace::Realize(dc.font->log);
    return dc.font->face.get();
}

bool ReadAll(std::FILE* file, std::vector<unsigned char>& out) {
    if (!file)
        return false;
    unsigned char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        out.insert(out.end(), buffer, buffer + n);
    bool ok = !std::ferror(file);
    std::fclose(file);
    return ok && !out.empty();
}

bool SameIgnoringCase(const char* a, const char* b) {
    for (;; ++a, ++b) {
        char x = *a, y = *b;
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
        if (!x)
            return true;
    }
}

// A file of that name, any case, in the host's font directories.
bool ReadFromFontDirs(const char* name, std::vector<unsigned char>& out) {
    const fontconfig::Library* fc = *name ? fontconfig::Get() : nullptr;
    if (!fc)
        return false;
    FcStrList* dirs = fc->ConfigGetFontDirs(nullptr);
    if (!dirs)
        return false;
    bool found = false;
    while (FcChar8* dir = fc->StrListNext(dirs)) {
        DIR* d = opendir(reinterpret_cast<const char*>(dir));
        if (!d)
            continue;
        while (dirent* e = readdir(d)) {
            if (!SameIgnoringCase(e->d_name, name))
                continue;
            std::string path = std::string(reinterpret_cast<const char*>(dir)) + "/" + e->d_name;
            std::vector<unsigned char> bytes;
            if (ReadAll(std::fopen(path.c_str(), "rb"), bytes)) {
                out.swap(bytes);
                found = true;
                break;
            }
        }
        closedir(d);
        if (found)
            break;
    }
    fc->StrListDone(dirs);
    return found;
}

}  // namespace

}  // namespace platform

HFONT CreateFontIndirect(const LOGFONT* font) {
    if (!font)
        return HFONT();
    auto f = std::make_shared<FontObject>();
    f->log = *font;
    f->log.lfFaceName[LF_FACESIZE - 1] = 0;
    return HFONT(Handles().Add(f));
}

INT AddFontResource(LPCSTR fileName) {
    if (!fileName || !*fileName)
        return 0;
    std::vector<unsigned char> bytes;
    bool found = ReadAll(_dos_fopen(fileName, "rb"), bytes);
    const char* base = fileName;
    for (const char* p = fileName; *p; ++p) {
        if (*p == '\\' || *p == '/' || *p == ':')
            base = p + 1;
    }
    // A name without a directory is looked for along PATH.
    if (!found && base == fileName) {
        const char* path = _dos_getenv("PATH");
        std::string list = path ? path : "";
        std::size_t start = 0;
        while (!found && start <= list.size()) {
            std::size_t end = list.find(';', start);
            if (end == std::string::npos)
                end = list.size();
            std::string dir = list.substr(start, end - start);
            start = end + 1;
            if (dir.empty())
                continue;
            if (dir.back() != '\\' && dir.back() != '/')
                dir += '\\';
            found = ReadAll(_dos_fopen((dir + fileName).c_str(), "rb"), bytes);
        }
    }
    if (!found)
        found = ReadFromFontDirs(base, bytes);
    if (!found)
        return 0;
    return static_cast<INT>(std::min(FontFace::AddFaces(std::move(bytes), base), 32767));
}

BOOL GetTextMetrics(HDC dc, LPTEXTMETRIC metrics) {
    DeviceContextObject* d = FindDC(dc);
    if (!d || !metrics)
        return FALSE;
    FontFace* f = FaceOf(*d);
    if (!f)
        return FALSE;
    *metrics = f->Metrics();
    return TRUE;
}

DWORD GetTextExtent(HDC dc, LPCSTR text, INT count) {
    DeviceContextObject* d = FindDC(dc);
    if (!d || (count > 0 && !text) || count < 0)
        return 0;
    FontFace* f = FaceOf(*d);
    if (!f)
        return 0;
    long width = 0;
    for (int i = 0; i < count; ++i)
        width += f->Advance(static_cast<unsigned char>(text[i]));
    width = std::min(width, 32767L);
    return static_cast<DWORD>(
        MAKELONG(static_cast<WORD>(width), static_cast<WORD>(f->Metrics().tmHeight)));
}

BOOL TextOut(HDC dc, INT x, INT y, LPCSTR text, INT count) {
    DeviceContextObject* d = FindDC(dc);
    if (!d || count < 0 || (count > 0 && !text) || !d->Target())
        return FALSE;
    FontFace* f = FaceOf(*d);
    if (!f)
        return FALSE;
    if (count == 0)
        return TRUE;
    const TEXTMETRIC& tm = f->Metrics();
    int width = 0;
    for (int i = 0; i < count; ++i)
        width += f->Advance(static_cast<unsigned char>(text[i]));
    width += tm.tmOverhang;
    Canvas canvas(*d);
    if (!canvas.Ok())
        return TRUE;
    Surface* s = canvas.Target();
    int ox = canvas.OriginX(), oy = canvas.OriginY();
    // The cell box in surface coordinates; glyph ink never leaves it.
    Region::Box cell{x + ox, y + oy, x + ox + width, y + oy + tm.tmHeight};
    Region area = canvas.Clip();
    area.Intersect(cell);
    if (area.IsEmpty())
        return TRUE;
    std::uint32_t ink = DeviceColor(*d, d->textColor);
    if (d->bkMode == OPAQUE)
        canvas.SolidBox(x, y, width, tm.tmHeight, DeviceColor(*d, d->bkColor));
    for (const Region::Box& b : area.Boxes()) {
        int pen = x + ox;
        for (int i = 0; i < count; ++i) {
            const FontFace::Glyph& g = f->GlyphOf(static_cast<unsigned char>(text[i]));
            int gx = pen + g.left, gy = y + oy + g.top;
            pen += g.advance;
            int x0 = std::max(gx, b.left), x1 = std::min(gx + g.width, b.right);
            int y0 = std::max(gy, b.top), y1 = std::min(gy + g.rows, b.bottom);
            for (int row = y0; row < y1; ++row) {
                const std::uint8_t* bits =
                    g.bits.data() + static_cast<std::size_t>(row - gy) * g.width;
                std::uint32_t* out = s->Row(row);
                for (int col = x0; col < x1; ++col) {
                    if (bits[col - gx])
                        out[col] = ink;
                }
            }
        }
        canvas.Changed(b);
    }
    // The cells follow the advances (the overhang is ink, not a cell), each
    // cut to what is visible; characters with nothing visible are left out.
    canvas.SettleText();
    if (!ScreenTextKept())
        return TRUE;
    Region::Box seen = area.Bounds();
    if (f->textFont < 0)
        f->textFont = Surface::TextFontIndex(f->Description());
    // Kept between calls, so that drawing text allocates nothing for it.
    static Surface::TextLine line;
    line.top = seen.top;
    line.bottom = seen.bottom;
    line.font = f->textFont;
    line.chars.clear();
    std::string utf8;
    int pen = x + ox;
    for (int i = 0; i < count; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        int left = pen;
        pen += f->Advance(c);
        Region::Box v{std::max(left, seen.left), seen.top, std::min(pen, seen.right), seen.bottom};
        if (area.Boxes().size() > 1) {
            Region visible = area;
            visible.Intersect(Region::Box{left, seen.top, pen, seen.bottom});
            v = visible.Bounds();
        }
        if (v.left >= v.right)
            continue;
        utf8.clear();
        AppendUtf8(utf8, CodePageChar(c, f->IsOem()));
        Surface::TextChar ch{
            v.left, v.right, {}, static_cast<std::uint8_t>(utf8.size()), !line.chars.empty()};
        std::memcpy(ch.utf8, utf8.data(), utf8.size());
        line.chars.push_back(ch);
    }
    if (!line.chars.empty())
        s->AddTextLine(line);
    return TRUE;
}
