// The JNI start glue and the native event entry: thin wrappers over NativeEntry.h.
#ifdef ENGINE_HAVE_JNI

#include <jni.h>

#include <string>

#include "app/NativeEntry.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/JniHelper.h"

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    engine::JavaBridge::shared()->setJavaVM(vm);
    return JNI_VERSION_1_4;
}

// The GL renderer's surface was created with this size.
JNIEXPORT void JNICALL Java_com_qrtv_game_GameRenderer_nativeInit(JNIEnv* /*env*/, jobject /*thiz*/,
                                                                  jint width, jint height) {
    gameNativeInit(width, height);
}

JNIEXPORT void JNICALL Java_com_qrtv_game_GameRenderer_nativeOnPause(JNIEnv*, jobject) {
    gameNativeOnPause();
}

JNIEXPORT void JNICALL Java_com_qrtv_game_GameRenderer_nativeOnResume(JNIEnv*, jobject) {
    gameNativeOnResume();
}

JNIEXPORT void JNICALL Java_com_qrtv_game_event_EventManager_fireEventToQrtvGameLib(JNIEnv* env,
                                                                                    jclass /*receiver*/,
                                                                                    jstring name,
                                                                                    jobject payload) {
    std::string eventName = name ? engine::JniHelper::toStdString(env, name) : std::string();
    std::string value;
    int type = 0;
    int type2 = 0;
    if (payload) {
        // A KPEventObject2; missing fields, or a null value, give "" and 0.
        engine::JniHelper::getStringField(env, payload, "value", value);
        engine::JniHelper::getIntField(env, payload, "type", type);
        engine::JniHelper::getIntField(env, payload, "type2", type2);
    }
    gameNativeFireEvent(eventName, value, type, type2);
}

}  // extern "C"

#endif  // ENGINE_HAVE_JNI
