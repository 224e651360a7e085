// Test-only hooks for the JVM harness. Linked against the game library, so they act on the very
// singletons that the JNI entry points use.
#include <jni.h>

#include <string>

#include "app/EventManager.h"
#include "app/FontTool.h"
#include "app/KPEventObj.h"
#include "engine/platform/JniHelper.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/GLThreadQueue.h"

namespace {

// Every probe appends to one journal, so the order across event names is kept.
std::string& journal() {
    static std::string lines;
    return lines;
}

class Probe : public engine::Ref {
public:
    void onEvent(engine::Ref* object) {
        auto* payload = static_cast<KPEventObj*>(object);
        std::string line = currentName + "|" + payload->value + "|" + std::to_string(payload->type) + "|" +
                           std::to_string(payload->type2) + "|" +
                           (engine::GLThreadQueue::shared()->isGLThread() ? "gl" : "other");
        journal() += line + "\n";
    }
    // One probe per event name, so the line knows which event it heard.
    std::string currentName;
};

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_qrtv_game_test_NativeHooks_stepFrames(JNIEnv*, jclass, jint count) {
    for (jint i = 0; i < count; ++i) engine::Director::getInstance()->mainLoop(1.f / 60.f);
}

JNIEXPORT jfloat JNICALL Java_com_qrtv_game_test_NativeHooks_measureText(JNIEnv* env, jclass, jstring text,
                                                                         jstring font, jint size) {
    return FontTool::shareFontTool()
        ->getFontSize(engine::JniHelper::toStdString(env, text), engine::JniHelper::toStdString(env, font),
                      size)
        .width;
}

JNIEXPORT void JNICALL Java_com_qrtv_game_test_NativeHooks_listen(JNIEnv* env, jclass, jstring name) {
    auto* probe = new Probe();
    probe->currentName = engine::JniHelper::toStdString(env, name);
    // Kept for the whole run: the bus does not own its targets.
    EventManager::shareEventManager()->registerEvent(probe->currentName, probe,
                                                     ENGINE_CALLFUNC_O(Probe::onEvent));
}

JNIEXPORT jstring JNICALL Java_com_qrtv_game_test_NativeHooks_takeHeard(JNIEnv* env, jclass) {
    std::string lines;
    lines.swap(journal());
    return engine::JniHelper::newString(env, lines);
}

JNIEXPORT jboolean JNICALL Java_com_qrtv_game_test_NativeHooks_isGLThread(JNIEnv*, jclass) {
    return engine::GLThreadQueue::shared()->isGLThread() ? JNI_TRUE : JNI_FALSE;
}

}  // extern "C"
