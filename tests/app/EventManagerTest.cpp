/*
 * Checks how the event bus delivers a named event to its registered listeners, and what happens
 * when registrations change while it does so. Test listeners append their names to a journal
 * shared by the fixture, so one comparison covers who was called, how often and in which order.
 * fireEvent builds a payload for each listener, whereas fireEventWithObj passes the caller's
 * object to them all. The bus is one shared instance, so whatever a test registers has to be
 * withdrawn before the next one runs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/EventManager.h"
#include "app/KPEventObj.h"
#include "engine/base/AutoreleasePool.h"

namespace {

// A listener that records its calls into a shared journal and may run an action when called.
class Listener : public engine::Ref {
public:
    // The journal is borrowed, not owned, and has to outlive the listener.
    Listener(std::string n, std::vector<std::string>* j) : name(std::move(n)), journal(j) {}

    // The call is recorded before the action runs, so a listener that withdraws itself in its
    // action still shows up in the journal. The cast holds because these tests send no payload
    // type but KPEventObj.
    void onEvent(engine::Ref* object) {
        payloads.push_back(static_cast<KPEventObj*>(object));
        journal->push_back(name);
        if (action)
            action(static_cast<KPEventObj*>(object));
    }
    void onOther(engine::Ref*) { journal->push_back(name + ".other"); }

    std::string name;
    std::vector<std::string>* journal;
    // Plain pointers without a reference: they may be followed after the fire only if the action
    // retained the payload or the test owns it.
    std::vector<KPEventObj*> payloads;
    std::function<void(KPEventObj*)> action;
};

// Two selectors of one class let a single target hold two separate registrations under the same
// name.
const engine::SEL_CallFuncO kOnEvent = ENGINE_CALLFUNC_O(Listener::onEvent);
const engine::SEL_CallFuncO kOnOther = ENGINE_CALLFUNC_O(Listener::onOther);

class EventBusTest : public ::testing::Test {
protected:
    void SetUp() override { bus = EventManager::shareEventManager(); }
    // Listeners leave the bus, under whatever names they used, before the fixture gives up its
    // references. Dropping the name afterwards also removes records with a null target, which no
    // per-listener call can match. Clearing the pool keeps autoreleased objects from reaching into
    // the next test.
    void TearDown() override {
        for (Listener* l : listeners) bus->unregisterEvent(l);
        for (Listener* l : listeners) l->release();
        bus->unregisterEvent(kName);
        engine::AutoreleasePool::getInstance()->clear();
    }
    // The reference from new belongs to the listeners vector and is given back in TearDown, so
    // tests must not release what they get here.
    Listener* make(const std::string& name) {
        listeners.push_back(new Listener(name, &journal));
        return listeners.back();
    }

    const std::string kName = "TEST_BUS_EVENT";
    EventManager* bus = nullptr;
    std::vector<std::string> journal;
    std::vector<Listener*> listeners;
};

// A registration is identified by name, target and selector together. The repeated pair adds no
// second call, while the other selector counts as a new entry.
TEST_F(EventBusTest, RegistrationIsDeduplicatedPerTargetAndSelector) {
    Listener* a = make("a");
    bus->registerEvent(kName, a, kOnEvent);
    bus->registerEvent(kName, a, kOnEvent);
    bus->registerEvent(kName, a, kOnOther);
    bus->fireEvent(kName);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "a.other"}));
}

TEST_F(EventBusTest, FireEventGivesEachListenerItsOwnEmptyPayload) {
    Listener* a = make("a");
    Listener* b = make("b");
    a->action = [](KPEventObj* p) {
        p->type = 7;
        p->value = "written by a";
        // Without this the first payload could be freed before the second is made, and both might
        // then sit at the same address.
        p->retain();  // keep it to compare identities afterwards
    };
    b->action = [](KPEventObj* p) { p->retain(); };
    bus->registerEvent(kName, a, kOnEvent);
    bus->registerEvent(kName, b, kOnEvent);
    bus->fireEvent(kName);
    ASSERT_EQ(a->payloads.size(), 1u);
    ASSERT_EQ(b->payloads.size(), 1u);
    EXPECT_NE(a->payloads[0], b->payloads[0]);
    EXPECT_EQ(b->payloads[0]->type, 0);
    EXPECT_EQ(b->payloads[0]->value, "");
    // Balances the retain done in the actions.
    a->payloads[0]->release();
    b->payloads[0]->release();
}

TEST_F(EventBusTest, FireEventWithObjSharesTheCallersPayload) {
    Listener* a = make("a");
    Listener* b = make("b");
    a->action = [](KPEventObj* p) { p->intValue = 5; };
    // Starts at -1 so that a listener that was not called cannot be mistaken for one that read the
    // default.
    int seenByB = -1;
    b->action = [&](KPEventObj* p) { seenByB = p->intValue; };
    bus->registerEvent(kName, a, kOnEvent);
    bus->registerEvent(kName, b, kOnEvent);
    auto* payload = new KPEventObj();
    bus->fireEventWithObj(kName, payload);
    EXPECT_EQ(seenByB, 5);
    EXPECT_EQ(payload->intValue, 5);
    // A count of 1 shows that the bus kept no reference after the fire; the caller still owns the
    // payload and must release it.
    EXPECT_EQ(payload->getReferenceCount(), 1u);
    payload->release();
}

// Registration changes during a fire: the snapshot decides who is called, and withdrawn
// listeners are never reached.
TEST_F(EventBusTest, ChangesDuringAFire) {
    struct Case {
        const char* what;
        bool withObj;
    };
    // First fire: the snapshot is a, b, c. a runs and leaves, b runs and withdraws c, and c is
    // then skipped; the newcomer is not in the snapshot. Second fire: b and late are what remains,
    // and withdrawing c again finds nothing to do.
    for (Case c : {Case{"fireEvent", false}, Case{"fireEventWithObj", true}}) {
        SCOPED_TRACE(c.what);
        journal.clear();
        Listener* a = make("a");
        Listener* b = make("b");
        Listener* c2 = make("c");
        Listener* late = make("late");
        // a withdraws itself and registers a newcomer; b withdraws c, which must not be called.
        a->action = [&](KPEventObj*) {
            bus->unregisterEvent(a);
            bus->registerEvent(kName, late, kOnEvent);
        };
        b->action = [&](KPEventObj*) { bus->unregisterEvent(kName, c2, kOnEvent); };
        bus->registerEvent(kName, a, kOnEvent);
        bus->registerEvent(kName, b, kOnEvent);
        bus->registerEvent(kName, c2, kOnEvent);
        auto fire = [&] {
            if (c.withObj) {
                auto* p = new KPEventObj();
                bus->fireEventWithObj(kName, p);
                p->release();
            } else {
                bus->fireEvent(kName);
            }
        };
        fire();
        EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
        journal.clear();
        fire();
        EXPECT_EQ(journal, (std::vector<std::string>{"b", "late"}));
        // The actions capture this round's local variables by reference, so they must not be
        // reachable once the round ends. The next round also needs an empty list.
        bus->unregisterEvent(kName);
    }
}

TEST_F(EventBusTest, WithdrawingTheWholeNameDuringAFireStopsTheRest) {
    Listener* a = make("a");
    Listener* b = make("b");
    // Removes the name itself, not just its listeners, so hasEventName turns false. b was in the
    // snapshot but is no longer registered when its turn comes.
    a->action = [&](KPEventObj*) { bus->unregisterEvent(kName); };
    bus->registerEvent(kName, a, kOnEvent);
    bus->registerEvent(kName, b, kOnEvent);
    bus->fireEvent(kName);
    EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
    EXPECT_FALSE(bus->hasEventName(kName));
}

TEST_F(EventBusTest, RemoveAfterFireWithdrawsOnlyThatListener) {
    Listener* a = make("a");
    Listener* b = make("b");
    // The flag sits on the payload that a received. Since b got a different one, b stays and is
    // called by the second fire as well.
    a->action = [](KPEventObj* p) { p->removeAfterFire = 1; };
    bus->registerEvent(kName, a, kOnEvent);
    bus->registerEvent(kName, b, kOnEvent);
    bus->fireEvent(kName);
    bus->fireEvent(kName);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "b"}));

    // fireEventWithObj does not look at the flag.
    b->action = [](KPEventObj* p) { p->removeAfterFire = 1; };
    auto* p = new KPEventObj();
    // Just b is left by now. The shared payload still carries the flag in the second call, and b
    // remains registered after both.
    bus->fireEventWithObj(kName, p);
    bus->fireEventWithObj(kName, p);
    p->release();
    EXPECT_EQ(bus->listenerCount(kName), 1u);
}

TEST_F(EventBusTest, RegisterWithRemoveOtherLeavesOnlyTheNewListener) {
    Listener* a = make("a");
    Listener* b = make("b");
    Listener* c = make("c");
    Listener* d = make("d");
    bus->registerEvent(kName, a, kOnEvent);
    bus->registerEvent(kName, b, kOnEvent);
    bus->registerEvent(kName, c, kOnEvent);
    bus->registerEventWithRemoveOther(kName, d, kOnEvent);
    bus->fireEvent(kName);
    EXPECT_EQ(journal, (std::vector<std::string>{"d"}));
}

TEST_F(EventBusTest, UnregisterForms) {
    Listener* a = make("a");
    Listener* b = make("b");
    const std::string other = "TEST_BUS_OTHER";
    bus->registerEvent(kName, a, kOnEvent);
    bus->registerEvent(kName, a, kOnOther);
    bus->registerEvent(kName, b, kOnEvent);
    bus->registerEvent(other, a, kOnEvent);

    // Three forms from narrow to wide: one selector of a target, every selector of a target under
    // one name, and a target under every name. The count for kName goes 3, 2, 1, 0, and the last
    // step empties the other name too.
    bus->unregisterEvent(kName, a, kOnOther);
    EXPECT_EQ(bus->listenerCount(kName), 2u);
    bus->unregisterEvent(kName, b);
    EXPECT_EQ(bus->listenerCount(kName), 1u);
    bus->unregisterEvent(a);
    EXPECT_EQ(bus->listenerCount(kName), 0u);
    EXPECT_EQ(bus->listenerCount(other), 0u);
    // The emptied lists stay; firing them does nothing.
    EXPECT_TRUE(bus->hasEventName(other));
    bus->fireEvent(other);
    bus->fireEvent("TEST_BUS_NEVER_REGISTERED");
    EXPECT_TRUE(journal.empty());
    // TearDown drops kName alone; the empty list under this name would otherwise stay in the
    // shared bus.
    bus->unregisterEvent(other);
}

TEST_F(EventBusTest, RecordWithoutTargetOrSelectorIsSkipped) {
    Listener* a = make("a");
    // Neither incomplete record may be called, nor may it keep the fire from reaching the complete
    // one registered after it.
    bus->registerEvent(kName, nullptr, kOnEvent);
    bus->registerEvent(kName, a, nullptr);
    bus->registerEvent(kName, a, kOnEvent);
    bus->fireEvent(kName);
    EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
}

// A target whose last outside reference goes inside its own call-back lives until it returns.
TEST_F(EventBusTest, TargetDroppedInsideItsCallBackSurvivesTheCall) {
    // Made without make(), because TearDown would release it a second time.
    auto* self = new Listener("self", &journal);
    bool touchedAfterRelease = false;
    self->action = [&](KPEventObj*) {
        bus->unregisterEvent(self);
        // Gives up the last reference outside the bus, so the bus has to hold one of its own
        // during the call. The running lambda is stored in this listener as well and would be
        // destroyed along with it.
        self->release();
        touchedAfterRelease = self->name == "self";
    };
    bus->registerEvent(kName, self, kOnEvent);
    bus->fireEvent(kName);
    EXPECT_TRUE(touchedAfterRelease);
}

}  // namespace
