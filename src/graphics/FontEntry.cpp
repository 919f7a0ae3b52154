// The shared platform font of one name.
#include "graphics/FontEntry.h"
#include "windows.h"

FontEntry::~FontEntry() {
    // Stock fonts survive DeleteObject; created ones are freed.
    if (handle) {
        DeleteObject(handle);
    }
}
