// The observers the tests of observed things share: a widget that logs each
// Refresh it is told, and may detach a widget while being told, and an
// observed thing that counts its destruction.
#ifndef CORVEX_TESTS_SUPPORT_WATCHERS_H
#define CORVEX_TESTS_SUPPORT_WATCHERS_H

#include <string>
#include <utility>
#include <vector>

#include "core/Widget.h"

namespace testsupport {

// The names of the watchers told, in order.
inline std::vector<std::string>& Told() {
    static std::vector<std::string> told;
    return told;
}

// Logs each Refresh in Told(); when detach is set, removes it from `from`
// while being told.
template <typename Watched>
class Watcher : public Widget {
  public:
    explicit Watcher(std::string label) : name(std::move(label)) {}
    void Refresh() override {
        Told().push_back(name);
        if (detach != nullptr) {
            from->RemoveObserver(detach);
        }
    }

    std::string name;
    Watched* from = nullptr;
    Widget* detach = nullptr;
};

// An observed thing that adds one to *counter when it is destroyed.
template <typename Base>
class Counted : public Base {
  public:
    explicit Counted(int* counter) : destroyed(counter) {}
    ~Counted() override { ++*destroyed; }
    int* destroyed;
};

}  // namespace testsupport

#endif
