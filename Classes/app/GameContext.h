#pragma once

// Every object of the running game that the rest of the code reaches through an accessor
// (`GameInfo::shareGameInfo()`, `Service::shareService()`, ...): one owner, one build order, one
// tear-down. The accessors answer from the current context, so a call site means what it always
// meant; a test ends the context and starts a fresh one, and nothing an earlier game held is
// still there. Engine singletons (director, texture cache, audio player, HTTP client) are the
// engine's and outlive contexts.
//
// Build order is the order of the list below: a member may use the members above it, never one
// below. The members marked kAtStart are built when the context is made; the others read the
// pack, the save or the tables, or start a thread, and are built at their first use, after the
// host has set the search and writable paths. Tear-down runs in four steps:
//   1. threads: the game socket's network thread and the worker are stopped and joined, HTTP
//      replies still under way are disowned (they arrive to nobody);
//   2. nodes: the screens, the root layer, queued popups and tutorial overlays are released and
//      the autorelease pool drained, so that every node withdraws its registrations while the
//      registries still exist;
//   3. members, bottom of the list first;
//   4. anything a destructor asked for again in step 3 goes too.
// Only the GL thread makes or ends a context.

#define QG_GAME_CONTEXT_MEMBERS(X)                                                  \
    X(GameInfo, gameInfo, kAtStart)                                                 \
    X(DeviceInfo, deviceInfo, kAtStart)                                             \
    X(EventManager, eventManager, kAtStart)                                         \
    X(GameSocket, gameSocket, kAtStart)                                             \
    X(Service, service, kAtStart)                                                   \
    X(HttpServiceSettings, httpSettings, kAtStart)                                  \
    X(HttpConfigInfo, httpConfigInfo, kAtStart)                                     \
    X(HttpAPI, httpAPI, kAtStart)                                                   \
    X(ConnectManager, connectManager, kAtStart)                                     \
    X(NetWorkFlowManager, netWorkFlowManager, kAtStart)                             \
    X(ChatManager, chatManager, kAtStart)                                           \
    X(FontTool, fontTool, kAtStart)                                                 \
    X(SoundManager, soundManager, kAtStart)                                         \
    X(ReleaseResourceStack, releaseResourceStack, kAtStart)                         \
    X(ResourceManager, resourceManager, kAtStart)                                   \
    X(ConfigManager, configManager, kAtStart)                                       \
    X(KPArmatureDataManager, armatureDataManager, kAtStart)                         \
    X(EffectManager, effectManager, kAtStart)                                       \
    X(BatchNodeManager, batchNodeManager, kAtStart)                                 \
    X(UIParser, uiParser, kAtStart)                                                 \
    X(UILayerManager, uiLayerManager, kAtStart)                                     \
    X(TeachManager, teachManager, kAtStart)                                         \
    X(QueueLayerManager, queueLayerManager, kAtStart)                               \
    X(SceneManager, sceneManager, kAtStart)                                         \
    X(ThreadLogic, threadLogic, kOnFirstUse)   /* starts the worker thread */       \
    X(SystemInfo, systemInfo, kOnFirstUse)     /* reads the version tables */       \
    X(UserDataManager, userDataManager, kOnFirstUse) /* reads the save */           \
    X(DateTemplate, dateTemplate, kOnFirstUse) /* the table rows */                 \
    X(QuestionManager, questionManager, kOnFirstUse) /* the bank, from the rows */  \
    X(MainScene, mainScene, kOnFirstUse)       /* the root layer, a node */

#define QG_GAME_CONTEXT_DECLARE(Type, name, when) class Type;
QG_GAME_CONTEXT_MEMBERS(QG_GAME_CONTEXT_DECLARE)
#undef QG_GAME_CONTEXT_DECLARE

class GameContext {
public:
    // The running game's context; the first call of a process (or after end) makes it.
    static GameContext& current();
    // Ends the current context, if any, and makes a fresh one current.
    static GameContext& renew();
    // Ends the current context; none is current until the next current().
    static void end();
    // A context is current (without making one).
    static bool exists();

    GameContext(const GameContext&) = delete;
    GameContext& operator=(const GameContext&) = delete;

    // One accessor per member (built here if not yet), and one to drop a member now so that the
    // next access builds it afresh (the worker's reset, the save read again); true when there
    // was one.
#define QG_GAME_CONTEXT_ACCESSOR(Type, name, when) \
    Type* name();                                  \
    bool drop_##name();                            \
    bool has_##name() const { return name##_ != nullptr; }
    QG_GAME_CONTEXT_MEMBERS(QG_GAME_CONTEXT_ACCESSOR)
#undef QG_GAME_CONTEXT_ACCESSOR

    // A member deleted by someone else (a table store deleted through its accessor): the context
    // forgets it without deleting it again.
    void forget(const DateTemplate* store);

    bool isEnding() const { return ending_; }

private:
    GameContext() = default;
    ~GameContext();
    void buildAtStart();
    void stopThreads();
    void releaseNodes();
    // Deletes every member still built, bottom of the list first; false when none was.
    bool destroyMembers();

    template <class T>
    static T* build();
    template <class T>
    static void destroy(T* member);

    bool ending_ = false;
#define QG_GAME_CONTEXT_SLOT(Type, name, when) Type* name##_ = nullptr;
    QG_GAME_CONTEXT_MEMBERS(QG_GAME_CONTEXT_SLOT)
#undef QG_GAME_CONTEXT_SLOT
};
