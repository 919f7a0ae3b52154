// Reference counting of shared resources.
#include "core/RefCounted.h"

// Counts holders inside the object itself and deletes it at zero, so a caller must not touch it
// after the last Unreference.
RefCounted::~RefCounted() = default;

void RefCounted::Reference() {
    count = static_cast<std::int16_t>(count + 1);
}

void RefCounted::Unreference() {
    if (count > 0) {
        count = static_cast<std::int16_t>(count - 1);
    }
    if (count == 0) {
        delete this;
    }
}

void Release(RefCounted* resource) {
    if (resource != nullptr) {
        resource->Unreference();
    }
}
