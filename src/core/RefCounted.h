// The base of every shared resource (colours, fonts, brushes, filters, draw
// contexts, ...): it counts its holders and destroys itself when the last one
// lets go.
#ifndef CORVEX_CORE_REFCOUNTED_H
#define CORVEX_CORE_REFCOUNTED_H

#include <cstdint>

class RefCounted {
  public:
    RefCounted() = default;
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;
    virtual ~RefCounted();

    // Adds one holder. The count is 16 bits and wraps as such.
    void Reference();
    // Drops one holder if there is any, then destroys the object (through the
    // virtual destructor, with delete) when no holder is left. An object that
    // was never referenced is destroyed by its first Unreference. The object
    // must have been created with new.
    void Unreference();

    // The number of holders; 0 after construction.
    std::int16_t Count() const { return count; }

  private:
    std::int16_t count = 0;
};

// Unreference for a pointer that may be null; a null pointer is ignored.
void Release(RefCounted* resource);

#endif
