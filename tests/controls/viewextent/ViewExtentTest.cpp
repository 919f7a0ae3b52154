// View extents: what copies and assignment carry (values, never observers or
// counts), InitTotal, and who is told of a change, including observers that
// detach while being told.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/ViewExtent.h"
#include "core/Widget.h"
#include "support/Watchers.h"

namespace {

using testsupport::Told;
using Watcher = testsupport::Watcher<ViewExtent>;
using CountedExtent = testsupport::Counted<ViewExtent>;

void Fill(ViewExtent& e, std::int16_t base) {
    std::int64_t* fields[] = {&e.totalX, &e.totalY, &e.totalWidth, &e.totalHeight,
                              &e.viewX,  &e.viewY,  &e.viewWidth,  &e.viewHeight,
                              &e.stepX,  &e.stepY,  &e.pageX,      &e.pageY};
    for (std::int64_t*& f : fields) {
        *f = base + (&f - fields);
    }
}

class ViewExtentTest : public ::testing::Test {
  protected:
    void SetUp() override { Told().clear(); }
};

TEST_F(ViewExtentTest, EveryValueTakesPartInEquality) {
    ViewExtent a;
    ViewExtent b;
    Fill(a, 1);
    Fill(b, 1);
    EXPECT_TRUE(a == b);
    std::int64_t ViewExtent::*fields[] = {
        &ViewExtent::totalX, &ViewExtent::totalY, &ViewExtent::totalWidth, &ViewExtent::totalHeight,
        &ViewExtent::viewX,  &ViewExtent::viewY,  &ViewExtent::viewWidth,  &ViewExtent::viewHeight,
        &ViewExtent::stepX,  &ViewExtent::stepY,  &ViewExtent::pageX,      &ViewExtent::pageY};
    for (auto field : fields) {
        // A difference of one, and one far above 32 bits: no value is narrowed.
        for (std::int64_t by : {std::int64_t{1}, std::int64_t{1} << 40}) {
            ViewExtent c(a);
            c.*field += by;
            EXPECT_TRUE(c != a);
            EXPECT_FALSE(c == a);
            ViewExtent d;
            d = c;
            EXPECT_EQ(d.*field, a.*field + by);
        }
    }
}

TEST_F(ViewExtentTest, CopiesCarryValuesButNotObserversOrCounts) {
    Watcher w("w");
    ViewExtent* owned = new ViewExtent;
    EXPECT_EQ(owned->Count(), 1) << "the creator's reference";
    Fill(*owned, 10);
    owned->AddObserver(&w);
    EXPECT_EQ(owned->Count(), 2);

    ViewExtent copy(*owned);
    EXPECT_EQ(copy.Count(), 1);
    EXPECT_EQ(copy.FirstObserver(), nullptr);
    EXPECT_TRUE(copy == *owned) << "observers do not count in equality";

    // Assignment into an observed extent keeps its observer and count.
    ViewExtent request;
    Fill(request, 100);
    *owned = request;
    EXPECT_TRUE(*owned == request);
    EXPECT_TRUE(owned->HasObserver(&w));
    EXPECT_EQ(owned->Count(), 2);
    owned->NotifyObservers();
    EXPECT_EQ(Told(), std::vector<std::string>{"w"});

    owned->RemoveObserver(&w);
    EXPECT_EQ(owned->Count(), 1);
    owned->Unreference();
}

TEST_F(ViewExtentTest, InitTotalPutsTheViewAtTheCornerAndKeepsSizeAndSteps) {
    ViewExtent e;
    Fill(e, 1);
    e.InitTotal(0, 0, 100, 200);
    EXPECT_EQ(e.totalX, 0);
    EXPECT_EQ(e.totalY, 0);
    EXPECT_EQ(e.totalWidth, 100);
    EXPECT_EQ(e.totalHeight, 200);
    EXPECT_EQ(e.viewX, 0);
    EXPECT_EQ(e.viewY, 0);
    EXPECT_EQ(e.viewWidth, 7);
    EXPECT_EQ(e.viewHeight, 8);
    EXPECT_EQ(e.stepX, 9);
    EXPECT_EQ(e.stepY, 10);
    EXPECT_EQ(e.pageX, 11);
    EXPECT_EQ(e.pageY, 12);
}

TEST_F(ViewExtentTest, ObserversAreToldLastAttachedFirst) {
    ViewExtent e;
    e.NotifyObservers();  // nobody: nothing happens
    EXPECT_TRUE(Told().empty());

    Watcher a("a"), b("b"), stranger("stranger");
    e.AddObserver(&a);
    e.AddObserver(&b);
    e.AddObserver(&a);
    e.NotifyObservers();
    EXPECT_EQ(Told(), (std::vector<std::string>{"a", "b", "a"}));

    e.RemoveObserver(&stranger);
    EXPECT_EQ(e.Count(), 4);
    e.RemoveObserver(&a);  // the most recent attachment of a
    Told().clear();
    e.NotifyObservers();
    EXPECT_EQ(Told(), (std::vector<std::string>{"b", "a"}));
    e.RemoveObserver(&a);
    e.RemoveObserver(&b);
    EXPECT_EQ(e.Count(), 1);
}

TEST_F(ViewExtentTest, AnObserverMayDetachItselfOrTheLastHolderWhileTold) {
    int destroyed = 0;
    auto* e = new CountedExtent(&destroyed);
    Watcher a("a"), b("b");
    e->AddObserver(&a);
    e->AddObserver(&b);
    b.from = e;
    b.detach = &a;  // b, told first, detaches a: a is not told
    e->NotifyObservers();
    EXPECT_EQ(Told(), std::vector<std::string>{"b"});

    // The creator lets go; b's own detachment inside Refresh then removes the
    // last holder, and the extent goes only after the walk.
    e->Unreference();
    EXPECT_EQ(destroyed, 0);
    b.detach = &b;
    Told().clear();
    e->NotifyObservers();
    EXPECT_EQ(Told(), std::vector<std::string>{"b"});
    EXPECT_EQ(destroyed, 1);
}

TEST_F(ViewExtentTest, DestructionFreesAttachmentsWithoutTelling) {
    int destroyed = 0;
    Watcher a("a");
    {
        CountedExtent e(&destroyed);
        e.AddObserver(&a);
    }
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(Told().empty());
}

}  // namespace
