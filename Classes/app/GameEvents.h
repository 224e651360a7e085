#pragma once

#include <cstddef>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/EventManager.h"
#include "app/KPEventObj.h"
#include "engine/base/Ref.h"
#include "engine/base/Selectors.h"

class ChatInfo;

// Every event the game fires on its bus, declared once (and listed in All below): its name on the
// bus and, as members of its own record, the payload fields it carries. `fields` binds each
// member to the field of `KPEventObj` that carries it on the bus (and across the Java bridge),
// so that one statement drives the typed fire, the typed listen and the catalogue.
//
//   GameEvents::fire(GameEvents::TipInfo{0, "..."});
//   GameEvents::listen<&TipLayer::onTipInfo>(this);  // void TipLayer::onTipInfo(const TipInfo&)
//
// A listener receives the event's record, so it can read only what the event declares; one that
// takes the record by non-const reference writes its answers back into the payload for the
// firer. An event without fields is fired with EventManager::fireEvent (each listener its own
// fresh payload). Listeners withdraw as before: EventManager::unregisterEvent(this).
namespace GameEvents {

// ---- Messages and waits, shared by every screen ----

// A text for the player: a modal box when `kind` is 1, else a passing toast.
struct TipInfo {
    static constexpr const char* kName = "TIP_INFO_EVENT";
    static constexpr int kToast = 0;
    static constexpr int kModal = 1;
    int kind = 0;
    std::string text;
    template <class F> void fields(F& f) { f(kind, &KPEventObj::type); f(text, &KPEventObj::value); }
};
// Closes the busy overlay.
struct LoadClose { static constexpr const char* kName = "load_close"; };
// A wait began (nobody listens).
struct ShowLoad { static constexpr const char* kName = "show_load"; };
// The link to the game server was lost.
struct NetworkError { static constexpr const char* kName = "network_error"; };
// An HTTP request failed.
struct HttpError { static constexpr const char* kName = "HTTP_ERROR_EVENT"; };
// A window of a later part of the game asked for: it opens itself when it is built.
struct OpenWindow {
    static constexpr const char* kName = "OPEN_WINDOW_EVENT";
    std::string windowClass;
    int zOrder = 0;
    int tab = 0;
    template <class F> void fields(F& f) {
        f(windowClass, &KPEventObj::value);
        f(zOrder, &KPEventObj::type);
        f(tab, &KPEventObj::type2);
    }
};

// ---- Server pushes announced by the scene base ----

struct RoleInfoFlush { static constexpr const char* kName = "ROLE_INFO_EVENT"; };
struct ItemInfoFlush { static constexpr const char* kName = "ITEM_INFO_FLUSH_EVENT"; };
struct FriendList { static constexpr const char* kName = "FRIEND_LIST_EVENT"; };
struct FriendChanged { static constexpr const char* kName = "FRIEND_CHANGED_EVENT"; };
// An item use was answered: the item's template id, empty when the use was refused.
struct UseItem {
    static constexpr const char* kName = "USE_ITEM_EVENT";
    std::string templateId;
    template <class F> void fields(F& f) { f(templateId, &KPEventObj::value); }
};
// Stamina: seconds until the next point, and the points now.
struct Tili {
    static constexpr const char* kName = "TILI_EVENT";
    int secondsLeft = 0;
    int tili = 0;
    template <class F> void fields(F& f) { f(secondsLeft, &KPEventObj::type); f(tili, &KPEventObj::type2); }
};
// A friend came online or went offline.
struct OnlineInfo {
    static constexpr const char* kName = "ONLINE_INFO_EVENT";
    std::string roleId;
    int state = 0;
    template <class F> void fields(F& f) { f(roleId, &KPEventObj::value); f(state, &KPEventObj::type); }
};
// A challenge was answered (the result: -1 refused, 0 accepted).
struct OnlineRemoveTip {
    static constexpr const char* kName = "ONLINE_REMOVE_TIP_EVENT";
    int result = 0;
    template <class F> void fields(F& f) { f(result, &KPEventObj::type); }
};
// Another player challenges this one.
struct SomeOneFight {
    static constexpr const char* kName = "SOME_ONE_FIGHT_EVENT";
    std::string challengerRoleId;
    std::string challengerName;
    int challengerRoleType = 0;
    int param = 0;
    template <class F> void fields(F& f) {
        f.at(challengerRoleId, &KPEventObj::texts, 0);
        f.at(challengerName, &KPEventObj::texts, 1);
        f.at(challengerRoleType, &KPEventObj::ints, 0);
        f.at(param, &KPEventObj::ints, 1);
    }
};
struct SomeOneFightClose { static constexpr const char* kName = "SOME_ONE_FIGHT_CLOSE_EVENT"; };
// The rival accepted this player's challenge.
struct FighterAccept {
    static constexpr const char* kName = "FIGHTER_ACCEPT_EVENT";
    int rivalRoleType = 0;
    std::string rivalName;
    template <class F> void fields(F& f) { f(rivalRoleType, &KPEventObj::type); f(rivalName, &KPEventObj::value); }
};
struct FighterReject { static constexpr const char* kName = "FIGHTER_REJECT_EVENT"; };
// The lobby's own challenge went out (type 1: a challenge to a player).
struct OnlineShowTip {
    static constexpr const char* kName = "ONLINE_SHOW_TIP_EVENT";
    int kind = 0;
    template <class F> void fields(F& f) { f(kind, &KPEventObj::type); }
};
// The player just challenged: their role type (the bus spells the name so).
struct FighterPlayer {
    static constexpr const char* kName = "FIGHTER_PALYER_EVENT";
    int roleType = 0;
    template <class F> void fields(F& f) { f(roleType, &KPEventObj::type); }
};
// A chat line arrived: its channel, and the line as the chat store keeps it.
struct MsgUpdate {
    static constexpr const char* kName = "MSG_UPDATE_EVENT";
    int channel = 0;
    ChatInfo* line = nullptr;
    template <class F> void fields(F& f) { f(channel, &KPEventObj::type); f(line, &KPEventObj::sender); }
};
// An achievement was gained.
struct AchievementAndTitle {
    static constexpr const char* kName = "ANCHIEVEMENT_AND_TITLE_EVENT";
    int kind = 0;
    std::string text;
    template <class F> void fields(F& f) { f(kind, &KPEventObj::type); f(text, &KPEventObj::value2); }
};

// ---- Between screens and windows ----

// Show one item's detail (read-only).
struct ItemTip {
    static constexpr const char* kName = "ITEM_TIP_EVENT";
    std::string itemId;
    template <class F> void fields(F& f) { f(itemId, &KPEventObj::value); }
};
// Items rewarded: ids and counts in step, and whom to call when the reward popup closes.
struct ItemReward {
    static constexpr const char* kName = "ITEM_REWARD_EVENT";
    std::vector<std::string> itemIds;
    std::vector<int> counts;
    engine::Ref* closedTarget = nullptr;
    engine::SEL_CallFuncO closedSelector = nullptr;
    template <class F> void fields(F& f) {
        f(itemIds, &KPEventObj::texts);
        f(counts, &KPEventObj::ints);
        f(closedTarget, &KPEventObj::callbackTarget);
        f(closedSelector, &KPEventObj::callbackSelector);
    }
};
// The free-mode ranking window (the name is spelled so on the bus).
struct FreeRankingList { static constexpr const char* kName = "FREE_RANKING_LIST_EvVENT"; };
// A text field takes the keyboard focus; the others give it up.
struct TouchFocus {
    static constexpr const char* kName = "TOUCH_FOCUSE_EVENT";
    engine::Ref* field = nullptr;
    template <class F> void fields(F& f) { f(field, &KPEventObj::sender); }
};
// The quantity prompt is about to send a purchase; the shop puts up its busy overlay.
struct ShopBuy { static constexpr const char* kName = "SHOP_BUY_EVENT"; };
// Gold was added (the login reward); the hub re-reads it.
struct AddGold { static constexpr const char* kName = "ADD_GOLD_EVENT"; };
// An achievement's details popup opened (1) or closed (0): the achievements window hides its own
// shade meanwhile.
struct AchievementBg {
    static constexpr const char* kName = "ACHIEVEMENTBG_LAYER_EVENT";
    int shown = 0;
    template <class F> void fields(F& f) { f(shown, &KPEventObj::intValue); }
};

// ---- The bag and the mailbox ----

// A popup over the bag brings its own dim: 1 hides the bag's, 0 shows it again.
struct BgLayer {
    static constexpr const char* kName = "BG_LAYER_EVENT";
    int hide = 0;
    template <class F> void fields(F& f) { f(hide, &KPEventObj::intValue); }
};
// The player confirmed a bag expansion / the server refused it.
struct AddBoxTrue { static constexpr const char* kName = "ADD_BOX_TRUE"; };
struct AddBoxFalse { static constexpr const char* kName = "ADD_BOX_FALSE"; };
// One mail's attachment was taken: the mail's id, so that only its own view marks it.
struct TakeSuccessed {
    static constexpr const char* kName = "TAKE_SUCCESSED_EVENT";
    std::string mailId;
    template <class F> void fields(F& f) { f(mailId, &KPEventObj::value); }
};

// ---- Fired by tutorial steps, the name and the text taken from the step's table row ----

struct TeachTap {
    std::string target;  // the tapped target's text: a building, a tollgate, an answer, a mode
    template <class F> void fields(F& f) { f(target, &KPEventObj::value); }
};
struct ClickBuild : TeachTap { static constexpr const char* kName = "click_build_event"; };
struct SelectSmall : TeachTap { static constexpr const char* kName = "select_small_event"; };
struct SelectAnswer : TeachTap { static constexpr const char* kName = "select_answer_event"; };
struct SingleAnswer : TeachTap { static constexpr const char* kName = "single_answer_event"; };

// ---- From the Java side, which always sends value, type and type2 ----

// The width of a measured text (answers the request that asked, inside it).
struct FontWidth {
    static constexpr const char* kName = "get_font_width_event";
    int width = 0;
    template <class F> void fields(F& f) { f(width, &KPEventObj::type); }
};
struct DeviceId {
    static constexpr const char* kName = "get_device_id_event";
    std::string deviceId;
    template <class F> void fields(F& f) { f(deviceId, &KPEventObj::value); }
};
struct WebClosed { static constexpr const char* kName = "web_closed"; };
// A touch ended at (x, y); the text fields answer in `answer` (2 inside, 1 outside).
struct TouchEnd {
    static constexpr const char* kName = "touch_end_event";
    int x = 0;
    int y = 0;
    int answer = 0;
    template <class F> void fields(F& f) {
        f(x, &KPEventObj::type);
        f(y, &KPEventObj::type2);
        f(answer, &KPEventObj::intValue);
    }
};

// Every declaration, for whatever walks them all (the tests' round trip of each).
using All = std::tuple<TipInfo, LoadClose, ShowLoad, NetworkError, HttpError, OpenWindow, RoleInfoFlush,
                       ItemInfoFlush, FriendList, FriendChanged, UseItem, Tili, OnlineInfo, OnlineRemoveTip,
                       SomeOneFight, SomeOneFightClose, FighterAccept, FighterReject, OnlineShowTip, FighterPlayer, MsgUpdate,
                       AchievementAndTitle, ItemTip, ItemReward, FreeRankingList, TouchFocus, AddGold,
                       ClickBuild, SelectSmall, SelectAnswer, SingleAnswer, FontWidth, DeviceId, WebClosed,
                       TouchEnd,
                       BgLayer, AddBoxTrue, AddBoxFalse, TakeSuccessed,
                       ShopBuy>;

// ---- Machinery ----

namespace detail {

// The record's members into the payload.
struct Writer {
    KPEventObj& payload;
    template <class T, class B>
    void operator()(const T& own, B KPEventObj::*bus) {
        payload.*bus = own;
    }
    template <class T, class B>
    void at(const T& own, std::vector<B> KPEventObj::*bus, std::size_t index) {
        std::vector<B>& list = payload.*bus;
        if (list.size() <= index)
            list.resize(index + 1);
        list[index] = own;
    }
};

// The payload's declared fields into the record; an absent list entry or an object of another
// class reads as the member's default.
struct Reader {
    const KPEventObj& payload;
    template <class T, class B>
    void operator()(T& own, B KPEventObj::*bus) {
        if constexpr (std::is_pointer_v<T> && !std::is_same_v<T, B>)
            own = dynamic_cast<T>(payload.*bus);
        else
            own = payload.*bus;
    }
    template <class T, class B>
    void at(T& own, std::vector<B> KPEventObj::*bus, std::size_t index) {
        const std::vector<B>& list = payload.*bus;
        own = index < list.size() ? list[index] : T();
    }
};

template <class E, class = void>
struct HasFields : std::false_type {};
template <class E>
struct HasFields<E, std::void_t<decltype(std::declval<E&>().fields(std::declval<Writer&>()))>> : std::true_type {};

template <class E>
void write(E& event, KPEventObj& payload) {
    if constexpr (HasFields<E>::value) {
        Writer writer{payload};
        event.fields(writer);
    }
}

template <class E>
E read(engine::Ref* object) {
    E event{};
    if constexpr (HasFields<E>::value) {
        if (auto* payload = dynamic_cast<KPEventObj*>(object)) {
            Reader reader{*payload};
            event.fields(reader);
        }
    }
    return event;
}

template <class M>
struct Handler;
template <class T, class E>
struct Handler<void (T::*)(const E&)> {
    using Target = T;
    using Event = E;
    static constexpr bool kAnswers = false;
};
template <class T, class E>
struct Handler<void (T::*)(E&)> {
    using Target = T;
    using Event = E;
    static constexpr bool kAnswers = true;
};

// One per handler: what the bus calls for a listener registered with GameEvents::listen.
template <auto M>
void invoke(engine::Ref* target, engine::Ref* object) {
    using H = Handler<decltype(M)>;
    typename H::Event event = read<typename H::Event>(object);
    (static_cast<typename H::Target*>(target)->*M)(event);
    if constexpr (H::kAnswers)
        if (auto* payload = dynamic_cast<KPEventObj*>(object))
            write(event, *payload);
}

}  // namespace detail

// Fires the event under its name. Listeners' answers are written back into `event`.
template <class E>
void fire(E& event) {
    EventManager* bus = EventManager::shareEventManager();
    if constexpr (!detail::HasFields<E>::value) {
        bus->fireEvent(E::kName);
    } else {
        auto* payload = new KPEventObj();
        detail::write(event, *payload);
        bus->fireEventWithObj(E::kName, payload);
        event = detail::read<E>(payload);
        payload->release();
    }
}
template <class E>
void fire(const E& event) {
    E copy = event;
    fire(copy);
}

// A tutorial step's event: the name comes from the table row, so it need not be one of the four
// declared; the payload is the same.
void fireTeachTap(const std::string& name, const std::string& target);

// Registers the member (taking the event's record) for its event; a second registration of the
// same member and target changes nothing.
template <auto M>
void listen(typename detail::Handler<decltype(M)>::Target* target) {
    using H = detail::Handler<decltype(M)>;
    EventManager::shareEventManager()->registerTypedEvent(H::Event::kName, target, &detail::invoke<M>);
}

// The same, as the only listener of its event (EventManager::registerEventWithRemoveOther).
template <auto M>
void listenAlone(typename detail::Handler<decltype(M)>::Target* target) {
    using H = detail::Handler<decltype(M)>;
    EventManager::shareEventManager()->registerTypedEventWithRemoveOther(H::Event::kName, target, &detail::invoke<M>);
}

}  // namespace GameEvents
