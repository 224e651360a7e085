/*
 * Gives each UI test a clean game world and the tools to drive it. SetUp resets the engine's
 * shared singletons, installs a fake Java side and starts an empty scene; TearDown takes these
 * apart again, since they outlive the fixture. In between, a test writes descriptions or pictures
 * where the file search finds them, builds components from them, and then moves things along by
 * running director frames and sending touches through the real dispatcher.
 */
#include "UITestSupport.h"

#include "gameComponet/ui/parse/UIFind.h"

#include "FreshGame.h"
#include "GameView.h"

#include <filesystem>
#include <fstream>

#include "app/DeviceInfo.h"
#include "app/NativeEntry.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/TextInput.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/GLThreadQueue.h"
#include "engine/touch/TouchDispatcher.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/UIParser.h"
#include "gameComponet/ui/parse/VisibleRect.h"
#include "gameComponet/ui/parse/componet/KPButton.h"
#include "gameComponet/ui/parse/componet/KPComponent.h"

namespace fs = std::filesystem;

namespace uitest {

// The object is autoreleased, so the caller must add it to a parent before the pool is next
// cleared if it is to live on.
Beneath* Beneath::create() {
    auto* layer = new Beneath();
    layer->init();
    layer->setTouchPriority(0);
    layer->setSwallowsTouches(false);
    layer->setTouchEnabled(true);
    layer->autorelease();
    return layer;
}

void Recorder::onComponent(engine::Ref* object) {
    auto* component = dynamic_cast<KPComponent*>(object);
    // The cast yields null for a null object and for one that is no KPComponent, so both are
    // recorded as "<null>".
    names.push_back(component ? component->getComponentName() : "<null>");
}

// Counts UTF-8 characters by their first byte and skips continuation bytes (binary 10xxxxxx). At
// size 14, "a中" is 7 + 14 = 21. The halving is integer division, so size 15 gives 7 for a one-byte
// character.
int UIFixture::fakeWidth(const std::string& text, int fontSize) {
    int width = 0;
    for (unsigned char c : text) {
        if (c < 0x80)
            width += fontSize / 2;
        else if ((c & 0xC0) != 0x80)
            width += fontSize;
    }
    return width;
}

std::string UIFixture::outputDir() const {
    // Asks for the running test, so this works only while one is in progress.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string dir =
        std::string(QG_BINARY_DIR) + "/tests/ui/output/" + info->test_suite_name() + "." + info->name();
    // With an error code, create_directories reports failure without throwing.
    std::error_code ec;
    fs::create_directories(dir, ec);
    return dir;
}

void UIFixture::SetUp() {
    // A running total, so it is noted first and TearDown compares against it.
    lookupFailuresAtStart = uifind::failures();
    resetGame();
    engine::GLThreadQueue::shared()->markGLThread();
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    prepareView(960, 640);
    // No drawing by default; a test that reads pixels sets its own renderer.
    director->setRenderer(nullptr);
    // Comes after prepareView, which sets up the view that touches are mapped through.
    director->getTouchDispatcher()->setGLView(engine::GLView::getInstance());

    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::FileUtils::getInstance()->setSearchPaths({std::string(QG_BINARY_DIR) + "/hd", outputDir()});

    // The handler captures this fixture, so TearDown must remove it before the fixture is
    // destroyed.
    engine::JavaBridge::shared()->setHostHandler([this](const std::string& name, int,
                                                        const std::string& value) {
        if (name != "get_font_width_event")
            return;
        // "text,font,size", split from the right: the text may hold commas.
        const size_t sizeComma = value.rfind(',');
        // For "a,b,Arial,20" the last comma precedes 20 and the one before it precedes Arial,
        // leaving "a,b" as the text. With fewer than two commas the width stays 0, but an answer
        // is still sent.
        const size_t fontComma = sizeComma == std::string::npos ? sizeComma : value.rfind(',', sizeComma - 1);
        int width = 0;
        if (fontComma != std::string::npos)
            width = fakeWidth(value.substr(0, fontComma), std::atoi(value.c_str() + sizeComma + 1));
        ++measured;
        // Answers from within the request itself, so the width has arrived by the time the asking
        // code continues. It travels in the first number.
        gameNativeFireEvent("get_font_width_event", "", width, 0);
    });

    scene = engine::Scene::create();
    director->runWithScene(scene);
    // Made with new, so the fixture owns this reference until TearDown releases it.
    recorder = new Recorder();
}

void UIFixture::TearDown() {
    // EXPECT, not ASSERT, so that the clean-up below runs even when this fails.
    EXPECT_EQ(uifind::failures(), lookupFailuresAtStart)
        << "a screen or window missed a component it requires (the log names it)";
    // The text input is shared too, so the focused field is detached before the scene holding it
    // goes away.
    if (engine::TextInputDelegate* attached = engine::TextInput::shared()->getAttachedDelegate())
        engine::TextInput::shared()->forget(attached);
    engine::Director::getInstance()->reset();
    // Frees what was autoreleased and never reached a frame's end.
    engine::AutoreleasePool::getInstance()->clear();
    engine::JavaBridge::shared()->setHostHandler(nullptr);
    recorder->release();
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
}

void UIFixture::writeFile(const std::string& relative, const std::string& text) {
    const fs::path path = fs::path(outputDir()) / relative;
    fs::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the file is complete before
    // anyone reads it. Binary mode keeps line ends as given.
    std::ofstream(path, std::ios::binary) << text;
}

UILayer* UIFixture::parse(const std::string& path, const std::string& json, int alignment) {
    // Only the written file carries the 960_640/ prefix; the parser gets the bare path.
    writeFile("960_640/" + path, json);
    return UIParser::shareUIParser()->parseUIWithFile(path, alignment);
}

void UIFixture::addFrame(const std::string& name, int w, int h, const engine::Color4B& color) {
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = color.r;
        pixels[i + 1] = color.g;
        pixels[i + 2] = color.b;
        pixels[i + 3] = color.a;
    }
    auto* texture = new engine::Texture2D();
    texture->initWithData(pixels.data(), pixels.size(), engine::PixelFormat::RGBA8888, w, h);
    engine::SpriteFrame* frame = engine::SpriteFrame::createWithTexture(
        texture, engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)));
    // Drops the reference from new; the frame keeps the texture from here on.
    texture->release();
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
}

KPButton* UIFixture::addButton(engine::Node* parent, const std::string& name, float x, float y) {
    for (const char* frame : {"n.png", "p.png"})
        if (!engine::SpriteFrameCache::getInstance()->spriteFrameByName(frame))
            addFrame(frame, 100, 50);
    KPButton* b = KPButton::create("n.png", "p.png");
    b->setName(name);
    b->setPosition(engine::Vec2(x, y));
    parent->addChild(b);
    return b;
}

void UIFixture::addImageFile(const std::string& name, int w, int h) {
    // Fills all four channels with 200, alpha included, so the picture is a slightly see-through
    // grey.
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4, 200);
    engine::Image image(w, h, std::move(pixels));
    const fs::path path = fs::path(outputDir()) / name;
    fs::create_directories(path.parent_path());
    // On failure this leaves only this helper; the test is marked failed but goes on.
    ASSERT_TRUE(image.savePNG(path.string()));
}

void UIFixture::frames(int count, float dt) {
    for (int i = 0; i < count; ++i) engine::Director::getInstance()->mainLoop(dt);
}

namespace {
void send(void (engine::TouchDispatcher::*handler)(int, const int[], const float[], const float[]), float x,
          float y) {
    const int id = 1;
    // Screen y runs downward from the top of the 640-high view: design y = 310 is sent as 330. The
    // id is the same on each call, so down, move and up form one touch.
    const float sx = x, sy = 640.f - y;
    (engine::Director::getInstance()->getTouchDispatcher()->*handler)(1, &id, &sx, &sy);
}
}  // namespace

void UIFixture::down(float x, float y) {
    send(&engine::TouchDispatcher::handleTouchesBegin, x, y);
}

void UIFixture::move(float x, float y) {
    send(&engine::TouchDispatcher::handleTouchesMove, x, y);
}

void UIFixture::up(float x, float y) {
    send(&engine::TouchDispatcher::handleTouchesEnd, x, y);
}

// No frame runs between the two, so timers and updates never see the touch held.
void UIFixture::tap(float x, float y) {
    down(x, y);
    up(x, y);
}

}  // namespace uitest
