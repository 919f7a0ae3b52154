// Integer helpers of the text layout: its geometry is worked out in wide
// integers and only narrowed to 16 bits where a surface takes the value.
#ifndef CORVEX_TEXT_TEXTLAYOUTMATH_H
#define CORVEX_TEXT_TEXTLAYOUTMATH_H

#include <cstdint>

#include "core/Narrowing.h"

namespace textlayout {

// The nearest 16-bit value.
using ::Clamp16;

// a / b rounded towards minus infinity, for b > 0.
inline std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if (a % b != 0 && a < 0) {
        --q;
    }
    return q;
}

inline std::int64_t Min(std::int64_t a, std::int64_t b) {
    return a < b ? a : b;
}

inline std::int64_t Max(std::int64_t a, std::int64_t b) {
    return a > b ? a : b;
}

}  // namespace textlayout

#endif
