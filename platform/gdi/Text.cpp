// Fonts and text: creating and adding fonts, measuring, and TextOut, which
// also tells the framebuffer what text it now shows.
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
#include "utf8.h"

using namespace platform;

namespace platform {

namespace {

// Gives the realized face behind the selected font for measuring and drawing alike. The face is
// made at the first use and kept in the font object, so later calls with that font reuse it. Null
// when no font is selected or realizing gives nothing; in the latter case the next call tries
// again. The font object keeps ownership of the pointer returned.
FontFace* FaceOf(DeviceContextObject& dc) {
    if (!dc.font) {
        return nullptr;
    }
    if (!dc.font->face) {
        dc.font->face = FontFace::Realize(dc.font->log);
    }
    return dc.font->face.get();
}

// Takes over the stream and closes it whether or not reading succeeds; a null one is allowed, so
// callers pass the result of an open straight in. Ending with no bytes counts as failure.
bool ReadAll(std::FILE* file, std::vector<unsigned char>& out) {
    if (!file) {
        return false;
    }
    unsigned char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        out.insert(out.end(), buffer, buffer + n);
    }
    // Asked before fclose, after which the stream may no longer be touched.
    bool ok = !std::ferror(file);
    std::fclose(file);
    return ok && !out.empty();
}

// A file of that name, any case, in the host's font directories.
bool ReadFromFontDirs(const char* name, std::vector<unsigned char>& out) {
    // The name is empty when the caller's path ended in a separator; nothing is searched for then.
    const fontconfig::Library* fc = *name ? fontconfig::Get() : nullptr;
    if (!fc) {
        return false;
    }
    FcStrList* dirs = fc->ConfigGetFontDirs(nullptr);
    if (!dirs) {
        return false;
    }
    bool found = false;
    while (FcChar8* dir = fc->StrListNext(dirs)) {
        DIR* d = opendir(reinterpret_cast<const char*>(dir));
        if (!d) {
            continue;
        }
        while (dirent* e = readdir(d)) {
            if (!SameIgnoringCase(e->d_name, name)) {
                continue;
            }
            // Built from the entry's own spelling, since the match ignored case but a host file
            // system may not.
            std::string path = std::string(reinterpret_cast<const char*>(dir)) + "/" + e->d_name;
            // A fresh buffer for each candidate: one that fails to read leaves out untouched, and
            // the search goes on.
            std::vector<unsigned char> bytes;
            if (ReadAll(std::fopen(path.c_str(), "rb"), bytes)) {
                out.swap(bytes);
                found = true;
                break;
            }
        }
        // The break above leaves only the inner loop, so the directory is closed on either
        // outcome; the list of directories is likewise released after its loop.
        closedir(d);
        if (found) {
            break;
        }
    }
    fc->StrListDone(dirs);
    return found;
}

}  // namespace

}  // namespace platform

HFONT CreateFontIndirect(const LOGFONT* font) {
    if (!font) {
        return HFONT();
    }
    auto f = std::make_shared<FontObject>();
    f->log = *font;
    // A caller's name may fill the whole array, so the last byte is forced to zero.
    f->log.lfFaceName[LF_FACESIZE - 1] = 0;
    return HFONT(Handles().Add(f));
}

// Tries the name as given, then PATH for a bare name, then the host's font directories by base
// name, even when a directory was given. Returns 0 when no file could be read.
INT AddFontResource(LPCSTR fileName) {
    if (!fileName || !*fileName) {
        return 0;
    }
    std::vector<unsigned char> bytes;
    bool found = ReadAll(_dos_fopen(fileName, "rb"), bytes);
    const char* base = fileName;
    // Leaves base after the last separator: "C:\\FONTS\\A.FON" and "C:A.FON" both give "A.FON".
    for (const char* p = fileName; *p; ++p) {
        if (*p == '\\' || *p == '/' || *p == ':') {
            base = p + 1;
        }
    }
    // A name without a directory is looked for along PATH.
    if (!found && base == fileName) {
        const char* path = _dos_getenv("PATH");
        std::string list = path ? path : "";
        std::size_t start = 0;
        while (!found && start <= list.size()) {
            std::size_t end = list.find(';', start);
            if (end == std::string::npos) {
                end = list.size();
            }
            std::string dir = list.substr(start, end - start);
            // Moves on before the empty entry is skipped, or the loop would never end. With
            // "C:\\A;;D:\\" (9 characters) the pieces start at 0, 5 and 6, and start then becomes
            // 10, past the size.
            start = end + 1;
            if (dir.empty()) {
                continue;
            }
            if (dir.back() != '\\' && dir.back() != '/') {
                dir += '\\';
            }
            found = ReadAll(_dos_fopen((dir + fileName).c_str(), "rb"), bytes);
        }
    }
    if (!found) {
        found = ReadFromFontDirs(base, bytes);
    }
    if (!found) {
        return 0;
    }
    return static_cast<INT>(std::min(FontFace::AddFaces(std::move(bytes), base), 32767));
}

BOOL GetTextMetrics(HDC dc, LPTEXTMETRIC metrics) {
    DeviceContextObject* d = FindDC(dc);
    if (!d || !metrics) {
        return FALSE;
    }
    FontFace* f = FaceOf(*d);
    if (!f) {
        return FALSE;
    }
    *metrics = f->Metrics();
    return TRUE;
}

namespace platform {

namespace {

// A character of a run placed on its line: its glyph's character (the byte
// itself in an 8-bit code page), where its cell begins relative to the run,
// its advance, and how far left of the cell its glyph is drawn (a combining
// mark over the character before it).
struct Placed {
    char32_t c;
    int left;
    int advance;
    int shift;
    bool mark;  // a combining mark, joined to the character before it
};

// Places the characters of text on a line; returns the run's width.
int Place(FontFace& f, bool utf8, const char* text, int count, std::vector<Placed>& out) {
    out.clear();
    int pen = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    if (!utf8) {
        for (int i = 0; i < count; ++i) {
            int advance = f.Advance(bytes[i]);
            out.push_back(Placed{bytes[i], pen, advance, 0, false});
            pen += advance;
        }
        return pen;
    }
    for (int i = 0; i < count;) {
        int size;
        char32_t c = utf8::Decode(text + i, count - i, &size);
        i += size;
        int advance = f.AdvanceOfChar(c);
        // A mark takes no room: the pen stays and its own advance becomes the shift. After a
        // character of advance 8, a mark of advance 5 has left 8 and shift 5, so it is drawn from
        // 3 and the width stays 8. A mark that opens the text has nothing to join and is placed as
        // an ordinary character.
        if (utf8::IsCombiningMark(c) && !out.empty()) {
            out.push_back(Placed{c, pen, 0, advance, true});
            continue;
        }
        out.push_back(Placed{c, pen, advance, 0, false});
        pen += advance;
    }
    return pen;
}

// The flag must be the one Place was given, as it decides whether c is a character or a raw byte.
const FontFace::Glyph& GlyphFor(FontFace& f, bool utf8, char32_t c) {
    return utf8 ? f.GlyphOfChar(c) : f.GlyphOf(static_cast<unsigned char>(c));
}

}  // namespace

}  // namespace platform

// Returns the previous code page, or 0 with nothing changed for an unknown device context or any
// other page.
UINT SetTextCodePage(HDC dc, UINT codePage) {
    DeviceContextObject* d = FindDC(dc);
    if (!d || (codePage != CP_ANSI_TEXT && codePage != CP_UTF8)) {
        return 0;
    }
    UINT old = d->textCodePage;
    d->textCodePage = codePage;
    return old;
}

UINT GetTextCodePage(HDC dc) {
    DeviceContextObject* d = FindDC(dc);
    return d ? d->textCodePage : 0;
}

// Measures through Place, as TextOut does, so both agree on the advances; the overhang is not
// included. The width is in the low word and the height in the high word.
DWORD GetTextExtent(HDC dc, LPCSTR text, INT count) {
    DeviceContextObject* d = FindDC(dc);
    if (!d || (count > 0 && !text) || count < 0) {
        return 0;
    }
    FontFace* f = FaceOf(*d);
    if (!f) {
        return 0;
    }
    static std::vector<Placed> placed;
    long width = Place(*f, d->textCodePage == CP_UTF8, text, count, placed);
    // Held to the largest signed 16-bit value: a width of 40000 would otherwise read back as
    // negative from the low word.
    width = std::min(width, 32767L);
    return static_cast<DWORD>(
        MAKELONG(static_cast<WORD>(width), static_cast<WORD>(f->Metrics().tmHeight)));
}

BOOL TextOut(HDC dc, INT x, INT y, LPCSTR text, INT count) {
    DeviceContextObject* d = FindDC(dc);
    if (!d || count < 0 || (count > 0 && !text) || !d->Target()) {
        return FALSE;
    }
    FontFace* f = FaceOf(*d);
    if (!f) {
        return FALSE;
    }
    if (count == 0) {
        return TRUE;
    }
    const TEXTMETRIC& tm = f->Metrics();
    bool utf8 = d->textCodePage == CP_UTF8;
    // Kept between calls, so that drawing text allocates nothing for it.
    static std::vector<Placed> placed;
    int width = Place(*f, utf8, text, count, placed);
    // Widens the box so that ink past the last advance is still drawn and has background behind
    // it.
    width += tm.tmOverhang;
    Canvas canvas(*d);
    if (!canvas.Ok()) {
        return TRUE;
    }
    Framebuffer* s = canvas.Target();
    int ox = canvas.OriginX(), oy = canvas.OriginY();
    // The cell box in framebuffer coordinates; glyph ink never leaves it.
    Region::Box cell{x + ox, y + oy, x + ox + width, y + oy + tm.tmHeight};
    Region area = canvas.Clip();
    area.Intersect(cell);
    if (area.IsEmpty()) {
        return TRUE;
    }
    std::uint32_t ink = DeviceColor(*d, d->textColor);
    if (d->bkMode == OPAQUE) {
        // Filled before the glyphs, which it would otherwise cover. x and y go in without the
        // origin that cell has added.
        canvas.SolidBox(x, y, width, tm.tmHeight, DeviceColor(*d, d->bkColor));
    }
    for (const Region::Box& b : area.Boxes()) {
        for (const Placed& p : placed) {
            const FontFace::Glyph& g = GlyphFor(*f, utf8, p.c);
            int gx = x + ox + p.left - p.shift + g.left, gy = y + oy + g.top;
            // Cutting the glyph to the box here spares a clip test per pixel. A glyph at 10, 8
            // wide, in a box from 12 to 15 draws columns 12 to 14 from its bits 2 to 4; one wholly
            // outside gives an empty range.
            int x0 = std::max(gx, b.left), x1 = std::min(gx + g.width, b.right);
            int y0 = std::max(gy, b.top), y1 = std::min(gy + g.rows, b.bottom);
            for (int row = y0; row < y1; ++row) {
                const std::uint8_t* bits =
                    g.bits.data() + static_cast<std::size_t>(row - gy) * g.width;
                std::uint32_t* out = s->Row(row);
                for (int col = x0; col < x1; ++col) {
                    if (bits[col - gx]) {
                        out[col] = ink;
                    }
                }
            }
        }
        canvas.Changed(b);
    }
    // The cells follow the advances (the overhang is ink, not a cell), each
    // cut to what is visible; characters with nothing visible are left out.
    canvas.SettleText();
    // The pixels are finished here; what follows only records the text.
    if (!ScreenTextKept()) {
        return TRUE;
    }
    Region::Box seen = area.Bounds();
    // A negative index means not looked up yet; the face keeps the answer for later calls.
    if (f->textFont < 0) {
        f->textFont = Framebuffer::TextFontIndex(f->Description());
    }
    static Framebuffer::TextLine line;
    line.top = seen.top;
    line.bottom = seen.bottom;
    line.font = f->textFont;
    line.chars.clear();
    std::string utf8Text;
    bool lastKept = false;
    for (const Placed& p : placed) {
        utf8Text.clear();
        // The record is UTF-8 in either mode, so a raw byte is first mapped through the font's
        // code page.
        utf8::Append(utf8Text,
                     utf8 ? p.c : CodePageChar(static_cast<unsigned char>(p.c), f->IsOem()));
        if (p.mark) {
            // A combining mark joins the character it is drawn over, as far
            // as the cell's bytes hold it.
            if (!lastKept) {
                // The mark's character was cut away; joining would attach it to an earlier visible
                // one, or reach into an empty list.
                continue;
            }
            Framebuffer::TextChar& before = line.chars.back();
            // A mark is added whole or not at all, so no UTF-8 sequence is cut.
            if (before.size + utf8Text.size() <= sizeof before.utf8) {
                std::memcpy(before.utf8 + before.size, utf8Text.data(), utf8Text.size());
                before.size = static_cast<std::uint8_t>(before.size + utf8Text.size());
            }
            continue;
        }
        int left = x + ox + p.left, right = left + p.advance;
        Region::Box v{std::max(left, seen.left), seen.top, std::min(right, seen.right),
                      seen.bottom};
        // One box equals its bounds, so the simple cut above is exact. With several, the bounds of
        // the visible parts are taken: a cell from 10 to 18 seen at 10 to 12 and 16 to 18 is
        // recorded as 10 to 18.
        if (area.Boxes().size() > 1) {
            Region visible = area;
            visible.Intersect(Region::Box{left, seen.top, right, seen.bottom});
            v = visible.Bounds();
        }
        lastKept = v.left < v.right;
        if (!lastKept) {
            continue;
        }
        Framebuffer::TextChar ch{
            v.left, v.right, {}, static_cast<std::uint8_t>(utf8Text.size()), !line.chars.empty()};
        std::memcpy(ch.utf8, utf8Text.data(), utf8Text.size());
        line.chars.push_back(ch);
    }
    // Empty when, for instance, only the overhang is visible.
    if (!line.chars.empty()) {
        s->AddTextLine(line);
    }
    return TRUE;
}
