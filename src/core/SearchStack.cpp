// The block chain of the property search stack.
#include "core/SearchStack.h"

// Stores entries in linked blocks, current being the one with the top entry. Push adds a block
// when current is full and Pop deletes one when its last entry goes, so each block holds at least
// one entry and Down can step straight to the top slot of the block below. A Position points into
// a block and must not outlive it.
SearchStack::SearchStack(PropertyLevel* root) : first(new Block()), current(first) {
    first->entries[0] = SearchEntry{root, 0};
    first->top = 0;
    first->next = nullptr;
    first->previous = nullptr;
}

SearchStack::~SearchStack() {
    Block* block = first;
    while (block != nullptr) {
        Block* next = block->next;
        delete block;
        block = next;
    }
}

void SearchStack::Push(PropertyLevel* level, std::int16_t paired) {
    if (current->top + 1 == blockEntries) {
        auto* block = new Block();
        // Starts at -1 so that the shared increment below puts the 21st entry in slot 0.
        block->top = -1;
        block->next = nullptr;
        block->previous = current;
        current->next = block;
        current = block;
    }
    current->top = static_cast<std::int16_t>(current->top + 1);
    current->entries[current->top] = SearchEntry{level, paired};
}

void SearchStack::Pop() {
    // Slot 0 is handled apart: in the first block it is the root, in a later one its removal
    // empties the block.
    if (current->top > 0) {
        current->top = static_cast<std::int16_t>(current->top - 1);
        return;
    }
    if (current == first) {
        return;  // the root stays
    }
    Block* block = current;
    current = block->previous;
    current->next = nullptr;
    delete block;
}

SearchStack::Position SearchStack::Top() const {
    return Position{current, current->top};
}

bool SearchStack::Down(Position& position) const {
    if (position.index > 0) {
        position.index = static_cast<std::int16_t>(position.index - 1);
        return true;
    }
    const Block* below = static_cast<const Block*>(position.block)->previous;
    if (below == nullptr) {
        return false;
    }
    position = Position{below, below->top};
    return true;
}

const SearchEntry& SearchStack::At(Position position) const {
    return static_cast<const Block*>(position.block)->entries[position.index];
}

std::int32_t SearchStack::Depth() const {
    std::int32_t depth = 0;
    for (const Block* block = first; block != nullptr; block = block->next) {
        depth += block->top + 1;
    }
    return depth;
}
