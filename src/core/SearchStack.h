// The stack of property levels that the widget tree pushes while it
// configures itself; lookups search it from the top down. Entries are kept in
// chained blocks of 20, and the root level at the bottom is never popped.
#ifndef CORVEX_CORE_SEARCHSTACK_H
#define CORVEX_CORE_SEARCHSTACK_H

#include <cstdint>

class PropertyLevel;

struct SearchEntry {
    PropertyLevel* level;
    std::int16_t paired;  // 1: an instance level whose class level lies just below
};

class SearchStack {
  public:
    static constexpr std::int16_t blockEntries = 20;

    // A stack holding only root, unpaired.
    explicit SearchStack(PropertyLevel* root);
    SearchStack(const SearchStack&) = delete;
    SearchStack& operator=(const SearchStack&) = delete;
    ~SearchStack();

    void Push(PropertyLevel* level, std::int16_t paired);
    // Drops the top entry; the bottom entry stays.
    void Pop();

    // A place in the stack, for walking it from the top down.
    struct Position {
        const void* block;   // the block holding the entry
        std::int16_t index;  // the entry's slot in that block
    };
    Position Top() const;
    // Moves position one entry down; false (and position unchanged) at the
    // bottom.
    bool Down(Position& position) const;
    const SearchEntry& At(Position position) const;

    // The number of entries, the bottom one included.
    std::int32_t Depth() const;

  private:
    struct Block {
        SearchEntry entries[blockEntries];
        std::int16_t top;  // slot of the top entry
        Block* next;
        Block* previous;
    };

    Block* first;
    Block* current;
};

#endif
