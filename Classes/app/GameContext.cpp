/*
 * Generates the accessor and the drop method of each shared game object from one member list, and
 * manages the single context that owns them. An accessor fills an empty slot through build, and a
 * drop empties it through destroy; the specialisations replace plain new and delete where a member
 * needs more steps. They must stand before the macro expansion that uses them, because C++ wants
 * an explicit specialisation declared before its first use. Tear-down goes through the same drop
 * methods, after threads are stopped and nodes released.
 */
#include "app/GameContext.h"

#include <iterator>

#include "app/DeviceInfo.h"
#include "app/EventManager.h"
#include "app/FontTool.h"
#include "app/GameEvents.h"
#include "app/GameInfo.h"
#include "app/MainScene.h"
#include "app/SceneManager.h"
#include "app/SoundManager.h"
#include "app/SystemInfo.h"
#include "app/ThreadLogic.h"
#include "app/UserDataManager.h"
#include "data/DateTemplate.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "gameComponet/effect/EffectManager.h"
#include "gameComponet/resourceManager/ReleaseResourceStack.h"
#include "gameComponet/resourceManager/ResourceManager.h"
#include "gameComponet/resourceManager/config/ConfigManager.h"
#include "gameComponet/sprite/BatchNodeManager.h"
#include "gameComponet/sprite/parse/MyArmature/KPArmatureDataManager.h"
#include "gameComponet/ui/layer/QueueLayerManager.h"
#include "gameComponet/ui/parse/UILayerManager.h"
#include "gameComponet/ui/parse/UIParser.h"
#include "net/GameSocket.h"
#include "scenes/QuestionManager.h"
#include "service/ChatManager.h"
#include "service/ConnectManager.h"
#include "service/HttpAPI.h"
#include "service/HttpConfigInfo.h"
#include "service/HttpService.h"
#include "service/NetWorkFlowManager.h"
#include "service/Service.h"
#include "teach/TeachManager.h"

namespace {

// No lock guards this pointer, so current() and end() depend on the one-thread rule in the header.
GameContext* g_current = nullptr;

// Gives meaning to the third column of the member list. The header's own macros ignore that
// column, so these names need to exist only here, where buildAtStart compares them.
enum When { kAtStart, kOnFirstUse };

// Reference-counted members go by release: something may still hold them (an HTTP request
// under way holds its target) and lets go later.
template <class T>
void releaseRef(T* member) {
    member->release();
}

}  // namespace

// ---------------------------------------------------------------- how each member is made and ended

template <class T>
T* GameContext::build() {
    // Serves members that need no step after construction. A class with a private constructor has
    // to name GameContext as a friend, as FontTool does.
    return new T();
}

template <class T>
void GameContext::destroy(T* member) {
    delete member;
}

template <>
GameSocket* GameContext::build<GameSocket>() {
    auto* socket = new GameSocket();
    socket->init();
    return socket;
}

// Closes the socket even though stopThreads does so too: drop_gameSocket can run on its own, and a
// socket built again during tear-down has not passed through stopThreads.
template <>
void GameContext::destroy<GameSocket>(GameSocket* socket) {
    socket->closeSocket();
    delete socket;
}

template <>
void GameContext::destroy<EventManager>(EventManager* events) {
    releaseRef(events);
}

template <>
void GameContext::destroy<Service>(Service* service) {
    service->reset();
    delete service;
}

template <>
void GameContext::destroy<HttpConfigInfo>(HttpConfigInfo* info) {
    releaseRef(info);
}

template <>
void GameContext::destroy<HttpAPI>(HttpAPI* api) {
    // Must come before the release: a request under way may keep the object alive past it, and its
    // reply should then find no receiver.
    api->disown();
    releaseRef(api);
}

template <>
ConnectManager* GameContext::build<ConnectManager>() {
    auto* manager = new ConnectManager();
    manager->init();
    return manager;
}

template <>
FontTool* GameContext::build<FontTool>() {
    auto* tool = new FontTool();
    // Uses the event bus during construction, which is why EventManager stands above FontTool in
    // the list.
    GameEvents::listen<&FontTool::onGetFontSizeCallBack>(tool);
    return tool;
}

template <>
void GameContext::destroy<FontTool>(FontTool* tool) {
    // Withdraws while the tool still exists, since the release below may free it. The bus stands
    // higher in the list and so is dropped later.
    EventManager::shareEventManager()->unregisterEvent(tool);
    releaseRef(tool);
}

template <>
void GameContext::destroy<ResourceManager>(ResourceManager* resources) {
    releaseRef(resources);
}

template <>
void GameContext::destroy<KPArmatureDataManager>(KPArmatureDataManager* armatures) {
    // Runs in every tear-down of this member, whatever its name suggests, and needs the object
    // still whole.
    armatures->purgeForTests();
    delete armatures;
}

template <>
EffectManager* GameContext::build<EffectManager>() {
    auto* effects = new EffectManager();
    effects->initEffectManager();
    return effects;
}

template <>
void GameContext::destroy<EffectManager>(EffectManager* effects) {
    effects->purgeForTests();
    delete effects;
}

template <>
void GameContext::destroy<BatchNodeManager>(BatchNodeManager* batches) {
    releaseRef(batches);
}

template <>
void GameContext::destroy<UIParser>(UIParser* parser) {
    releaseRef(parser);
}

template <>
void GameContext::destroy<UILayerManager>(UILayerManager* layers) {
    releaseRef(layers);
}

template <>
void GameContext::destroy<TeachManager>(TeachManager* teach) {
    releaseRef(teach);
}

template <>
void GameContext::destroy<SceneManager>(SceneManager* scenes) {
    releaseRef(scenes);
}

template <>
SystemInfo* GameContext::build<SystemInfo>() {
    auto* info = new SystemInfo();
    info->init();
    return info;
}

template <>
UserDataManager* GameContext::build<UserDataManager>() {
    auto* save = new UserDataManager();
    save->load();
    return save;
}

template <>
QuestionManager* GameContext::build<QuestionManager>() {
    auto* questions = new QuestionManager();
    questions->init();
    return questions;
}

template <>
MainScene* GameContext::build<MainScene>() {
    // A failed init is logged and the layer is still returned, so the accessor gives a non-null
    // pointer either way.
    auto* root = new MainScene();
    if (!root->init())
        engine::logError("MainScene: initialisation failed");
    return root;
}

template <>
void GameContext::destroy<MainScene>(MainScene* root) {
    // Two holders let go here: the parent node through the removal, and the context through
    // releaseRef.
    root->removeFromParentAndCleanup(true);
    // Reads the slot and not the accessor, so that no GameInfo is built just to be cleared. The
    // comparison leaves the pointer alone when it already names another scene.
    if (GameInfo* info = g_current ? g_current->gameInfo_ : nullptr; info && info->mainScene == root)
        info->mainScene = nullptr;
    releaseRef(root);
}

// ---------------------------------------------------------------- the current context

GameContext& GameContext::current() {
    if (g_current == nullptr) {
        // Current before its members are built: their constructors reach the members above
        // them through the accessors.
        g_current = new GameContext();
        g_current->buildAtStart();
    }
    return *g_current;
}

// Also works when no context exists, as end() then returns at once. A GameContext reference taken
// before this call must not be used after it.
GameContext& GameContext::renew() {
    end();
    return current();
}

void GameContext::end() {
    if (g_current == nullptr)
        return;
    // Stays current while it ends: the destructors of its nodes withdraw themselves from its
    // registries through the accessors.
    delete g_current;
    g_current = nullptr;
}

bool GameContext::exists() {
    return g_current != nullptr;
}

// For the entry (GameInfo, gameInfo, ...) this defines gameInfo() and drop_gameInfo() over the
// slot gameInfo_. The slot is filled only after build returns, so a constructor or init must not
// ask for its own accessor, or a second object is built. The drop clears the slot before destroy,
// so a destructor that asks for its own type does not get the dying object. During tear-down a
// missing member is still built, with a warning, so that the caller gets a pointer.
#define QG_GAME_CONTEXT_DEFINE(Type, name, when)                                                   \
    Type* GameContext::name() {                                                                    \
        if (name##_ == nullptr) {                                                                  \
            if (ending_)                                                                           \
                engine::logWarning("GameContext: %s asked for while the game ends", #Type);        \
            name##_ = build<Type>();                                                               \
        }                                                                                          \
        return name##_;                                                                            \
    }                                                                                              \
    bool GameContext::drop_##name() {                                                              \
        Type* member = name##_;                                                                    \
        name##_ = nullptr;                                                                         \
        if (member)                                                                                \
            destroy<Type>(member);                                                                 \
        return member != nullptr;                                                                  \
    }
QG_GAME_CONTEXT_MEMBERS(QG_GAME_CONTEXT_DEFINE)
#undef QG_GAME_CONTEXT_DEFINE

void GameContext::buildAtStart() {
// Expands to one test per member in list order. Going through the accessor means that a member
// already built by an earlier constructor is not built twice.
#define QG_GAME_CONTEXT_BUILD(Type, name, when) \
    if (when == kAtStart)                       \
        name();
    QG_GAME_CONTEXT_MEMBERS(QG_GAME_CONTEXT_BUILD)
#undef QG_GAME_CONTEXT_BUILD
}

// Compares addresses, so another store leaves the slot alone. When the context itself drops the
// store, the slot is already null and this changes nothing.
void GameContext::forget(const DateTemplate* store) {
    if (dateTemplate_ == store)
        dateTemplate_ = nullptr;
}

// ---------------------------------------------------------------- tear-down

GameContext::~GameContext() {
    // Set first, so that a member built during the steps below is reported in the log.
    ending_ = true;
    stopThreads();
    releaseNodes();
    // A destructor may ask for a member already gone; it is built again and goes in the next round.
    for (int round = 0; round < 3 && destroyMembers(); ++round) {
    }
}

// Tests the slots directly: the threadLogic() accessor would start a worker just to stop it. The
// members stay in their slots until destroyMembers.
void GameContext::stopThreads() {
    if (gameSocket_)
        gameSocket_->closeSocket();
    if (threadLogic_)
        threadLogic_->stopAndJoin();
    // Replies of this game still under way arrive after it has gone: to nobody.
    if (httpAPI_)
        httpAPI_->disown();
}

void GameContext::releaseNodes() {
    if (sceneManager_)
        sceneManager_->reset();
    if (teachManager_)
        teachManager_->reset();
    if (queueLayerManager_)
        queueLayerManager_->reset();
    // Takes the root layer out ahead of destroyMembers, so that its nodes are gone before the pool
    // is cleared below.
    drop_mainScene();
    if (uiParser_)
        uiParser_->clearStackUILayer();
    // The screens and popups let go above are freed now, while the registries they leave exist.
    engine::AutoreleasePool::getInstance()->clear();
}

// The result drives the rounds in the destructor. If GameInfo, last to go, caused a Service to be
// built again, round one returns true, round two drops that Service, and round three finds nothing
// and ends the loop.
bool GameContext::destroyMembers() {
#define QG_GAME_CONTEXT_DROP(Type, name, when) &GameContext::drop_##name,
    // The table follows the member list, so a new entry there joins the tear-down by itself; its
    // place in the list decides when it goes.
    static constexpr bool (GameContext::*kDrops[])() = {QG_GAME_CONTEXT_MEMBERS(QG_GAME_CONTEXT_DROP)};
#undef QG_GAME_CONTEXT_DROP
    // In the loop the drop call stands left of the ||, so it runs even when any is already true.
    // With the operands swapped, the first successful drop would make the rest be skipped.
    bool any = false;
    // Bottom of the list first: each member goes before the members it may use.
    for (auto drop = std::rbegin(kDrops); drop != std::rend(kDrops); ++drop) any = (this->**drop)() || any;
    return any;
}
