/*
 * Passes named events between native code and Java. Outgoing events choose their route on each
 * call, by whether a VM is set at that moment; incoming ones end in callIncoming, which looks up
 * the handler only at delivery. The mutex guards the two handlers and nothing else, and it is
 * never held while one of them runs.
 */
#include "engine/platform/JavaBridge.h"

#include "engine/base/Log.h"
#include "engine/platform/JniHelper.h"
#include "engine/scheduler/GLThreadQueue.h"

namespace engine {

namespace {
const char* const kEventManagerClass = "com/qrtv/game/event/EventManager";
const char* const kEventObjectClass = "com/qrtv/game/event/KPEventObject";
const char* const kEventObject2Class = "com/qrtv/game/event/KPEventObject2";
}  // namespace

// The one instance lives until the program exits, which lets deliverFromJava capture this in
// queued calls.
JavaBridge* JavaBridge::shared() {
    static JavaBridge bridge;
    return &bridge;
}

void JavaBridge::setJavaVM(JavaVMHandle vm) {
#ifdef ENGINE_HAVE_JNI
    // The VM must be stored first: cacheClass gets its environment through it.
    JniHelper::setJavaVM(vm);
    if (vm) {
        // JNI_OnLoad runs with the app's class loader; threads attached later would only see the
        // system one, so the bridge's classes are kept now.
        JniHelper::cacheClass(kEventManagerClass);
        JniHelper::cacheClass(kEventObjectClass);
        JniHelper::cacheClass(kEventObject2Class);
    }
#else
    (void)kEventManagerClass;
    (void)kEventObjectClass;
    (void)kEventObject2Class;
    if (vm)
        logWarning("JavaBridge: built without JNI, the Java VM is ignored");
#endif
}

bool JavaBridge::hasJavaVM() const {
#ifdef ENGINE_HAVE_JNI
    return JniHelper::getJavaVM() != nullptr;
#else
    return false;
#endif
}

void JavaBridge::setHostHandler(HostHandler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    hostHandler_ = std::move(handler);
}

void JavaBridge::setIncomingHandler(IncomingHandler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    incomingHandler_ = std::move(handler);
}

void JavaBridge::sendEvent(const std::string& name, int type, const std::string& value) {
    if (hasJavaVM()) {
        sendThroughJni(name, type, value);
        return;
    }
    HostHandler handler;
    {
        // Copied under the lock but called outside it: a handler that sends another event or
        // installs a new handler would otherwise deadlock on this non-recursive mutex.
        std::lock_guard<std::mutex> lock(mutex_);
        handler = hostHandler_;
    }
    if (handler) {
        handler(name, type, value);
    } else {
        logWarning("JavaBridge: no Java side for event %s", name.c_str());
    }
}

bool JavaBridge::sendThroughJni(const std::string& name, int type, const std::string& value) {
#ifdef ENGINE_HAVE_JNI
    // On success this holds a local class reference that must be deleted below; on failure there
    // is nothing to delete.
    JniMethodInfo method;
    if (!JniHelper::getStaticMethodInfo(method, kEventManagerClass, "fireEventWithObject",
                                        "(Ljava/lang/String;Lcom/qrtv/game/event/KPEventObject;)V")) {
        logError("JavaBridge: fireEventWithObject not found, event %s dropped", name.c_str());
        return false;
    }
    JNIEnv* env = method.env;
    jobject payload = JniHelper::newObject(env, kEventObjectClass);
    jstring jname = JniHelper::newString(env, name);
    bool sent = false;
    if (payload && jname) {
        JniHelper::setStringField(env, payload, "value", value);
        JniHelper::setIntField(env, payload, "type", type);
        env->CallStaticVoidMethod(method.classID, method.methodID, jname, payload);
        // An exception thrown by the Java receiver surfaces here; it is cleared, and the event
        // counts as not sent.
        sent = !JniHelper::clearException(env);
    } else {
        logError("JavaBridge: cannot build event %s", name.c_str());
    }
    // Local references are deleted by hand because a native thread does not return to Java after
    // the call, so they would pile up until it detaches.
    if (jname)
        env->DeleteLocalRef(jname);
    if (payload)
        env->DeleteLocalRef(payload);
    env->DeleteLocalRef(method.classID);
    return sent;
#else
    (void)name;
    (void)type;
    (void)value;
    return false;
#endif
}

void JavaBridge::callIncoming(const std::string& name, const std::string& value, int type, int type2) {
    IncomingHandler handler;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        handler = incomingHandler_;
    }
    if (handler) {
        handler(name, value, type, type2);
    } else {
        logWarning("JavaBridge: no receiver for event %s", name.c_str());
    }
}

void JavaBridge::deliverFromJava(const std::string& name, const std::string& value, int type, int type2) {
    GLThreadQueue* queue = GLThreadQueue::shared();
    if (queue->isGLThread()) {
        callIncoming(name, value, type, type2);
        return;
    }
    // The strings are captured by value, since the caller's may be gone when the queue gets to the
    // event.
    queue->post([this, name, value, type, type2] { callIncoming(name, value, type, type2); });
}

}  // namespace engine
