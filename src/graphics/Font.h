// Font: a shared, named font and its measurements. Names are the platform's
// stock font names or names resolved through the font catalogs; each
// distinct name is resolved once and kept in the font cache for the run.
#ifndef CORVEX_GRAPHICS_FONT_H
#define CORVEX_GRAPHICS_FONT_H

#include <cstdint>

#include "core/RefCounted.h"
#include "graphics/FontEntry.h"
#include "wintypes.h"

// The first measurement selects the font into the screen device context (see
// SetScreenContext), takes its metrics and the width of every byte value into
// the shared entry, and puts the previous font back; later ones add up those
// widths. A font the platform cannot measure is selected for each
// measurement. A new Font has a reference count of 0.
class Font : public RefCounted {
  public:
    // Names longer than this are not resolved: they give the system font.
    static constexpr std::int16_t maxNameLength = 84;

    // "ANSI_FIXED_FONT", "ANSI_VAR_FONT", "DEVICE_DEFAULT_FONT",
    // "OEM_FIXED_FONT" and "SYSTEM_FONT", in any case, are the stock fonts;
    // other names go through the catalogs. A name the catalogs do not
    // resolve or one longer than maxNameLength gives the system font,
    // silently; a null name is "SYSTEM_FONT".
    explicit Font(const char* name);
    // The first length characters of name (fewer when a zero comes first;
    // none when length is negative).
    Font(const char* name, std::int16_t length);
    ~Font() override;

    // False only when the platform refused to create a catalog font.
    bool IsValid() const;
    // tmHeight of the font's metrics; 0 for an invalid font.
    std::int16_t Height() const;
    // tmDescent of the font's metrics; 0 for an invalid font.
    std::int16_t Descent() const;
    // The width in pixels of the first n characters of text (fewer when the
    // text is shorter); 0 for a null text or n below 1.
    std::int16_t Width(const char* text, std::int16_t n) const;
    // The width of each byte value alone, for measuring many characters one
    // by one; null when the font cannot be measured that way (then Width
    // asks the platform).
    const std::int16_t* CharacterWidths() const;
    // The width of one Unicode character as text in UTF-8 draws it (a
    // combining mark's is 0), and of the first n bytes of a UTF-8 text.
    std::int16_t CharacterWidth(char32_t c) const;
    std::int16_t Utf8Width(const char* text, std::int16_t n) const;
    // The width of the whole zero-terminated text.
    std::int16_t Width(const char* text) const;
    // Whether the font's logical record asks for a fixed pitch.
    bool IsFixedPitch() const;

    HFONT Handle() const;
    // The shared entry: its (possibly aliased) name and typeface.
    const FontEntry& Entry() const { return *entry; }

    // The font for a configuration value: a new Font for name, or null after
    // "Font '<name>' is not valid" went to the diagnostics hook when it is not
    // valid. A null name gives null and no message.
    static Font* FromConfiguration(const char* name);

    // The device context that measurements use: the current display
    // connection's screen context, set by the connection when it becomes
    // current. Null goes back to a screen context of the fonts' own.
    static void SetScreenContext(HDC dc);

  private:
    void Find(const char* name, std::int16_t length);
    // Whether the entry holds the font's measurements, taking them if not yet.
    bool Measured() const;

    FontEntry* entry;  // one reference held
};

// The predefined font "SYSTEM_FONT", holding one permanent reference; null
// until CreateStandardFont.
extern Font* standardFont;

// Creates standardFont if it does not exist yet. Called once by the screen
// set-up; later calls change nothing.
void CreateStandardFont();

#endif
