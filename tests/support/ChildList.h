// ListChildren's answer for the test containers that keep their children in
// a vector.
#ifndef CORVEX_TESTS_SUPPORT_CHILDLIST_H
#define CORVEX_TESTS_SUPPORT_CHILDLIST_H

#include <cstdint>
#include <vector>

#include "core/Widget.h"

namespace testsupport {

// The children into buffer when they fit in capacity, else into a list of
// their own, which the caller deletes (as ListChildren's callers do).
inline void ListChildrenOf(const std::vector<Widget*>& children, Widget** buffer,
                           std::int16_t capacity, Widget**& list, std::int16_t& count) {
    count = static_cast<std::int16_t>(children.size());
    list = count <= capacity ? buffer : new Widget*[children.size()];
    for (std::size_t i = 0; i < children.size(); ++i) {
        list[i] = children[i];
    }
}

}  // namespace testsupport

#endif
