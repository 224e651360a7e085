/*
 * Exercises the reference-counted array, the string-keyed dictionary and the notification centre
 * through their public calls. Objects made with new leave the test holding a reference that it
 * must release, while results of create() are never released by hand and are left to the
 * autorelease pool. The container tests clear that pool as their last step, once nothing made by
 * create() is used any more. The notification centre is a shared instance, so its tests take their
 * observers off again before releasing them.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/base/BoolObject.h"
#include "engine/base/Dictionary.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/NumberObject.h"
#include "engine/base/RefArray.h"
#include "engine/base/StringObject.h"

using namespace engine;
using enginetest::Tracked;

TEST(RefArray, HoldsAReferenceOnEachElementAndAnswersNullOutOfRange) {
    bool gone = false;
    auto* array = new RefArray();
    auto* object = new Tracked(&gone);
    array->addObject(object);
    array->addObject(nullptr);
    // From here the array's reference is the only one left, so the flag staying false shows that
    // addObject took its own.
    object->release();
    EXPECT_EQ(array->count(), 1u);
    EXPECT_FALSE(gone);
    EXPECT_EQ(array->objectAtIndex(5), nullptr);
    // An index past the end must leave the array as it is; the position checked below relies on
    // that.
    array->removeObjectAtIndex(9);
    // Inserting at 0 pushes the tracked object from index 0 to index 1.
    array->insertObject(StringObject::create("front"), 0);
    EXPECT_EQ(array->indexOfObject(object), 1u);
    array->removeObject(object);
    EXPECT_TRUE(gone);
    array->release();
    AutoreleasePool::getInstance()->clear();
}

TEST(Dictionary, KeepsInsertionOrderAndReplacingKeepsThePlace) {
    Dictionary* dict = Dictionary::create();
    dict->setObject(StringObject::create("1"), "b");
    dict->setObject(StringObject::create("2"), "a");
    dict->setObject(StringObject::create("3"), "c");
    // The key "a" is already stored, so its value changes from 2 to 4 in place. "b" is removed and
    // set again, which moves it to the end and gives a, c, b.
    dict->setObject(StringObject::create("4"), "a");
    dict->removeObjectForKey("b");
    dict->setObject(StringObject::create("5"), "b");
    EXPECT_EQ(dict->allKeys(), (std::vector<std::string>{"a", "c", "b"}));
    EXPECT_EQ(dict->valueForKey("a"), "4");
    EXPECT_EQ(dict->valueForKey("missing"), "");
    // Setting null takes the key out, so the count drops from 3 to 2.
    dict->setObject(nullptr, "c");
    EXPECT_EQ(dict->objectForKey("c"), nullptr);
    EXPECT_EQ(dict->count(), 2u);
    AutoreleasePool::getInstance()->clear();
}

TEST(Dictionary, TypedReadsConvertValuesAndFallBackWhenMissingOrContainers) {
    Dictionary* dict = Dictionary::create();
    dict->setObject(StringObject::create("12.5"), "text");
    dict->setObject(NumberObject::createInteger(7), "int");
    dict->setObject(NumberObject::createReal(0.25), "real");
    dict->setObject(BoolObject::create(true), "flag");
    dict->setObject(RefArray::create(), "list");
    // The text 12.5 is cut to 12 as an integer, while the float read keeps the fraction.
    EXPECT_EQ(dict->getInt("text"), 12);
    EXPECT_FLOAT_EQ(dict->getFloat("text"), 12.5f);
    EXPECT_EQ(dict->getString("int"), "7");
    EXPECT_EQ(dict->getString("real"), "0.25");
    EXPECT_TRUE(dict->getBool("flag"));
    EXPECT_EQ(dict->getInt("flag"), 1);
    // A list cannot be read as a number, so the caller's default of -1 comes back although the key
    // exists.
    EXPECT_EQ(dict->getInt("list", -1), -1);
    EXPECT_EQ(dict->getString("missing", "none"), "none");
    EXPECT_NE(dict->getArray("list"), nullptr);
    EXPECT_EQ(dict->getDictionary("list"), nullptr);
    AutoreleasePool::getInstance()->clear();
}

namespace {

class Listener : public Ref {
public:
    void heard(Ref* object) {
        ++calls;
        lastObject = object;
        // The hook runs after the call has been counted and while the post is still in progress,
        // so it can change the registrations in the middle of a delivery.
        if (onHeard)
            onHeard();
    }
    int calls = 0;
    Ref* lastObject = nullptr;
    std::function<void()> onHeard;
};

}  // namespace

TEST(NotificationCenter, ObserversMayLeaveAndJoinWhileAPostIsDelivered) {
    NotificationCenter* center = NotificationCenter::shared();
    auto* first = new Listener();
    auto* second = new Listener();
    auto* late = new Listener();
    center->addObserver(first, ENGINE_CALLFUNC_O(Listener::heard), "event_test", nullptr);
    center->addObserver(second, ENGINE_CALLFUNC_O(Listener::heard), "event_test", nullptr);
    center->addObserver(first, ENGINE_CALLFUNC_O(Listener::heard), "event_test", nullptr);  // once only
    // The first removes the second and adds a third while the post is running.
    first->onHeard = [&] {
        center->removeAllObservers(second);
        center->addObserver(late, ENGINE_CALLFUNC_O(Listener::heard), "event_test", nullptr);
    };
    // The first listener is called first, and its hook removes the second before its turn, which
    // leaves that one at 0. The late one joins during this post and only hears the next.
    center->postNotification("event_test");
    EXPECT_EQ(first->calls, 1);
    EXPECT_EQ(second->calls, 0);
    EXPECT_EQ(late->calls, 0);
    // Without the hook, the next post does not touch the registrations again.
    first->onHeard = nullptr;
    center->postNotification("event_test");
    EXPECT_EQ(late->calls, 1);
    EXPECT_EQ(first->calls, 2);
    center->postNotification("other");
    EXPECT_EQ(first->calls, 2);
    for (Listener* l : {first, second, late}) {
        center->removeAllObservers(l);
        l->release();
    }
}

TEST(NotificationCenter, AnObserverWithAnObjectOnlyHearsThatObject) {
    NotificationCenter* center = NotificationCenter::shared();
    auto* listener = new Listener();
    auto* mine = new Listener();
    auto* other = new Listener();
    center->addObserver(listener, ENGINE_CALLFUNC_O(Listener::heard), "filtered", mine);
    center->postNotification("filtered", other);
    EXPECT_EQ(listener->calls, 0);
    center->postNotification("filtered", mine);
    EXPECT_EQ(listener->calls, 1);
    EXPECT_EQ(listener->lastObject, mine);
    center->removeObserver(listener, "filtered");
    center->postNotification("filtered", mine);
    EXPECT_EQ(listener->calls, 1);
    for (Listener* l : {listener, mine, other}) l->release();
}
