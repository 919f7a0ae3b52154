// The table behind USER's handles (windows, cursors, icons): every live
// object has a 16-bit value of its own, and a value is issued again only
// after all the others have been, so a handle kept after its object went away
// matches nothing for a long while.
#ifndef CORVEX_PLATFORM_USER_OBJECTTABLE_H
#define CORVEX_PLATFORM_USER_OBJECTTABLE_H

#include <cstdint>
#include <memory>
#include <vector>

namespace platform::user {

// Values are 1..65535, issued in turn from 1 and wrapping round past the
// live ones, so a run gives the same handles every time and the table holds
// as many objects as 16-bit handles can name. A stale handle fails until
// its value comes round again, 65 535 issues later.
template <typename T>
class ObjectTable {
  public:
    static constexpr std::size_t mostObjects = 0xFFFF;

    // Holds at most most objects at once (1..mostObjects; others are held to
    // that range), for trying out what a program does when it runs out.
    void SetLimit(std::size_t most) {
        limit = most < 1 ? 1 : (most > mostObjects ? mostObjects : most);
    }

    // 0 when the table is full.
    std::uint16_t Add(std::unique_ptr<T> object) {
        if (live >= limit) {
            return 0;
        }
        for (;;) {
            const std::uint16_t value = next;
            next = next == mostObjects ? 1 : static_cast<std::uint16_t>(next + 1);
            if (value >= objects.size()) {
                objects.resize(static_cast<std::size_t>(value) + 1);
            }
            if (!objects[value]) {
                objects[value] = std::move(object);
                ++live;
                return value;
            }
        }
    }
    // The object, or null for 0, a stale or an unknown value.
    T* Find(std::uint16_t value) const {
        return value < objects.size() ? objects[value].get() : nullptr;
    }
    // Frees the value; later lookups of it fail. False when it names nothing.
    bool Remove(std::uint16_t value) { return Release(value) != nullptr; }
    // Frees the value and hands the object over, for callers that must keep
    // it alive a little longer (a window destroyed from its own procedure).
    std::unique_ptr<T> Release(std::uint16_t value) {
        if (Find(value) == nullptr) {
            return nullptr;
        }
        --live;
        return std::move(objects[value]);
    }

  private:
    std::vector<std::unique_ptr<T>> objects;  // by value; [0] never used
    std::uint16_t next = 1;                   // the value issued next, if free
    std::size_t live = 0;
    std::size_t limit = mostObjects;
};

}  // namespace platform::user

#endif
