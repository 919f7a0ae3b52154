// The holder count of shared resources and when they are destroyed.
#include <gtest/gtest.h>

#include "core/RefCounted.h"

namespace {

class Probe : public RefCounted {
  public:
    explicit Probe(int& destroyedCount) : destroyed(destroyedCount) {}
    ~Probe() override { ++destroyed; }

  private:
    int& destroyed;
};

TEST(RefCounted, LastReleaseDestroys) {
    int destroyed = 0;
    auto* probe = new Probe(destroyed);
    EXPECT_EQ(probe->Count(), 0);
    probe->Reference();
    probe->Reference();
    EXPECT_EQ(probe->Count(), 2);
    probe->Unreference();
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(probe->Count(), 1);
    Release(probe);
    EXPECT_EQ(destroyed, 1);
}

TEST(RefCounted, NeverReferencedIsDestroyedByFirstRelease) {
    int destroyed = 0;
    Release(new Probe(destroyed));
    EXPECT_EQ(destroyed, 1);
}

TEST(RefCounted, ReleaseOfNullDoesNothing) {
    Release(nullptr);
}

// Replacing a held resource by the same one must reference first: the
// object survives the release of its old hold.
TEST(RefCounted, ReferenceBeforeReleaseKeepsSharedObject) {
    int destroyed = 0;
    auto* probe = new Probe(destroyed);
    probe->Reference();
    RefCounted* held = probe;
    probe->Reference();
    Release(held);
    held = probe;
    EXPECT_EQ(destroyed, 0);
    Release(held);
    EXPECT_EQ(destroyed, 1);
}

}  // namespace
