// One run of text drawn by TextOut, remembered by the framebuffer it was drawn on
// so that the screen can be read back as text, with the cell of each of its
// characters so that painting over some of them keeps the others.
#ifndef CORVEX_PLATFORM_GDI_TEXTRUN_H
#define CORVEX_PLATFORM_GDI_TEXTRUN_H

#include <cstddef>
#include <string>
#include <vector>

#include "gdi/Region.h"

namespace platform {

struct TextRun {
    // One character: the columns of its cell (the box's rows are its rows)
    // and where its UTF-8 bytes begin in text; they end where the next
    // character's begin.
    struct Cell {
        int left;
        int right;
        std::size_t start;
    };
    std::string text;         // UTF-8, decoded through the font's code page
    std::string font;         // "family style pixels", for dumps and diagnostics
    Region::Box box;          // the visible character cells, in framebuffer coordinates
    std::vector<Cell> cells;  // left to right, one per character, within box
    // The parts of cells painted over since they were drawn, each within one
    // cell, so that painting over a character in several calls counts as a
    // whole. Kept only for characters still mostly readable.
    std::vector<Region::Box> covered;
};

}  // namespace platform

#endif
