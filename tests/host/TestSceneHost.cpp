// The host around a small scene of its own: a coloured frame, a touch delegate that logs where
// touches land (design points), and a text receiver, so host tests need not run the whole game.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "HostOptions.h"
#include "HostRunner.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/HttpRequest.h"
#include "engine/platform/HttpResponse.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/TextInput.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/GLThreadQueue.h"
#include "engine/touch/Touch.h"
#include "engine/touch/TouchDispatcher.h"

namespace {

// Runs the host with a small scene and writes what reaches that scene to the log as "test-scene:"
// lines. main hands initScene, fire and the pause and resume handlers to the host runner.
// initScene sets up the view and the scene, registers one logger object for touches and typed
// text, and sends a fixed series of events to the Java side. Events from Java enter through fire
// and pass over the bridge to the handler that initScene installed. The logger is shared:
// initScene creates it and main deletes it after the run.
class TouchLogger : public engine::TouchDelegate, public engine::TextInputDelegate {
public:
    bool onTouchBegan(engine::Touch* touch, engine::Event*) override {
        engine::Vec2 p = touch->getLocation();
        engine::log("test-scene: touch began %.1f %.1f", p.x, p.y);
        attachWithIME();
        // Returning true claims the touch; a targeted delegate that returns false is not told
        // about the moves and the end of that touch.
        return true;
    }
    void onTouchMoved(engine::Touch* touch, engine::Event*) override {
        engine::Vec2 p = touch->getLocation();
        engine::log("test-scene: touch moved %.1f %.1f", p.x, p.y);
    }
    void onTouchEnded(engine::Touch* touch, engine::Event*) override {
        engine::Vec2 p = touch->getLocation();
        engine::log("test-scene: touch ended %.1f %.1f", p.x, p.y);
    }
    void insertText(const char* text, size_t length) override {
        text_.append(text, length);
        engine::log("test-scene: text now '%s'", text_.c_str());
    }
    void deleteBackward() override {
        // pop_back on an empty string is undefined, so a delete with nothing typed only logs the
        // unchanged text.
        if (!text_.empty())
            text_.pop_back();
        engine::log("test-scene: text now '%s'", text_.c_str());
    }
    std::string getContentText() override { return text_; }

private:
    std::string text_;
};

// Set by initScene and deleted by main. It stays null when the host ends before initScene has run,
// and deleting null does nothing.
TouchLogger* s_logger = nullptr;

// Logs how a request the scene sent at start ended.
class HttpProbe : public engine::Ref {
public:
    void onReply(engine::HttpClient*, engine::HttpResponse* response) {
        engine::log("test-scene: http %s '%s'", response->isSucceed() ? "succeeded" : "failed",
                    response->getErrorBuffer());
    }
};

// With QG_TESTSCENE_HTTP_URL set, the scene asks that address at start (no read time-out).
void sendHttpProbe() {
    const char* url = std::getenv("QG_TESTSCENE_HTTP_URL");
    // An unset variable and an empty one both mean that no request is sent.
    if (!url || !*url)
        return;
    HttpProbe* probe = new HttpProbe();
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setUrl(url);
    request->setReadTimeout(0);
    request->setResponseCallback(probe, ENGINE_HTTP_RESPONSE(HttpProbe::onReply));
    probe->release();  // the request keeps it
    engine::HttpClient::getInstance()->send(request);
}

void initScene(int width, int height) {
    engine::GLThreadQueue::shared()->markGLThread();
    engine::FileUtils::getInstance()->addSearchPath("hd");  // the pack's font measures the text
    engine::GLView* view = engine::GLView::getInstance();
    view->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    view->setDesignResolutionSize(960, 640, engine::ResolutionPolicy::NO_BORDER);
    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(view);

    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(engine::Color4B{40, 90, 160, 255}));
    engine::LayerColor* box = engine::LayerColor::create(engine::Color4B{230, 200, 40, 255}, 200, 100);
    // Centres the 200 by 100 box in the 960 by 640 design area: (960 - 200) / 2 = 380 and (640 -
    // 100) / 2 = 270.
    box->setPosition(engine::Vec2{380, 270});
    scene->addChild(box);
    director->runWithScene(scene);

    s_logger = new TouchLogger();
    director->getTouchDispatcher()->addTargetedDelegate(s_logger, 0, true);

    // Installed before the first sendEvent below, so that an answer to one of those events already
    // finds its handler.
    engine::JavaBridge::shared()->setIncomingHandler(
        [](const std::string& name, const std::string& value, int type, int type2) {
            engine::log("test-scene: from java %s '%s' %d %d", name.c_str(), value.c_str(), type, type2);
        });
    // The value is one string with its parts packed in: commas separate the text, the font name
    // and the size here, while the payment event below uses "@".
    engine::JavaBridge::shared()->sendEvent("get_font_width_event", 0, "abc,Helvetica-Bold,12");
    engine::JavaBridge::shared()->sendEvent("get_android_id_event", 0, "");
    engine::JavaBridge::shared()->sendEvent("pay_for_event", 0, "1@6.00@gems@9_1_2@http://127.0.0.1/cb");
    engine::JavaBridge::shared()->sendEvent("opne_url_event", 0, "http://127.0.0.1/page?uid=9");
    engine::JavaBridge::shared()->sendEvent("game_event", 2, "http://127.0.0.1/new.apk");
    sendHttpProbe();
}

void fire(const std::string& name, const std::string& value, int type, int type2) {
    engine::JavaBridge::shared()->deliverFromJava(name, value, type, type2);
}

}  // namespace

int main(int argc, char** argv) {
    host::HostOptions options;
    int exitCode = 0;
    // On false the host is not started, and the exit code is the one readCommandLine has left in
    // exitCode.
    if (!host::readCommandLine(argc, argv, "host_testscene", options, exitCode))
        return exitCode;
    host::GameEntry entry;
    entry.init = initScene;
    entry.fireEvent = fire;
    entry.onPause = [] { engine::log("test-scene: paused"); };
    entry.onResume = [] { engine::log("test-scene: resumed"); };
    int status = host::runHost(options, entry, host::labelTextWidth);
    // The dispatcher was given the bare logger pointer, so the director is reset first and the
    // logger is deleted only afterwards.
    engine::Director::getInstance()->reset();
    delete s_logger;
    return status;
}
