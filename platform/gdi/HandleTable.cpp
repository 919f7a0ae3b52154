// The process-wide GDI handle table.
#include "gdi/HandleTable.h"

namespace platform {

// Splits a value into its low 13 bits, the slot, and its top 3 bits, the generation. 0x6010 means
// slot 16 in generation 3, and matches only while that slot is occupied and still in generation 3.
int HandleTable::Index(std::uint16_t value) const {
    int slot = value & (slotCount - 1);
    if (slot < firstSlot || slot >= static_cast<int>(slots.size())) {
        return -1;
    }
    const Slot& s = slots[slot];
    if (!s.object || s.generation != (value >> 13)) {
        return -1;
    }
    return slot;
}

std::uint16_t HandleTable::Add(std::shared_ptr<GdiObject> object) {
    if (!object) {
        return 0;
    }
    if (slots.empty()) {
        // Empty slots fill the reserved range, so the first object gets slot 16.
        slots.resize(firstSlot);
    }
    int slot;
    // Fresh slots first, then the longest-freed one: a stale handle stays
    // stale as long as possible.
    if (static_cast<int>(slots.size()) < slotCount) {
        slot = static_cast<int>(slots.size());
        slots.emplace_back();
    } else if (!freed.empty()) {
        slot = freed.front();
        freed.pop_front();
    } else {
        return 0;
    }
    slots[slot].object = std::move(object);
    return static_cast<std::uint16_t>((slots[slot].generation << 13) | slot);
}

std::shared_ptr<GdiObject> HandleTable::Find(std::uint16_t value) const {
    int i = Index(value);
    return i < 0 ? nullptr : slots[i].object;
}

// The reference points into the slot vector: an Add that grows the vector invalidates it, and
// Remove empties it. Copy it to keep the object longer.
const std::shared_ptr<GdiObject>& HandleTable::Ref(std::uint16_t value) const {
    static const std::shared_ptr<GdiObject> none;
    int i = Index(value);
    return i < 0 ? none : slots[i].object;
}

GdiObject* HandleTable::Peek(std::uint16_t value) const {
    int i = Index(value);
    return i < 0 ? nullptr : slots[i].object.get();
}

bool HandleTable::Remove(std::uint16_t value) {
    int i = Index(value);
    if (i < 0) {
        return false;
    }
    slots[i].object.reset();
    // The new generation makes old values fail in Index: slot 20 first gives 20, then 8212 when
    // reused. It wraps from 7 to 0, so a value returns after eight removals of its slot.
    slots[i].generation = static_cast<std::uint8_t>((slots[i].generation + 1) & 7);
    freed.push_back(i);
    return true;
}

HandleTable& Handles() {
    static HandleTable* table =
        new HandleTable;  // outlives static destructors that free GDI objects
    return *table;
}

}  // namespace platform
