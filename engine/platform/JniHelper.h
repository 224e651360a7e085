#pragma once

#ifdef ENGINE_HAVE_JNI

#include <jni.h>

#include <string>

namespace engine {

struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;  // a local reference: delete it when done
    jmethodID methodID = nullptr;
};

// Small JNI helpers. Every lookup checks for and clears a pending Java exception (logging it),
// so callers never go on with an exception pending; local references made here for the
// caller's use are documented, everything else is deleted before returning.
class JniHelper {
public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();

    // The current thread's environment; a native thread is attached (as a daemon) and detached
    // again when it ends. Null without a VM or when attaching fails.
    static JNIEnv* getEnv();

    // Keeps a global reference to a class found now, while the loading thread's class loader can
    // see it; later findClass calls from any thread use it.
    static bool cacheClass(const char* className);
    // A new local reference to the class (cached or looked up), or null.
    static jclass findClass(JNIEnv* env, const char* className);

    static bool getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature);
    static bool getMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                              const char* signature);

    // A new object made with the class's no-argument constructor (a local reference), or null.
    static jobject newObject(JNIEnv* env, const char* className);

    static bool setStringField(JNIEnv* env, jobject object, const char* fieldName, const std::string& utf8);
    static bool setIntField(JNIEnv* env, jobject object, const char* fieldName, int value);
    // A missing field or a null string gives "" / 0 and false.
    static bool getStringField(JNIEnv* env, jobject object, const char* fieldName, std::string& out);
    static bool getIntField(JNIEnv* env, jobject object, const char* fieldName, int& out);

    // UTF-8 <-> Java strings through UTF-16, so characters outside the BMP survive; invalid UTF-8
    // bytes become U+FFFD. newString returns a local reference (null on failure).
    static jstring newString(JNIEnv* env, const std::string& utf8);
    static std::string toStdString(JNIEnv* env, jstring text);

    // True (and the exception described and cleared) when a Java exception was pending.
    static bool clearException(JNIEnv* env);
};

}  // namespace engine

#endif  // ENGINE_HAVE_JNI
