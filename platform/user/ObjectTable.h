// The table behind USER's handles (windows, cursors, icons): a 16-bit value
// names a slot and the slot's generation, so a handle kept after its object
// went away no longer matches anything.
#ifndef CORVEX_PLATFORM_USER_OBJECTTABLE_H
#define CORVEX_PLATFORM_USER_OBJECTTABLE_H

#include <cstdint>
#include <memory>
#include <vector>

namespace platform::user {

// A value is (generation << 10) | slot with slot 1..1023. The lowest free
// slot is taken, so a run gives the same handles every time; its generation
// moves on at every reuse, so a stale handle fails until the slot has been
// reused 64 times.
template <typename T>
class ObjectTable {
  public:
    static constexpr int slotBits = 10;
    static constexpr int slotCount = 1 << slotBits;

    // 0 when every slot is taken.
    std::uint16_t Add(std::unique_ptr<T> object) {
        for (std::size_t i = 1; i < slotCount; ++i) {
            if (i >= slots.size()) {
                slots.resize(i + 1);
            }
            Slot& s = slots[i];
            if (!s.object) {
                s.object = std::move(object);
                return static_cast<std::uint16_t>((s.generation << slotBits) | i);
            }
        }
        return 0;
    }
    // The object, or null for 0, a stale or an unknown value.
    T* Find(std::uint16_t value) const {
        std::size_t i = value & (slotCount - 1);
        if (i == 0 || i >= slots.size() || !slots[i].object) {
            return nullptr;
        }
        if (slots[i].generation != (value >> slotBits)) {
            return nullptr;
        }
        return slots[i].object.get();
    }
    // Frees the slot; later lookups of value fail. False when value names
    // nothing.
    bool Remove(std::uint16_t value) { return Release(value) != nullptr; }
    // Frees the slot and hands the object over, for callers that must keep it
    // alive a little longer (a window destroyed from its own procedure).
    std::unique_ptr<T> Release(std::uint16_t value) {
        if (!Find(value)) {
            return nullptr;
        }
        Slot& s = slots[value & (slotCount - 1)];
        s.generation = static_cast<std::uint8_t>((s.generation + 1) & 0x3F);
        return std::move(s.object);
    }
    // Calls f(value, object) for every live object in slot order.
    template <typename F>
    void ForEach(F f) const {
        for (std::size_t i = 1; i < slots.size(); ++i) {
            if (slots[i].object) {
                f(static_cast<std::uint16_t>((slots[i].generation << slotBits) | i),
                  *slots[i].object);
            }
        }
    }

  private:
    struct Slot {
        std::unique_ptr<T> object;
        std::uint8_t generation = 0;  // 6 bits
    };
    std::vector<Slot> slots;
};

}  // namespace platform::user

#endif
