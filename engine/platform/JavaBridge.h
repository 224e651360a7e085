#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#ifdef ENGINE_HAVE_JNI
#include <jni.h>
#endif

namespace engine {

#ifdef ENGINE_HAVE_JNI
typedef JavaVM* JavaVMHandle;
#else
typedef void* JavaVMHandle;  // no JNI in this build: a VM handed in is ignored
#endif

// The named-event bridge to the Java side of the app. Out: one synchronous call per event, through
// JNI when the library was loaded by a Java VM, otherwise through the handler the host installs.
// In: events the Java side fires, delivered to the incoming handler on the GL thread.
class JavaBridge {
public:
    typedef std::function<void(const std::string& name, int type, const std::string& value)> HostHandler;
    typedef std::function<void(const std::string& name, const std::string& value, int type, int type2)>
        IncomingHandler;

    static JavaBridge* shared();

    // From JNI_OnLoad. Also caches the bridge's Java classes while the app's class loader is at hand.
    void setJavaVM(JavaVMHandle vm);
    bool hasJavaVM() const;

    // Calls com/qrtv/game/event/EventManager.fireEventWithObject(name, new KPEventObject{value, type})
    // and returns when the Java side has handled it; without a VM calls the host handler.
    // Without either the event is dropped (logged).
    void sendEvent(const std::string& name, int type, const std::string& value);
    void setHostHandler(HostHandler handler);

    void setIncomingHandler(IncomingHandler handler);
    // Any thread. On the GL thread the incoming handler runs at once (the answer to a request that
    // is still on the stack); from another thread the event is queued to the GL thread and
    // delivered in arrival order.
    void deliverFromJava(const std::string& name, const std::string& value, int type, int type2);

private:
    JavaBridge() = default;
    void callIncoming(const std::string& name, const std::string& value, int type, int type2);
    bool sendThroughJni(const std::string& name, int type, const std::string& value);

    mutable std::mutex mutex_;
    HostHandler hostHandler_;
    IncomingHandler incomingHandler_;
};

}  // namespace engine
