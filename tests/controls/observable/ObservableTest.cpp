// Observables and choice states: who is told of a change and in what order,
// the references attachments hold, and the widths of the choice value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/ChoiceState.h"
#include "controls/ObserverIterator.h"
#include "core/Widget.h"
#include "support/Watchers.h"

namespace {

using testsupport::Told;
using Watcher = testsupport::Watcher<Observable>;
using CountedObservable = testsupport::Counted<Observable>;

class ObservableTest : public ::testing::Test {
  protected:
    // The record of who was told is shared by all watchers and outlives a test, so each test
    // starts by emptying it.
    void SetUp() override { Told().clear(); }
};

TEST_F(ObservableTest, ANewValueIsToldToEachAttachmentLastAttachedFirst) {
    auto* state = new ChoiceState();
    Watcher a("a"), b("b");
    state->AddObserver(&a);
    state->AddObserver(&b);
    // A second attachment of the same widget is a separate one: it is counted, told and walked
    // again.
    state->AddObserver(&a);
    EXPECT_EQ(state->Count(), 4) << "the creator and three attachments";

    state->SetValue(std::int16_t{5});
    EXPECT_EQ(Told(), (std::vector<std::string>{"a", "b", "a"}));
    Told().clear();
    // The state holds 5 already, so setting 5 as 32 bits, as pointer width or from another state
    // must tell no one.
    state->SetValue(std::int32_t{5});
    state->SetValue(std::intptr_t{5});
    auto* same = new ChoiceState(std::int16_t{5});
    state->SetValue(*same);
    same->Unreference();
    EXPECT_TRUE(Told().empty()) << "the value it already holds, in every form";

    std::vector<std::string> walked;
    for (ObserverIterator i(*state); i.More(); i.Next()) {
        walked.push_back(static_cast<Watcher*>(i.Observer())->name);
    }
    EXPECT_EQ(walked, (std::vector<std::string>{"a", "b", "a"}));

    // The newest attachment of a goes first: the order a, b, a becomes b, a, as the next change
    // shows.
    state->RemoveObserver(&a);
    EXPECT_TRUE(state->HasObserver(&a)) << "one detachment undoes one attachment";
    state->SetValue(std::int32_t{6});
    EXPECT_EQ(Told(), (std::vector<std::string>{"b", "a"}));
    state->RemoveObserver(&a);
    state->RemoveObserver(&b);
    // Three detachments bring the count from 4 back to the creator's 1, which the last line gives
    // up.
    EXPECT_EQ(state->Count(), 1);
    state->Unreference();
}

TEST_F(ObservableTest, TheLastDetachmentDestroysAnObservableNobodyElseHolds) {
    int destroyed = 0;
    auto* observable = new CountedObservable(&destroyed);
    Watcher a("a"), stranger("stranger");
    observable->AddObserver(&a);
    observable->RemoveObserver(&stranger);
    // Unlike a ChoiceState, a plain observable does not count its creator: one attachment makes 1,
    // so detaching it ends the object without an Unreference.
    EXPECT_EQ(observable->Count(), 1) << "a widget never attached changes nothing";
    EXPECT_EQ(destroyed, 0);
    observable->RemoveObserver(&a);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(ObservableTest, ObserversMayDetachWhileBeingTold) {
    int destroyed = 0;
    auto* observable = new CountedObservable(&destroyed);
    Watcher a("a"), b("b"), c("c");
    observable->AddObserver(&a);
    observable->AddObserver(&b);
    observable->AddObserver(&c);
    // c is told first and detaches b, which must then not be told.
    c.from = observable;
    c.detach = &b;
    observable->NotifyObservers();
    EXPECT_EQ(Told(), (std::vector<std::string>{"c", "a"}));

    // The last observers detaching themselves end the object after the walk.
    Told().clear();
    // With b gone, c and a hold the last two references. The count reaches 0 while a is being
    // told, yet the walk must still finish on a live object.
    c.detach = &c;
    a.from = observable;
    a.detach = &a;
    observable->NotifyObservers();
    EXPECT_EQ(Told(), (std::vector<std::string>{"c", "a"}));
    EXPECT_EQ(destroyed, 1);
}

TEST_F(ObservableTest, ChoiceValuesAreSignExtendedAndPointerWide) {
    auto* minusOne = new ChoiceState(std::int16_t{-1});
    std::int32_t wide = 0;
    std::int16_t narrow = 0;
    // Widening must carry the sign: the 16-bit -1 has to read back as -1, not as 65535.
    minusOne->GetValue(wide);
    minusOne->GetValue(narrow);
    EXPECT_EQ(wide, -1);
    EXPECT_EQ(narrow, -1);
    EXPECT_EQ(minusOne->Count(), 1);
    // Reading 0x12345 into 16 bits drops the leading 1 and leaves 0x2345.
    minusOne->SetValue(std::int32_t{0x12345});
    minusOne->GetValue(narrow);
    EXPECT_EQ(narrow, 0x2345) << "the low 16 bits";
    minusOne->Unreference();

    int target = 0;
    // On a 64-bit platform an address may need more than 32 bits, so a narrower store would lose
    // its upper half.
    auto address = reinterpret_cast<std::intptr_t>(&target);
    auto* holder = new ChoiceState(address);
    std::intptr_t back = 0;
    holder->GetValue(back);
    EXPECT_EQ(back, address) << "an address survives whole";
    holder->Unreference();
}

}  // namespace
