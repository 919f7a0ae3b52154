// Fonts by name: the cache of entries, stock names, catalog resolution and
// the measurements on the screen device context.
#include "graphics/Font.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "core/Diagnostics.h"
#include "core/HashTable.h"
#include "core/NameTable.h"
#include "graphics/FontCatalog.h"
#include "utf8.h"

// Fonts of one name share a FontEntry, found by interning the name and looking its address up in a
// hash table. On a miss, Resolve tries the stock names, then alias, description and font file, and
// keeps the system font when a lookup fails. Measuring goes through Selection, which puts the font
// into a shared device context and restores the old one afterwards. The first successful
// measurement fills the entry's table of byte widths, and later text widths are sums from it;
// Unicode characters outside ASCII are measured one by one and remembered.
Font* standardFont = nullptr;

namespace {

constexpr std::int16_t cacheSize = 32;

// Created with the first font and kept for the run, as are the entries.
NameTable* fontNames = nullptr;
HashTable* fontCache = nullptr;

HDC screenContext;  // the current display's, when it has one
HDC ownContext;     // made when a font is measured before any display exists

struct StockFont {
    const char* name;
    INT index;
};

// Searched before the catalogs, so a catalog line cannot redefine one of these names.
const StockFont stockFonts[] = {
    {"ANSI_FIXED_FONT", ANSI_FIXED_FONT},
    {"ANSI_VAR_FONT", ANSI_VAR_FONT},
    {"DEVICE_DEFAULT_FONT", DEVICE_DEFAULT_FONT},
    {"OEM_FIXED_FONT", OEM_FIXED_FONT},
    {"SYSTEM_FONT", SYSTEM_FONT},
};

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameIgnoringCase(const char* a, const char* b) {
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        if (LowerAscii(*a) != LowerAscii(*b)) {
            return false;
        }
    }
    // At least one string has ended here, so equality means both have: "SYSTEM" does not match
    // "SYSTEM_FONT".
    return *a == *b;
}

HFONT StockFontHandle(INT index) {
    return HFONT(GetStockObject(index));
}

std::uint32_t CacheKey(const NameEntry* name) {
    // Pointer-wide addresses are keyed by their low half; a found entry is
    // checked against the name, so two names that share a low half only cost
    // an extra entry.
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(name));
}

// Fills a new entry for the name text of length characters.
void Resolve(FontEntry& entry, const char* text, std::int16_t length) {
    // The copy is bounded before the length check below, so even a name too long to resolve leaves
    // its first 84 characters in the entry.
    const std::int16_t kept =
        length < FontEntry::nameSize - 1 ? length : std::int16_t{FontEntry::nameSize - 1};
    std::memcpy(entry.name, text, static_cast<std::size_t>(kept));
    entry.name[kept] = '\0';
    // The default for each early return below; only a stock match or a fully resolved catalog font
    // replaces it.
    entry.handle = StockFontHandle(SYSTEM_FONT);
    if (length > Font::maxNameLength) {
        return;
    }
    for (const StockFont& stock : stockFonts) {
        if (SameIgnoringCase(entry.name, stock.name)) {
            entry.handle = StockFontHandle(stock.index);
            return;
        }
    }
    // The alias target overwrites entry.name in place, so the description is looked up by the
    // target, while entry.key still stands for the requested name.
    FontCatalog::ApplyFontAlias(entry.name);
    LOGFONT logical{};
    if (FontCatalog::DescribeFont(entry.name, logical) == 0) {
        return;
    }
    std::memcpy(entry.faceName, logical.lfFaceName, sizeof entry.faceName);
    entry.faceName[FontEntry::faceNameSize - 1] = '\0';
    char file[FontCatalog::fileNameSize] = {};
    // The font file has to be loaded before the font is created, or the platform could not match
    // the typeface to it.
    if (FontCatalog::FindFontFile(entry.faceName, file) == 0 || AddFontResource(file) == 0) {
        return;
    }
    // A null result is stored as it is, not replaced by the system font, so that IsValid can
    // report it.
    entry.handle = CreateFontIndirect(&logical);
}

// A display's context takes precedence. The fallback is created on first need and kept, so going
// back to null through SetScreenContext uses the same one again.
HDC MeasuringContext() {
    if (screenContext) {
        return screenContext;
    }
    if (!ownContext) {
        ownContext = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    }
    return ownContext;
}

// Selects a valid font into the screen context for the length of one
// measurement.
class Selection {
  public:
    // With a null font nothing is selected, and the measurement uses whatever font the context
    // already holds.
    explicit Selection(HFONT font) : dc(MeasuringContext()) {
        if (font) {
            previous = SelectObject(dc, font);
        }
    }
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;
    ~Selection() {
        if (previous) {
            SelectObject(dc, previous);
        }
    }

    const HDC dc;

  private:
    HGDIOBJ previous;
};

// Takes the entry's metrics and every byte's width in one selection. Nothing
// is kept when the platform cannot measure the font (no context, no face):
// the measuring path then runs, as it always did.
void MeasureEntry(FontEntry& entry) {
    Selection selection(entry.handle);
    TEXTMETRIC metrics{};
    if (!GetTextMetrics(selection.dc, &metrics)) {
        return;
    }
    // Byte 0 ends a text, so its width stays 0.
    for (int c = 1; c < 256; ++c) {
        const char text = static_cast<char>(c);
        const DWORD extent = GetTextExtent(selection.dc, &text, 1);
        // A successful extent carries the height in its high word, so 0 means failure even for a
        // character without width.
        if (extent == 0) {
            return;
        }
        entry.widths[c] = static_cast<std::int16_t>(LOWORD(extent));
    }
    entry.height = metrics.tmHeight;
    entry.descent = metrics.tmDescent;
    // Set last: after an early return the partly filled widths stay unused, and the next
    // measurement starts over.
    entry.measured = true;
}

}  // namespace

Font::Font(const char* name) : entry(nullptr) {
    Find(name != nullptr ? name : "SYSTEM_FONT", -1);
}

Font::Font(const char* name, std::int16_t length) : entry(nullptr) {
    std::int16_t used = 0;
    while (name != nullptr && used < length && name[used] != '\0') {
        ++used;
    }
    Find(name != nullptr ? name : "", used);
}

void Font::Find(const char* name, std::int16_t length) {
    if (fontCache == nullptr) {
        fontNames = new NameTable(cacheSize);
        fontCache = new HashTable(cacheSize);
    }
    // Interning gives equal names one address, so comparing pointers below stands for comparing
    // text.
    const NameEntry* interned = fontNames->Intern(name, length);
    void* found = nullptr;
    if (fontCache->Find(CacheKey(interned), &found) != 0 &&
        static_cast<FontEntry*>(found)->key == interned) {
        entry = static_cast<FontEntry*>(found);
    } else {
        entry = new FontEntry;
        entry->key = interned;
        Resolve(*entry, interned->text, interned->length);
        entry->Reference();  // the cache's own, never given back
        fontCache->Insert(CacheKey(interned), entry);
    }
    // This Font's own reference, taken on a hit and a miss alike; a new entry therefore starts
    // with two.
    entry->Reference();
}

Font::~Font() {
    // The cache's reference remains, so the entry and its measurements outlive the last Font of
    // that name.
    entry->Unreference();
}

bool Font::IsValid() const {
    return static_cast<bool>(entry->handle);
}

HFONT Font::Handle() const {
    return entry->handle;
}

// Measures on demand. The result goes into the shared entry, so one Font's first call serves all
// Fonts of the name; after a failure each call tries again.
bool Font::Measured() const {
    if (!entry->measured && IsValid()) {
        MeasureEntry(*entry);
    }
    return entry->measured;
}

std::int16_t Font::Height() const {
    if (!IsValid()) {
        return 0;
    }
    if (Measured()) {
        return entry->height;
    }
    // Metrics may still be available when the byte widths could not be taken, so they are asked
    // for directly.
    Selection selection(entry->handle);
    TEXTMETRIC metrics{};
    return GetTextMetrics(selection.dc, &metrics) ? metrics.tmHeight : std::int16_t{0};
}

std::int16_t Font::Descent() const {
    if (!IsValid()) {
        return 0;
    }
    if (Measured()) {
        return entry->descent;
    }
    Selection selection(entry->handle);
    TEXTMETRIC metrics{};
    return GetTextMetrics(selection.dc, &metrics) ? metrics.tmDescent : std::int16_t{0};
}

std::int16_t Font::Width(const char* text, std::int16_t n) const {
    if (text == nullptr || n < 1) {
        return 0;
    }
    if (Measured()) {
        std::int32_t sum = 0;
        for (std::int16_t i = 0; i < n && text[i] != '\0'; ++i) {
            // The unsigned cast keeps bytes from 0x80 up from indexing before the table. At most
            // 32767 widths of at most 32767 each fit the 32-bit sum.
            sum += entry->widths[static_cast<unsigned char>(text[i])];
        }
        // Narrowed as the platform narrows an extent.
        return static_cast<std::int16_t>(LOWORD(static_cast<DWORD>(sum < 32767 ? sum : 32767)));
    }
    // GetTextExtent measures exactly the count it is given, so the count must stop at the
    // terminating zero.
    std::int16_t used = 0;
    while (used < n && text[used] != '\0') {
        ++used;
    }
    Selection selection(IsValid() ? entry->handle : HFONT());
    return static_cast<std::int16_t>(LOWORD(GetTextExtent(selection.dc, text, used)));
}

const std::int16_t* Font::CharacterWidths() const {
    return Measured() ? entry->widths : nullptr;
}

std::int16_t Font::CharacterWidth(char32_t c) const {
    // ASCII characters are the same single byte in UTF-8, so the byte table serves them.
    if (c < 0x80) {
        const char ascii = static_cast<char>(c);
        return c == 0 ? std::int16_t{0} : Width(&ascii, 1);
    }
    if (utf8::IsCombiningMark(c)) {
        return 0;
    }
    auto known = entry->unicodeWidths.find(c);
    if (known != entry->unicodeWidths.end()) {
        return known->second;
    }
    std::string bytes;
    utf8::Append(bytes, c);
    Selection selection(IsValid() ? entry->handle : HFONT());
    // The code page belongs to the context, which other measurements share, so it is changed for
    // this one call and then put back.
    const UINT previous = SetTextCodePage(selection.dc, CP_UTF8);
    const auto width = static_cast<std::int16_t>(
        LOWORD(GetTextExtent(selection.dc, bytes.data(), static_cast<INT>(bytes.size()))));
    SetTextCodePage(selection.dc, previous != 0 ? previous : CP_ANSI_TEXT);
    // Whatever width came back is kept, 0 included, so the platform is asked once per character
    // and entry.
    entry->unicodeWidths.emplace(c, width);
    return width;
}

std::int16_t Font::Utf8Width(const char* text, std::int16_t n) const {
    std::int32_t sum = 0;
    for (std::int16_t i = 0; text != nullptr && i < n && text[i] != '\0';) {
        char32_t c;
        const int length = utf8::SequenceAt(text + i, n - i, &c);
        // A malformed sequence counts as one replacement character and advances a single byte, so
        // the loop moves on and can pick up the next valid sequence.
        sum += CharacterWidth(length > 0 ? c : utf8::replacement);
        i = static_cast<std::int16_t>(i + (length > 0 ? length : 1));
    }
    return static_cast<std::int16_t>(sum < 32767 ? sum : 32767);
}

std::int16_t Font::Width(const char* text) const {
    if (text == nullptr) {
        return 0;
    }
    const std::size_t length = std::strlen(text);
    // Longer texts are measured over their first 32767 bytes, as a plain cast could make the count
    // negative.
    return Width(text, length > 32767 ? std::int16_t{32767} : static_cast<std::int16_t>(length));
}

bool Font::IsFixedPitch() const {
    LOGFONT logical{};
    if (GetObject(entry->handle, sizeof logical, &logical) == 0) {
        return false;
    }
    // Bit 0 is FIXED_PITCH in a logical font. The similar bit in TEXTMETRIC has the opposite
    // sense, so the two must not be swapped.
    return (logical.lfPitchAndFamily & 0x01) != 0;
}

Font* Font::FromConfiguration(const char* name) {
    if (name == nullptr) {
        return nullptr;
    }
    Font* font = new Font(name);
    // A name that fell back to the system font is valid and passes without a message.
    if (!font->IsValid()) {
        Diagnostic("Font '%s' is not valid\n", name);
        delete font;
        return nullptr;
    }
    return font;
}

void Font::SetScreenContext(HDC dc) {
    screenContext = dc;
}

void CreateStandardFont() {
    if (standardFont == nullptr) {
        standardFont = new Font("SYSTEM_FONT");
        // The permanent reference keeps the count from reaching 0 when users take and release the
        // font.
        standardFont->Reference();
    }
}
