// LayoutLine: the characters of one line of a TextLayout with a style byte
// for each, and the styles of the areas left and right of the text.
#ifndef CORVEX_TEXT_LAYOUTLINE_H
#define CORVEX_TEXT_LAYOUTLINE_H

#include <cstdint>

// The two arrays are allocated together and always have the same size. They
// grow in steps (28, 124, 1020 bytes, then by half again), so short lines
// stay small and long ones are not copied for every character.
class LayoutLine {
  public:
    // The largest number of characters a line can hold: any that memory can.
    static constexpr std::int64_t maxLength = std::int64_t{1} << 60;

    // Empty, with room for index 0 reserved.
    LayoutLine();
    LayoutLine(const LayoutLine&) = delete;
    LayoutLine& operator=(const LayoutLine&) = delete;
    ~LayoutLine();

    // Makes room for index n in both arrays, keeping their contents; new room
    // is zero-filled. False for a negative n or one at or beyond maxLength,
    // and when memory cannot be had; the arrays are then unchanged.
    bool Reserve(std::int64_t n);
    // Frees both arrays: no room, no characters.
    void Free();

    // The number of characters, lastIndex + 1.
    std::int64_t Length() const { return lastIndex + 1; }

    char* chars = nullptr;           // the characters, no newline
    std::uint8_t* styles = nullptr;  // one TextStyle byte per character
    std::int64_t allocated = 0;      // size of each array
    std::int64_t lastIndex = -1;     // index of the last character; -1 when empty
    std::uint8_t leftStyle = 0;      // the area left of column 0
    std::uint8_t rightStyle = 0;     // the area right of the last character
    // The layout's measure of the whole line, kept between edits; -1 when
    // not known. Whoever changes the characters sets it back to -1 and calls
    // Changed.
    std::int64_t width = -1;
    // Marks the characters changed: stamp becomes a value no line has had
    // before, so a measure kept with the old stamp is known to be stale.
    void Changed() { stamp = ++lastStamp; }
    std::uint64_t stamp = ++lastStamp;

  private:
    static std::uint64_t lastStamp;  // the stamps given so far
};

#endif
