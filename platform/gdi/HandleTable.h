// The table behind every GDI handle: a 16-bit value names a slot and the
// slot's generation, so a deleted or stale handle no longer matches.
#ifndef CORVEX_PLATFORM_GDI_HANDLETABLE_H
#define CORVEX_PLATFORM_GDI_HANDLETABLE_H

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "gdi/GdiObject.h"

namespace platform {

// A value is (generation << 13) | slot with slot 16..8191, so values below 16
// (the region complexities SelectObject returns) never name an object. Freed
// slots are reused oldest first, so a stale handle meets a new generation only
// after thousands of deletions.
class HandleTable {
  public:
    // 0 when every slot is taken.
    std::uint16_t Add(std::shared_ptr<GdiObject> object);
    // The object, or null when the value is stale, foreign or of another kind.
    std::shared_ptr<GdiObject> Find(std::uint16_t value) const;
    GdiObject* Peek(std::uint16_t value) const;
    // The table's own reference, for a caller that keeps a copy of it (no
    // count changes hands for nothing); an empty one when the value is stale.
    const std::shared_ptr<GdiObject>& Ref(std::uint16_t value) const;
    bool Remove(std::uint16_t value);

    template <typename T>
    std::shared_ptr<T> FindAs(std::uint16_t value, ObjectKind kind) const {
        GdiObject* o = Peek(value);
        if (!o || o->kind != kind) {
            return nullptr;
        }
        return std::static_pointer_cast<T>(Find(value));
    }
    template <typename T>
    T* PeekAs(std::uint16_t value, ObjectKind kind) const {
        GdiObject* o = Peek(value);
        if (!o || o->kind != kind) {
            return nullptr;
        }
        return static_cast<T*>(o);
    }
    // Calls f for every live object.
    template <typename F>
    void ForEach(F f) const {
        for (const Slot& s : slots) {
            if (s.object) {
                f(*s.object);
            }
        }
    }

    static constexpr int firstSlot = 16;
    static constexpr int slotCount = 8192;

  private:
    struct Slot {
        std::shared_ptr<GdiObject> object;
        std::uint8_t generation = 0;  // 3 bits
    };
    int Index(std::uint16_t value) const;

    std::vector<Slot> slots;
    std::deque<int> freed;
};

// The process's table.
HandleTable& Handles();

}  // namespace platform

#endif
