// The declared bus events: every declaration's typed fire and listen, and what travels on the bus.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "FreshGame.h"
#include "app/EventManager.h"
#include "app/GameEvents.h"
#include "app/KPEventObj.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefArray.h"
#include "net/messages/FriendChatMessages.h"
#include "service/ChatManager.h"

namespace {

using Fields = std::map<std::string, std::string>;

// Every field of a payload by its name, as text, so that two payloads compare field by field.
Fields fieldsOf(const KPEventObj& p) {
    auto list = [](const auto& v) {
        std::ostringstream s;
        for (const auto& e : v) s << e << ";";
        return s.str();
    };
    auto address = [](const void* a) { return std::to_string(reinterpret_cast<std::uintptr_t>(a)); };
    // Two fields are reduced: objects to its count, and callbackSelector to set or empty, as a
    // member function pointer has no plain text form. Pointers become addresses, so equal text
    // there means the same object.
    return {{"type", std::to_string(p.type)},
            {"value", p.value},
            {"value2", p.value2},
            {"texts", list(p.texts)},
            {"ints", list(p.ints)},
            {"sender", address(p.sender)},
            {"objects", std::to_string(p.objects.size())},
            {"intValue", std::to_string(p.intValue)},
            {"callbackTarget", address(p.callbackTarget)},
            {"callbackSelector", p.callbackSelector ? "set" : ""},
            {"removeAfterFire", std::to_string(p.removeAfterFire)},
            {"type2", std::to_string(p.type2)},
            {"point", std::to_string(p.point.x) + "," + std::to_string(p.point.y)}};
}

// The names of the payload fields a declaration binds.
struct Catalogue {
    // Not fired. It exists so that a member pointer can be applied to a real object and turned
    // into an address.
    KPEventObj probe;
    std::set<std::string> names;
    template <class B>
    void note(B KPEventObj::*bus) {
        // Member pointers of different types cannot be compared with each other, so the bound
        // field's address inside probe is compared with that of each known field. A binding to
        // value2 yields &probe.value2, matches the third row and adds "value2". A field that is
        // not in the table adds no name, so a field new to KPEventObj needs a row here and in
        // fieldsOf.
        const void* at = &(probe.*bus);
        const std::pair<const void*, const char*> known[] = {
            {&probe.type, "type"},
            {&probe.value, "value"},
            {&probe.value2, "value2"},
            {&probe.texts, "texts"},
            {&probe.ints, "ints"},
            {&probe.sender, "sender"},
            {&probe.objects, "objects"},
            {&probe.intValue, "intValue"},
            {&probe.callbackTarget, "callbackTarget"},
            {&probe.callbackSelector, "callbackSelector"},
            {&probe.removeAfterFire, "removeAfterFire"},
            {&probe.type2, "type2"},
            {&probe.point, "point"}};
        for (const auto& k : known)
            if (k.first == at)
                names.insert(k.second);
    }
    // Called for a binding to a whole payload field, while at() takes a binding to one element of
    // a vector field. Two elements of the same vector note the same name, which the set keeps
    // once.
    template <class T, class B>
    void operator()(T&, B KPEventObj::*bus) {
        note(bus);
    }
    template <class T, class B>
    void at(T&, std::vector<B> KPEventObj::*bus, std::size_t) {
        note(bus);
    }
};

// A listener of the bare payload, as code that reads KPEventObj directly would be.
class BareListener : public engine::Ref {
public:
    void onEvent(engine::Ref* object) {
        auto* p = dynamic_cast<KPEventObj*>(object);
        // A null or foreign object is kept as an empty map, so the size of heard still counts the
        // call.
        heard.push_back(p ? fieldsOf(*p) : Fields());
    }
    std::vector<Fields> heard;
};

// Distinct values, none a default, in every field a declaration binds.
struct Filler {
    engine::Ref* object;
    ChatInfo* line;
    // Grows with each value handed out: a record whose first field is an int and second a string
    // gets 7 and "text8".
    int next = 7;
    // The overload is picked by the field's exact type. A non-const reference allows no
    // conversion, so a declared field of a type not listed here stops the build instead of staying
    // at its default.
    void fill(int& v) { v = next++; }
    void fill(std::string& v) { v = "text" + std::to_string(next++); }
    void fill(std::vector<std::string>& v) { v = {"a" + std::to_string(next++), "b"}; }
    void fill(std::vector<int>& v) { v = {next++, 3}; }
    void fill(engine::Ref*& v) { v = object; }
    void fill(ChatInfo*& v) { v = line; }
    void fill(engine::SEL_CallFuncO& v) { v = ENGINE_CALLFUNC_O(BareListener::onEvent); }
    template <class T, class B>
    void operator()(T& own, B KPEventObj::*) {
        fill(own);
    }
    template <class T, class B>
    void at(T& own, std::vector<B> KPEventObj::*, std::size_t) {
        fill(own);
    }
};

// A listener of the declaration: what it was handed, written out as a payload again.
template <class E>
class TypedListener : public engine::Ref {
public:
    // The record is turned back into a payload with the declaration's own write, so that fieldsOf
    // can compare it with what the bare listener saw on the bus.
    void onEvent(const E& event) {
        E copy = event;
        auto* p = new KPEventObj();
        GameEvents::detail::write(copy, *p);
        heard.push_back(fieldsOf(*p));
        p->release();
    }
    std::vector<Fields> heard;
};

class GameEventsTest : public FreshGameTest {
protected:
    void TearDown() override {
        // bare is a member of the fixture and dies with it, so it must leave the bus first. Doing
        // it here also covers a test that stopped at a failed ASSERT.
        EventManager::shareEventManager()->unregisterEvent(&bare);
        engine::AutoreleasePool::getInstance()->clear();
    }

    template <class E>
    void roundTrip() {
        SCOPED_TRACE(E::kName);
        EventManager* bus = EventManager::shareEventManager();
        auto* typed = new TypedListener<E>();
        GameEvents::listen<&TypedListener<E>::onEvent>(typed);
        bus->registerEvent(E::kName, &bare, ENGINE_CALLFUNC_O(BareListener::onEvent));
        // bare serves every declaration in turn, so the payload heard for the previous one has to
        // go before the size is checked.
        bare.heard.clear();

        MessageNotify message;
        message.senderName = "小红";
        ChatInfo* line = ChatInfo::create(message);
        E event{};
        Catalogue catalogue;
        // A declaration without fields is fired as it stands: the catalogue stays empty, and the
        // payload must then equal a fresh one.
        if constexpr (GameEvents::detail::HasFields<E>::value) {
            Filler filler{&bare, line};
            event.fields(filler);
            event.fields(catalogue);
        }
        // The results are read right after this call, so the listeners must have run before fire
        // returns.
        GameEvents::fire(event);

        // On the bus exactly the declared fields carry something; every other field is as a
        // fresh payload has it.
        const Fields defaults = fieldsOf(KPEventObj());
        ASSERT_EQ(bare.heard.size(), 1u);
        std::set<std::string> carried;
        // If the payload was null or foreign the map is empty and carried stays empty, which fails
        // the comparison for a declaration with fields.
        for (const auto& f : bare.heard[0])
            if (f.second != defaults.at(f.first))
                carried.insert(f.first);
        EXPECT_EQ(carried, catalogue.names);
        // The typed listener was handed the record as fired.
        ASSERT_EQ(typed->heard.size(), 1u);
        EXPECT_EQ(typed->heard[0], bare.heard[0]);
        // The bus must let go of the target before the release can destroy it.
        bus->unregisterEvent(typed);
        typed->release();
    }

    BareListener bare;
};

struct Answering : engine::Ref {
    void onTouch(GameEvents::TouchEnd& touch) {
        // Packs both coordinates into one number: a touch at 3, 4 is noted as 3004.
        seen.push_back(touch.x * 1000 + touch.y);
        touch.answer = 2;
    }
    void onTip(const GameEvents::TipInfo& tip) { tips.push_back(tip.text); }
    void onOtherTip(const GameEvents::TipInfo& tip) { tips.push_back("other " + tip.text); }
    void onFight(const GameEvents::SomeOneFight& f) {
        tips.push_back(f.challengerRoleId + "/" + f.challengerName + "/" + std::to_string(f.challengerRoleType) +
                       "/" + std::to_string(f.param));
    }
    void onChat(const GameEvents::MsgUpdate& m) {
        tips.push_back(std::to_string(m.channel) + (m.line ? " " + m.line->senderName : " no line"));
    }
    void onTap(const GameEvents::ClickBuild& tap) { tips.push_back("tap " + tap.target); }
    std::vector<int> seen;
    std::vector<std::string> tips;
};

TEST_F(GameEventsTest, EveryDeclarationCarriesExactlyItsFieldsToBareAndTypedListeners) {
    // The fold calls roundTrip once for each type in the All tuple, so a declaration added there
    // is tested without a change here.
    std::apply([this](auto... events) { (roundTrip<decltype(events)>(), ...); }, GameEvents::All{});
}

TEST_F(GameEventsTest, TheNamesOnTheBusAreTheSystemsOwnEachOnce) {
    std::vector<std::string> names;
    std::apply([&](auto... events) { (names.push_back(decltype(events)::kName), ...); }, GameEvents::All{});
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    // The names are matched letter for letter, odd spellings included, because a listener
    // registered with a plain string hears an event only under exactly that name.
    for (const char* name : {"TIP_INFO_EVENT", "load_close", "MSG_UPDATE_EVENT", "OPEN_WINDOW_EVENT",
                             "FREE_RANKING_LIST_EvVENT", "ANCHIEVEMENT_AND_TITLE_EVENT", "TOUCH_FOCUSE_EVENT",
                             "click_build_event", "get_font_width_event", "touch_end_event"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
}

TEST_F(GameEventsTest, AListenerTakingTheRecordByReferenceAnswersTheFirer) {
    Answering listener;
    GameEvents::listen<&Answering::onTouch>(&listener);
    GameEvents::TouchEnd touch{3, 4, 0};
    // touch is a named, non-const object, so what the listener writes to answer can be read back
    // here: 0 before the call, 2 after it.
    GameEvents::fire(touch);
    EXPECT_EQ(listener.seen, std::vector<int>{3004});
    EXPECT_EQ(touch.answer, 2);
    // The listener lives on the stack and must leave the bus before the function returns, or the
    // bus would keep a dangling target.
    EventManager::shareEventManager()->unregisterEvent(&listener);
}

TEST_F(GameEventsTest, MissingOrForeignPayloadsReadAsDefaults) {
    EventManager* bus = EventManager::shareEventManager();
    Answering listener;
    GameEvents::listen<&Answering::onFight>(&listener);
    GameEvents::listen<&Answering::onChat>(&listener);
    GameEvents::listen<&Answering::onTip>(&listener);

    // With no payload at all the listener is still called, and gets an empty text, the first entry
    // expected below.
    bus->fireEventWithObj("TIP_INFO_EVENT", nullptr);
    auto* shortLists = new KPEventObj();
    // With one text and no ints, the role id reads "r7", the name is empty and both numbers are 0,
    // which onFight writes as "r7//0/0".
    shortLists->texts = {"r7"};  // the name and both numbers missing
    bus->fireEventWithObj("SOME_ONE_FIGHT_EVENT", shortLists);
    shortLists->release();
    auto* foreignSender = new KPEventObj();
    foreignSender->type = 2;
    // The type still arrives as channel 2, but a sender of another class gives a null line instead
    // of a wrongly cast one, hence "2 no line".
    foreignSender->sender = &listener;  // not a chat line
    bus->fireEventWithObj("MSG_UPDATE_EVENT", foreignSender);
    foreignSender->release();

    EXPECT_EQ(listener.tips, (std::vector<std::string>{"", "r7//0/0", "2 no line"}));
    bus->unregisterEvent(&listener);
}

TEST_F(GameEventsTest, TypedListenersRegisterOnceWithdrawWithTheirTargetAndCanBeAlone) {
    EventManager* bus = EventManager::shareEventManager();
    const std::string name = GameEvents::TipInfo::kName;
    // The game may have listeners of its own for this name, so the counts below are relative to
    // what is there already.
    const std::size_t before = bus->listenerCount(name);
    const std::size_t untypedBefore = bus->untypedListenerCount(name);
    Answering a, b;
    GameEvents::listen<&Answering::onTip>(&a);
    GameEvents::listen<&Answering::onTip>(&a);  // changes nothing
    GameEvents::listen<&Answering::onOtherTip>(&a);
    GameEvents::listen<&Answering::onTip>(&b);
    bus->registerEvent(name, &bare, ENGINE_CALLFUNC_O(BareListener::onEvent));
    // Two methods of a, one of b and the bare listener make four. The repeated listen with the
    // same method and target adds nothing.
    EXPECT_EQ(bus->listenerCount(name), before + 4);
    EXPECT_EQ(bus->untypedListenerCount(name), untypedBefore + 1);

    GameEvents::fire(GameEvents::TipInfo{0, "x"});
    EXPECT_EQ(a.tips, (std::vector<std::string>{"x", "other x"}));
    EXPECT_EQ(b.tips, std::vector<std::string>{"x"});

    // Withdrawing by target removes both methods of a in one call and leaves b and bare.
    bus->unregisterEvent(&a);
    EXPECT_EQ(bus->listenerCount(name), before + 2);
    // Clears the name of all other listeners, typed or not, b's own onTip among them. The count is
    // therefore 1 whatever it was before, and "y" reaches b only as "other y".
    GameEvents::listenAlone<&Answering::onOtherTip>(&b);
    EXPECT_EQ(bus->listenerCount(name), 1u);
    EXPECT_EQ(bus->untypedListenerCount(name), 0u);
    GameEvents::fire(GameEvents::TipInfo{0, "y"});
    EXPECT_EQ(b.tips, (std::vector<std::string>{"x", "other y"}));
    bus->unregisterEvent(&b);
}

TEST_F(GameEventsTest, ATutorialStepFiresTheEventItsRowNames) {
    Answering listener;
    GameEvents::listen<&Answering::onTap>(&listener);
    auto* other = new BareListener();
    EventManager::shareEventManager()->registerEvent("a_row_event", other, ENGINE_CALLFUNC_O(BareListener::onEvent));
    // This name is a declared event, so its typed listener gets the second argument as target. The
    // undeclared name below travels as a bare payload with the argument in value.
    GameEvents::fireTeachTap("click_build_event", "3");
    GameEvents::fireTeachTap("a_row_event", "5");  // not one of ours: fired all the same
    EXPECT_EQ(listener.tips, std::vector<std::string>{"tap 3"});
    ASSERT_EQ(other->heard.size(), 1u);
    EXPECT_EQ(other->heard[0].at("value"), "5");
    EventManager::shareEventManager()->unregisterEvent(&listener);
    // This overload withdraws by event name instead of by target, and must run before the listener
    // is released.
    EventManager::shareEventManager()->unregisterEvent("a_row_event");
    other->release();
}

TEST_F(GameEventsTest, TheChatStoreNumbersItsLinesInArrivalOrder) {
    ChatManager* chat = ChatManager::shareChatManager();
    // An empty store answers with null, not with a blank line.
    EXPECT_EQ(chat->getLastChatInfo(), nullptr);
    MessageNotify first, second;
    first.channel = 1;
    first.content = "你好";
    first.senderId = "r1";
    first.senderName = "小明";
    first.senderType = 2;
    second.content = "再见";
    ChatInfo* one = chat->appendMsg(first);
    ChatInfo* two = chat->appendMsg(second);
    EXPECT_EQ(one->id, 1);
    EXPECT_EQ(two->id, 2);
    EXPECT_EQ(chat->getLastChatInfo(), two);
    EXPECT_EQ(chat->getWorldChatInfos()->count(), 2u);
    EXPECT_EQ(one->channel, 1);
    EXPECT_EQ(one->content, "你好");
    EXPECT_EQ(one->senderId, "r1");
    EXPECT_EQ(one->senderName, "小明");
    EXPECT_EQ(one->senderType, 2);
    // Lines held by nothing but the pool would be freed here, and the next read would touch a dead
    // object.
    engine::AutoreleasePool::getInstance()->clear();  // the store keeps its lines
    EXPECT_EQ(chat->getLastChatInfo()->content, "再见");
}

}  // namespace
