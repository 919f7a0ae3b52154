// The 32-bit framebuffer that windows' backing stores and colour bitmaps draw
// into, with the record of what changed and of the text drawn on it; and the
// hooks through which USER makes device contexts that draw into a framebuffer.
#ifndef CORVEX_PLATFORM_GDI_SURFACE_H
#define CORVEX_PLATFORM_GDI_SURFACE_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gdi/Region.h"
#include "gdi/TextRun.h"
#include "wintypes.h"

namespace platform {

// Pixels are 0x00RRGGBB, rows top to bottom without padding. A monochrome
// framebuffer (the pixels of a 1-bit bitmap) holds only 0x000000 and 0xFFFFFF.
// Damage is kept only when tracking is on (backing stores); bitmaps do
// without. Every framebuffer keeps its text runs, so that text blitted through a
// memory bitmap (a scroll done as two copies) still reads as text where it
// lands. A framebuffer never moves while device contexts draw into
// it; destroying it makes every device context on it draw nothing.
// Whether TextOut remembers the text it draws as runs (on at first). A live
// display turns it off: nothing reads the text of its screen, and keeping
// the runs right costs more than drawing the characters.
void KeepScreenText(bool keep);
bool ScreenTextKept();

class Framebuffer {
  public:
    Framebuffer(int width, int height, std::uint32_t fill = 0, bool tracking = true,
                bool monochrome = false);
    ~Framebuffer();
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;

    int Width() const { return width; }
    int Height() const { return height; }
    bool IsMonochrome() const { return monochrome; }
    bool IsTracking() const { return tracking; }
    // A row to write: framebuffers that hold this one's pixels by reference take
    // their copies first.
    std::uint32_t* Row(int y) {
        if (!pixels || !borrowers.empty()) {
            PrepareToChange();
        }
        return pixels.get() + static_cast<std::size_t>(y) * width;
    }
    const std::uint32_t* Row(int y) const {
        if (!pixels) {
            Settle();
        }
        return pixels.get() + static_cast<std::size_t>(y) * width;
    }
    std::uint32_t Pixel(int x, int y) const { return Row(y)[x]; }
    Region::Box Bounds() const { return {0, 0, width, height}; }

    // Changes the size, keeping the pixels of the top-left part that both
    // sizes share and filling the rest; characters whose cells no longer
    // lie mostly inside are dropped, and the whole framebuffer counts as damaged. Negative sizes
    // count as 0.
    void Resize(int newWidth, int newHeight, std::uint32_t fill);
    // Fills the whole framebuffer, dropping every run.
    void Clear(std::uint32_t fill);

    struct TextChar {
        int left, right;    // the cell's columns
        char utf8[4];       // the character
        std::uint8_t size;  // of utf8
        bool joined;        // one run with the character before it
    };
    struct TextLine {
        int top, bottom;  // the cells' rows
        int font;         // an index into the names of the fonts
        std::vector<TextChar> chars;
        // Parts of cells painted over since drawn, each within one cell,
        // kept only while the character stays readable.
        std::vector<Region::Box> covered;
    };
    struct CarriedText {
        std::vector<TextLine> lines;
    };

    // Records that the pixels of box are about to change: the box joins the
    // damage and the characters it covers are forgotten. Every drawing call
    // does this.
    //
    // A character is forgotten once the painting since it was drawn covers
    // more than half of its cell, however many calls that took: a cell
    // cleared in two halves is gone, while a caret line, an underline or a
    // small box at a cell's edge, drawn and taken away any number of times,
    // removes nothing, since the character is still there to be read. A run
    // loses just the characters that go and splits around them.
    void Touch(const Region::Box& box);
    // The two halves of Touch, for painters that paint span by span and
    // settle the text once: the boxes may overlap, and what they cover
    // together counts. With anyPart, a character goes when the painting
    // meets any of its cell: new text drawn over old text replaces it, even
    // where the two lines sit half a line apart after a scroll.
    void ForgetCovered(const std::vector<Region::Box>& painted, bool anyPart = false);
    void ForgetCovered(const Region::Box* first, const Region::Box* last, bool anyPart = false);
    void AddDamage(const Region::Box& box);
    // Whether box may meet a run; painting elsewhere cannot change the text.
    bool MayHoldText(const Region::Box& box) const;
    // The text a plain copy of these pixels onto area (destination framebuffer
    // coordinates) by (dx, dy) carries along: the characters whose cells,
    // moved, lie mostly inside area, cut to the area's bounds, the lines
    // they form split where characters stay behind. What of a carried cell
    // the copy did not reach, or was painted over before, counts as
    // painted over where it lands.
    CarriedText TextCarriedTo(const Region& area, int dx, int dy) const;
    // Remembers carried text where it landed (after the painting of the
    // copy has been settled), as AddTextRun does.
    void AddCarriedText(CarriedText text);
    // Remembers text drawn in box (after the painting of it has been
    // settled). Characters of other runs whose cells it meets are replaced;
    // a run of the same font and rows that touches it end to end is joined
    // with it, so a line redrawn in pieces reads as one. A run without cells
    // counts as one character filling its box. A cell holds one character
    // of at most four UTF-8 bytes; more are cut at a character's end.
    void AddTextRun(const TextRun& run);
    // AddTextRun for a painter that makes the line of characters itself:
    // cells left to right, the first of the run not joined.
    void AddTextLine(const TextLine& line);
    // The index a TextLine names its font by.
    static int TextFontIndex(const std::string& name);
    // Top to bottom, then left to right; runs never overlap.
    std::vector<TextRun> TextRuns() const;

    bool HasDamage() const { return !damage.empty(); }
    // The rectangles changed since the last take, disjoint, and forgets them.
    std::vector<RECT> TakeDamage();
    // Counts the whole framebuffer as changed (a window shown, a display reset).
    void DamageAll();

    // Pixels of a tracking framebuffer moved within it: `from` went to `from`
    // offset by (dx, dy). A display that still shows the pixels as they were
    // before can move them itself instead of being sent them again. The move
    // is kept in order with the damage, which moves along with the pixels
    // it lies on; a display that cannot move takes the moves as damage where
    // they landed.
    struct Move {
        Region::Box from;
        int dx, dy;

        Region::Box To() const { return from.Shifted(dx, dy); }  // where the pixels went
    };
    // Records a move whose pixels have already been written.
    void AddMove(const Region::Box& from, int dx, int dy);
    // The moves since the last take, oldest first, and forgets them.
    std::vector<Move> TakeMoves();
    // Turns every pending move into damage where it landed (the display no
    // longer shows the pixels where the moves found them).
    void SettleMoves();

    // Every change of the pixels counts, so that a copy can tell whether
    // the pixels it was taken from are still there. The identity is never
    // reused within a run.
    std::uint64_t Identity() const { return identity; }
    std::uint64_t Version() const { return version; }
    // Records that box (this framebuffer's coordinates) now holds source's
    // pixels of box offset by (dx, dy), until either framebuffer changes.
    void NoteCopyOf(const Framebuffer& source, const Region::Box& box, int dx, int dy);
    // Copy on read: this whole framebuffer now holds what a plain copy of
    // source's pixels at (x + dx, y + dy) would give, with the text that
    // copy carries. Nothing is copied until this framebuffer is read or either
    // framebuffer changes, so a copy taken and given back before that costs
    // nothing. Source must be another framebuffer of the same format.
    void BorrowFrom(const Framebuffer& source, int dx, int dy);
    // Whether this framebuffer still holds source's pixels by reference; *dx,
    // *dy as BorrowFrom took them.
    bool Borrows(const Framebuffer& source, int* dx, int* dy) const;
    // Ends the reference without copying: the caller writes this
    // framebuffer's pixels back onto source itself and lends them again
    // (BorrowFrom) or takes the copy (Settle) first.
    void Unborrow();
    // Takes whatever is owed now: the fill of a framebuffer not yet drawn, the
    // pixels and text of a framebuffer borrowed from.
    void Settle() const;
    // Whether box holds, unchanged, pixels of source as they still are;
    // *dx, *dy: where they lie on source, relative to box.
    bool HoldsCopyOf(const Framebuffer& source, const Region::Box& box, int* dx, int* dy) const;

  private:
    int width;
    int height;
    bool tracking;
    bool monochrome;
    // Null while owed: a framebuffer never drawn holds only its fill, and a
    // borrowing one another framebuffer's pixels.
    mutable std::unique_ptr<std::uint32_t[]> pixels;
    std::uint32_t fillColor;
    struct Loan {
        const Framebuffer* from = nullptr;  // null for none
        int dx = 0, dy = 0;                 // this (x, y) is from's (x + dx, y + dy)
    };
    mutable Loan loan;
    // Framebuffers that borrow this one's pixels; they take their copies before
    // this one's pixels or text change.
    mutable std::vector<const Framebuffer*> borrowers;
    void PrepareToChange();
    void SettleBorrowers();
    void TakeLoan();                      // Settle's work
    std::vector<Region::Box> damage;      // may overlap; merged when taken
    std::vector<Move> moves;              // oldest first
    void Damage(const Region::Box& box);  // AddDamage without counting a change

    std::uint64_t identity;
    std::uint64_t version = 0;
    struct CopyOrigin {
        std::uint64_t source = 0;  // identity; 0 for none
        std::uint64_t sourceVersion = 0;
        std::uint64_t version = 0;  // this framebuffer's, when the copy was made
        Region::Box box{0, 0, 0, 0};
        int dx = 0, dy = 0;
    } copyOrigin;

    // The screen text: per line of text (its rows and font), the characters
    // left to right, the lines ordered by top row, so that the characters a
    // box meets are found by two binary searches and forgetting or adding
    // one moves only its line's.
  private:
    std::vector<TextLine> lines;
    int tallest = 0;  // no line is taller; kept until the text is all gone
    // Holds every line, for a quick miss; it grows with the text and is
    // cleared when it is all gone.
    Region::Box runBounds{0, 0, 0, 0};
    std::size_t FirstLineBelow(int top) const;
    void ForgetIn(const Region::Box& box, bool anyPart);
    void AddLine(const TextLine& line);
    void ForgetUnder(const TextLine& line);  // what the line's cells meet
    void CutRunsTo(const Region::Box& bounds);
    void ForgetAllText();
};

// Window device contexts. USER makes one for GetDC and BeginPaint: it draws
// into framebuffer with the context's (0, 0) at origin (framebuffer coordinates),
// clipped to visible (framebuffer coordinates, computed by USER: the window's
// visible area, for BeginPaint met with the update region). An application
// clip region selected into the context is met with visible as well. Each new
// context has the default state (pens, brushes, colours, mapping), as a
// Windows 3.x common DC has after GetDC. Null when framebuffer is null or the
// handle table is full.
HDC CreateWindowDC(Framebuffer* framebuffer, POINT origin, const Region& visible);
// Moves a window context's origin and replaces its visible region when the
// window moves or the windows above it change. False for any other handle.
BOOL SetWindowDCClip(HDC dc, POINT origin, const Region& visible);
// Ends a window context (ReleaseDC, EndPaint). False for any other handle.
BOOL ReleaseWindowDC(HDC dc);
// Gives a window context the default state again (objects, colours, modes,
// no application clip, the current position at 0, 0), keeping its framebuffer,
// origin and visible region: USER keeps released contexts for reuse. False
// for any other handle.
BOOL ResetWindowDC(HDC dc);
// The framebuffer a window or memory context draws into, null for other handles
// and for the display context.
Framebuffer* FramebufferOfDC(HDC dc);

// The pixels of a bitmap (0x000000 and 0xFFFFFF for a monochrome one), for
// cursors and icons; null for any handle that is not a live bitmap.
const Framebuffer* FramebufferOfBitmap(HBITMAP bitmap);

// Writes the pixels as an RGB PNG at a host path. False when the file cannot
// be written or the framebuffer is empty; a partial file is removed.
bool WriteFramebufferPng(const Framebuffer& framebuffer, const char* hostPath);
// The same for a bitmap; false for a handle that is not a live bitmap.
bool WriteBitmapPng(HBITMAP bitmap, const char* hostPath);

}  // namespace platform

#endif
