// The resource registry: per-scene registration and release, temporary sheets, deferred
// release, and the two asynchronous load queues with waiters that cancel themselves.
#include <gtest/gtest.h>

#include "TextureFixture.h"
#include "engine/base/StringObject.h"
#include "engine/render/Texture2D.h"
#include "gameComponet/resourceManager/ReleaseResourceStack.h"
#include "gameComponet/resourceManager/config/ConfigManager.h"

using engine::Texture2D;

namespace {

// Records every call it gets; may act on the registry from inside the call.
class Waiter : public engine::Ref {
public:
    // The log is only borrowed and must outlive the waiter. Several waiters share one log, which
    // is how the tests see the order of calls across them.
    explicit Waiter(std::vector<std::string>* calls, std::string label)
        : calls(calls), label(std::move(label)) {}
    // A null texture stays null through the cast and is logged as "label:null", which is how a
    // failed load shows. The entry is written before the hook runs, so the log keeps call order
    // even when the hook changes the registry.
    void loaded(engine::Ref* texture) {
        Texture2D* t = dynamic_cast<Texture2D*>(texture);
        calls->push_back(label + ":" + (t ? t->getRequestedName() : "null"));
        if (onCall)
            onCall();
    }
    std::vector<std::string>* calls;
    std::string label;
    // Optional: left empty, the waiter only logs. Calling an empty std::function would throw,
    // hence the test before the call.
    std::function<void()> onCall;
};

}  // namespace

using Registry = TextureTest;

// The last argument of addImage decides whether the texture is loaded at once; the name is
// registered either way. Repeats are dropped within a scene's list but not across scenes.
TEST_F(Registry, ImagesRegisterOncePerSceneAndLoadOnlyWhenAsked) {
    png("pics/a.png");
    png("pics/b.png");
    ResourceManager* registry = ResourceManager::shareResourceManager();
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    registry->addImage(28, "pics/a.png", true);
    registry->addImage(28, "pics/a.png", true);
    // Scene -1 is a key like the others and gets its own list, so the same image may stand in
    // both.
    registry->addImage(-1, "pics/a.png", true);
    EXPECT_EQ(registry->getSceneLoadedImage(28), std::vector<std::string>{"pics/a.png"});
    EXPECT_EQ(registry->getSceneLoadedImage(-1), std::vector<std::string>{"pics/a.png"});
    // Three registrations of one image share a single cached texture.
    EXPECT_EQ(cache->textureCount(), 1u);

    registry->addImage(28, "pics/b.png", false);
    EXPECT_EQ(registry->getSceneLoadedImage(28), (std::vector<std::string>{"pics/a.png", "pics/b.png"}));
    // b.png is now in the list, yet the count is still 1: with false nothing was loaded.
    EXPECT_EQ(cache->textureCount(), 1u);

    registry->addPlistFile(28, "s.plist");
    registry->addPlistFile(28, "s.plist");
    EXPECT_EQ(registry->getSceneLoadedPlist(28), std::vector<std::string>{"s.plist"});

    // Forgetting a scene releases nothing from the caches.
    registry->removeScene(28);
    EXPECT_TRUE(registry->getSceneLoadedImage(28).empty());
    EXPECT_TRUE(registry->getSceneLoadedPlist(28).empty());
    EXPECT_EQ(registry->getSceneLoadedImage(-1).size(), 1u);
    EXPECT_EQ(cache->textureCount(), 1u);
}

// Releasing by name takes it out of one scene's list and drops the texture from the cache,
// although scene 9 still lists it. A registered name is therefore no proof that its texture is
// loaded.
TEST_F(Registry, ReleaseTakesTheFirstRegisteredSceneOnly) {
    png("pics/a.png");
    ResourceManager* registry = ResourceManager::shareResourceManager();
    registry->addImage(3, "pics/a.png", true);
    registry->addImage(9, "pics/a.png", true);
    registry->removeImageInTextureDic("pics/a.png");
    EXPECT_TRUE(registry->getSceneLoadedImage(3).empty());
    EXPECT_EQ(registry->getSceneLoadedImage(9), std::vector<std::string>{"pics/a.png"});
    EXPECT_EQ(engine::TextureCache::getInstance()->textureForKey("pics/a.png"), nullptr);
    registry->removeImageInTextureDic("pics/unknown.png");  // changes nothing
}

// Pushing a name only marks it for release; the texture goes when check() drains the stack.
// Registering the image again in between takes the mark away, so a scene change can keep what the
// next scene needs too.
TEST_F(Registry, DeferredReleaseDrainsUnlessRegisteredAgain) {
    png("pics/a.png");
    png("pics/b.png");
    ResourceManager* registry = ResourceManager::shareResourceManager();
    ReleaseResourceStack* stack = ReleaseResourceStack::shareReleaseResourceStack();
    registry->addImage(3, "pics/a.png", true);
    registry->addImage(3, "pics/b.png", true);
    stack->pushReleaseImageName("pics/a.png");
    stack->pushReleaseImageName("pics/b.png");
    // A name pushed twice must be gone after one drain, as the last check of the test shows.
    stack->pushReleaseImageName("pics/b.png");
    registry->addImage(5, "pics/a.png", true);  // wanted again before the drain
    // The mark vanishes inside addImage itself, before check() has run.
    EXPECT_FALSE(stack->isInImageNameList("pics/a.png"));
    stack->check();
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    EXPECT_NE(cache->textureForKey("pics/a.png"), nullptr);
    EXPECT_EQ(cache->textureForKey("pics/b.png"), nullptr);
    EXPECT_FALSE(stack->isInImageNameList("pics/b.png"));
}

// Names come as one string separated by colons. The scene number does not separate the temporary
// sheets: what is added under 5 and 7 ends up in one list, which can be read or cleared with yet
// another number.
TEST_F(Registry, TemporarySheetsLoadEachNewNameAndAreForgottenTogether) {
    for (const char* name : {"a", "b", "c", "d"}) {
        // A sheet's frames carry its letter, as in a1.png and b1.png, so the checks below can tell
        // whose frames are still cached.
        png(std::string("sheets/") + name + ".png");
        sheet(std::string("sheets/") + name + ".plist", "", name);
    }
    ResourceManager* registry = ResourceManager::shareResourceManager();
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    registry->loadTmpPlistFile(5, "sheets/a.plist:sheets/b.plist", true);
    EXPECT_TRUE(frames->isSheetLoaded("sheets/a.plist"));
    EXPECT_TRUE(frames->isSheetLoaded("sheets/b.plist"));
    // b is registered already; c still gets added and loaded.
    registry->loadTmpPlistFile(5, "sheets/b.plist:sheets/c.plist", true);
    EXPECT_TRUE(frames->isSheetLoaded("sheets/c.plist"));
    registry->loadTmpPlistFile(7, "sheets/d.plist", true);
    // Asked for scene 5, the list also holds d, which was added with scene 7. Names keep the order
    // in which they were first added, and b appears once.
    EXPECT_EQ(registry->getTmpPlistFile(5), (std::vector<std::string>{"sheets/a.plist", "sheets/b.plist",
                                                                      "sheets/c.plist", "sheets/d.plist"}));

    // Releasing one sheet drops its frames and its texture.
    ReleaseResourceStack::shareReleaseResourceStack()->pushReleasePlistName("sheets/a.plist");
    ReleaseResourceStack::shareReleaseResourceStack()->check();
    EXPECT_FALSE(frames->hasSpriteFrame("a1.png"));
    EXPECT_EQ(engine::TextureCache::getInstance()->textureForKey("sheets/a.png"), nullptr);
    // Four sheets less the released one leaves three, so the release also struck a from the
    // temporary list. The number 0 was never used to add anything.
    EXPECT_EQ(registry->getTmpPlistFile(0).size(), 3u);

    registry->removeTmpPlistScene(0);
    EXPECT_TRUE(registry->getTmpPlistFile(5).empty());
    EXPECT_TRUE(frames->hasSpriteFrame("b1.png"));  // forgetting releases nothing
}

// The texture to drop is worked out from the sheet's name: x/y.plist may belong to x/y.pvr.ccz or
// x/y.png. When both are cached, only the compressed one goes.
TEST_F(Registry, SheetReleasePrefersTheCompressedTexture) {
    ResourceManager* registry = ResourceManager::shareResourceManager();
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    // Sixteen bytes are 2 x 2 pixels of four bytes each. The picture is put straight into the
    // cache under both keys, so the test needs no image files.
    engine::Image image(2, 2, std::vector<uint8_t>(16, 0xFF));
    cache->addImage(image, "x/y.pvr.ccz");
    cache->addImage(image, "x/y.png");
    // Registered with loading off, so the two textures added by hand are the ones the release
    // finds.
    registry->loadTmpPlistFile(3, "x/y.plist", false);
    registry->removePlistInTmpPlist("x/y.plist");
    EXPECT_EQ(cache->textureForKey("x/y.pvr.ccz"), nullptr);
    EXPECT_NE(cache->textureForKey("x/y.png"), nullptr);
    EXPECT_TRUE(registry->getTmpPlistFile(3).empty());
}

TEST_F(Registry, PreloadListsAndConfigurationAnswerAsPushed) {
    ResourceManager* registry = ResourceManager::shareResourceManager();
    registry->pushScenePreLoadPlist(7, "a.plist");
    registry->pushScenePreLoadPlist(7, "a.plist");
    registry->pushScenePreLoadPlist(7, "b.plist");
    // The repeated a.plist was dropped and the order of pushing kept.
    EXPECT_EQ(registry->getPushedPreLoadPlist(7), (std::vector<std::string>{"a.plist", "b.plist"}));
    registry->clearScenePreLoadPlist(7);
    EXPECT_TRUE(registry->getPushedPreLoadPlist(7).empty());
    ConfigManager* config = ConfigManager::shareConfigManager();
    // These lookups answer for unknown scenes too, negative or large, with an empty list or an
    // empty string.
    for (int scene : {-1, 0, 5, 28, 5000}) {
        EXPECT_TRUE(registry->getScenePreLoadImage(scene).empty());
        EXPECT_TRUE(registry->getScenePreLoadPlist(scene).empty());
        EXPECT_TRUE(config->getSceneArmaturePlistBySceneID(scene).empty());
        EXPECT_EQ(config->getSceneJsonFileNameBySceneID(scene), "");
    }
    // The lookups by name answer with a null pointer instead, so their callers have to test for
    // it.
    EXPECT_EQ(config->getRoleConfigInfoByRoleName("boy"), nullptr);
    EXPECT_EQ(config->getEffectConfigInfoByName("fire"), nullptr);
}

// Pushing an image queues its name once and adds the waiter under that name, so two waiters share
// one load. A load that fails still calls its waiter, with null, so nobody is left waiting.
TEST_F(Registry, QueueOneCallsEveryWaiterOnceAlsoForAFailedLoad) {
    png("pics/a_rgb565.png");
    ResourceManager* registry = ResourceManager::shareResourceManager();
    std::vector<std::string> calls;
    Waiter first(&calls, "1"), second(&calls, "2"), third(&calls, "3");
    registry->pushLoadImage("pics/a_rgb565.png", &first, ENGINE_CALLFUNC_O(Waiter::loaded));
    registry->pushLoadImage("pics/a_rgb565.png", &second, ENGINE_CALLFUNC_O(Waiter::loaded));
    registry->pushLoadImage("pics/missing.png", &third, ENGINE_CALLFUNC_O(Waiter::loaded));
    // Three pushes, two names: the second waiter joined the entry made by the first.
    EXPECT_EQ(registry->getBatchLoadImageKey(),
              (std::vector<std::string>{"pics/a_rgb565.png", "pics/missing.png"}));

    Texture2D* seen = nullptr;
    // Looks into the cache from inside the first waiter's call, which proves that the texture is
    // already stored under its name when waiters hear of it.
    first.onCall = [&] { seen = engine::TextureCache::getInstance()->textureForKey("pics/a_rgb565.png"); };
    // Each call starts the load of one name and returns false once no name is left.
    while (registry->startNextBatchLoad()) {
    }
    // A name leaves this list when its load is started. The waiters are held apart from it and are
    // gone once their calls have been made.
    EXPECT_TRUE(registry->getBatchLoadImageKey().empty());
    finishAsyncLoads();
    // Waiters of one image are called in the order they were pushed.
    EXPECT_EQ(calls, (std::vector<std::string>{"1:pics/a_rgb565.png", "2:pics/a_rgb565.png", "3:null"}));
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->getPixelFormat(), engine::PixelFormat::RGB565);
    EXPECT_TRUE(registry->getBatchLoadImageDic().empty());

    // The engine's completion with a texture reaches the waiters of its requested name.
    registry->pushLoadImage("pics/a_rgb565.png", &first, ENGINE_CALLFUNC_O(Waiter::loaded));
    // Otherwise the hook would run again on the next call and assign seen a second time.
    first.onCall = nullptr;
    // Removing the name keeps its waiter registered: no load is started, yet the completion called
    // by hand below still reaches it.
    registry->removeBatchLoadKey(engine::StringObject::create("pics/a_rgb565.png"));
    EXPECT_TRUE(registry->getBatchLoadImageKey().empty());
    registry->asynLoadCallBack(seen);
    EXPECT_EQ(calls.back(), "1:pics/a_rgb565.png");
    EXPECT_TRUE(registry->getBatchLoadImageDic().empty());
}

// Four waiters share one sheet, and three of them change the registry while the round of calls is
// running. A cancelled waiter must be skipped even in that round, while clearing the queue must
// not cut the round short for those still to be called.
TEST_F(Registry, WaitersMayCancelClearAndRequeueFromInsideTheirCall) {
    png("pics/hero.png");
    png("pics/hero2.png");
    ResourceManager* registry = ResourceManager::shareResourceManager();
    std::vector<std::string> calls;
    Waiter canceller(&calls, "c"), victim(&calls, "v"), clearer(&calls, "x"), requeuer(&calls, "r");
    registry->pushLoadImage2("pics/hero.png", &canceller, ENGINE_CALLFUNC_O(Waiter::loaded));
    registry->pushLoadImage2("pics/hero.png", &victim, ENGINE_CALLFUNC_O(Waiter::loaded));
    registry->pushLoadImage2("pics/hero.png", &clearer, ENGINE_CALLFUNC_O(Waiter::loaded));
    registry->pushLoadImage2("pics/hero.png", &requeuer, ENGINE_CALLFUNC_O(Waiter::loaded));
    // The victim also waits for another sheet, which it must not hear of either.
    registry->pushLoadImage2("pics/hero2.png", &victim, ENGINE_CALLFUNC_O(Waiter::loaded));
    registry->pushLoadImage2("pics/hero2.png", &requeuer, ENGINE_CALLFUNC_O(Waiter::loaded));

    // Runs before the victim's turn, so the victim must miss this call as well as the one for
    // hero2.png.
    canceller.onCall = [&] { registry->removeRegisterLoadImage2(&victim); };
    // Drops what is still queued, including both waiters pushed for hero2.png above.
    clearer.onCall = [&] { registry->clearBatchLoadImageDic2(); };
    requeuer.onCall = [&] {
        requeuer.onCall = nullptr;  // the next action's sheet, once
        registry->pushLoadImage2("pics/hero2.png", &requeuer, ENGINE_CALLFUNC_O(Waiter::loaded));
    };
    // Starts only hero.png; hero2.png is still queued when the waiters are called.
    ASSERT_TRUE(registry->startNextBatchLoad2());
    finishAsyncLoads();
    // No "v", since it was cancelled by the waiter before it. "r" comes after "x", so the clear
    // did not end the round.
    EXPECT_EQ(calls, (std::vector<std::string>{"c:pics/hero.png", "x:pics/hero.png", "r:pics/hero.png"}));
    // The clear emptied the queue, then the requeued sheet was queued afresh.
    EXPECT_EQ(registry->getBatchLoadImageKey2(), std::vector<std::string>{"pics/hero2.png"});
    // The sheet pushed from inside a call is an ordinary entry: it starts, loads and reaches its
    // waiter like the first.
    ASSERT_TRUE(registry->startNextBatchLoad2());
    finishAsyncLoads();
    EXPECT_EQ(calls.back(), "r:pics/hero2.png");
    // Nothing is left to start once the requeued sheet is done.
    EXPECT_FALSE(registry->startNextBatchLoad2());
}

// Cancelling works by target across all names and leaves the names queued, even b.png, which has
// no waiter left. Its load may therefore still finish, and must then call nobody.
TEST_F(Registry, RemovingATargetKeepsTheOtherWaitersAndTheNames) {
    ResourceManager* registry = ResourceManager::shareResourceManager();
    std::vector<std::string> calls;
    Waiter gone(&calls, "g"), kept(&calls, "k");
    registry->pushLoadImage2("a.png", &gone, ENGINE_CALLFUNC_O(Waiter::loaded));
    registry->pushLoadImage2("a.png", &kept, ENGINE_CALLFUNC_O(Waiter::loaded));
    registry->pushLoadImage2("b.png", &gone, ENGINE_CALLFUNC_O(Waiter::loaded));
    registry->removeRegisterLoadImage2(&gone);
    EXPECT_EQ(registry->getBatchLoadImageKey2(), (std::vector<std::string>{"a.png", "b.png"}));
    // The first argument picks the queue, here the second one. Completing by hand with null stands
    // for a failed load, so no image files are needed.
    registry->completeBatchLoad(2, "a.png", nullptr);
    registry->completeBatchLoad(2, "b.png", nullptr);
    // One entry only: completing b.png found no waiter.
    EXPECT_EQ(calls, std::vector<std::string>{"k:null"});
}
