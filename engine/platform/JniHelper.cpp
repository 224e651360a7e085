/*
 * Wraps JNI for native code: getEnv supplies the calling thread's environment, the lookups turn
 * names into classes, methods and fields, and the string functions convert between UTF-8 and
 * UTF-16. Classes cached early are shared by all threads through a map of global references under
 * a mutex. Java failures pass through clearException and come back as null or false. setJavaVM has
 * to run first, because without a VM getEnv returns null.
 */
#include "engine/platform/JniHelper.h"

#ifdef ENGINE_HAVE_JNI

#include <pthread.h>

#include <map>
#include <mutex>

#include "engine/base/Log.h"

namespace engine {

namespace {
JavaVM* s_vm = nullptr;
std::mutex s_classMutex;
// Built on first use, so it does not depend on the order of static initialisation. The map owns
// the global references in it; hold s_classMutex around every access.
std::map<std::string, jclass>& classCache() {
    static std::map<std::string, jclass> cache;
    return cache;
}

// Thread-local slot whose destructor, detachThread, runs at thread exit only where the value is
// not null. Threads that Java created never get a value from getEnv, so they are not detached
// here.
pthread_key_t s_detachKey;
pthread_once_t s_detachOnce = PTHREAD_ONCE_INIT;

void detachThread(void*) {
    if (s_vm)
        s_vm->DetachCurrentThread();
}

void makeDetachKey() {
    pthread_key_create(&s_detachKey, detachThread);
}

// Decodes one UTF-8 sequence at text[i]; bad or overlong sequences give U+FFFD and skip one byte.
uint32_t decodeUtf8(const std::string& text, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    int extra;
    uint32_t cp;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    // The last continuation byte, at i + extra, must lie inside the text: a three-byte sequence
    // starting at index 4 needs a size of at least 7.
    if (i + extra >= text.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Smallest code point allowed for each count of continuation bytes. C0 80 decodes to 0, below
    // 0x80, and is refused as overlong; surrogate values are refused too, as they are not
    // characters.
    static const uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += extra + 1;
    return cp;
}

// Picks the shortest form by range; U+00E9 becomes C3 A9, that is 0xC0 | 3 and 0x80 | 0x29.
void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Looks the field up in the object's own class. A missing field raises a Java exception, which is
// cleared and reported as null. The ID is no reference and stays usable after the class reference
// is deleted.
jfieldID fieldOf(JNIEnv* env, jobject object, const char* name, const char* signature) {
    if (!env || !object)
        return nullptr;
    jclass cls = env->GetObjectClass(object);
    jfieldID field = cls ? env->GetFieldID(cls, name, signature) : nullptr;
    if (cls)
        env->DeleteLocalRef(cls);
    if (JniHelper::clearException(env))
        return nullptr;
    return field;
}
}  // namespace

void JniHelper::setJavaVM(JavaVM* vm) {
    s_vm = vm;
}
JavaVM* JniHelper::getJavaVM() {
    return s_vm;
}

JNIEnv* JniHelper::getEnv() {
    if (!s_vm)
        return nullptr;
    JNIEnv* env = nullptr;
    jint state = s_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    if (state == JNI_OK)
        return env;
    // Only a detached thread can be helped by attaching; any other state is an error.
    if (state != JNI_EDETACHED) {
        logError("JniHelper: GetEnv failed (%d)", static_cast<int>(state));
        return nullptr;
    }
    // A daemon thread does not hold up the VM's shutdown.
    if (s_vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        logError("JniHelper: cannot attach the thread");
        return nullptr;
    }
    // Detach when this thread ends (a thread must not end attached).
    pthread_once(&s_detachOnce, makeDetachKey);
    // Any non-null value would do: it only makes the key's destructor run when this thread ends.
    pthread_setspecific(s_detachKey, env);
    return env;
}

bool JniHelper::clearException(JNIEnv* env) {
    if (!env || !env->ExceptionCheck())
        return false;
    // Describing has to come before clearing, which discards the exception.
    env->ExceptionDescribe();
    env->ExceptionClear();
    return true;
}

bool JniHelper::cacheClass(const char* className) {
    JNIEnv* env = getEnv();
    if (!env)
        return false;
    jclass local = env->FindClass(className);
    if (clearException(env) || !local) {
        logError("JniHelper: class %s not found", className);
        return false;
    }
    // A local reference is valid only on this thread and for a limited time, so the cache needs a
    // global one.
    jclass global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    if (!global)
        return false;
    std::lock_guard<std::mutex> lock(s_classMutex);
    auto& cache = classCache();
    auto found = cache.find(className);
    // Caching a name again replaces the entry, and the old global reference must be given up or it
    // would leak.
    if (found != cache.end())
        env->DeleteGlobalRef(found->second);
    cache[className] = global;
    return true;
}

// Even a cached class is handed out as a new local reference, so callers delete the result in the
// same way wherever it came from. Deleting it leaves the cache intact.
jclass JniHelper::findClass(JNIEnv* env, const char* className) {
    if (!env || !className)
        return nullptr;
    {
        std::lock_guard<std::mutex> lock(s_classMutex);
        auto found = classCache().find(className);
        if (found != classCache().end())
            return static_cast<jclass>(env->NewLocalRef(found->second));
    }
    jclass cls = env->FindClass(className);
    if (clearException(env))
        return nullptr;
    return cls;
}

static bool methodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                       const char* signature, bool isStatic) {
    // Reset first, so that after a failure the caller finds null members rather than those of an
    // earlier lookup.
    info = JniMethodInfo();
    JNIEnv* env = JniHelper::getEnv();
    if (!env)
        return false;
    jclass cls = JniHelper::findClass(env, className);
    if (!cls)
        return false;
    // Static and instance methods have separate lookups; asking the wrong one fails even if name
    // and signature match.
    jmethodID method = isStatic ? env->GetStaticMethodID(cls, methodName, signature)
                                : env->GetMethodID(cls, methodName, signature);
    if (JniHelper::clearException(env) || !method) {
        logError("JniHelper: method %s.%s%s not found", className, methodName, signature);
        env->DeleteLocalRef(cls);
        return false;
    }
    info.env = env;
    info.classID = cls;
    info.methodID = method;
    return true;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature) {
    return methodInfo(info, className, methodName, signature, true);
}

bool JniHelper::getMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                              const char* signature) {
    return methodInfo(info, className, methodName, signature, false);
}

jobject JniHelper::newObject(JNIEnv* env, const char* className) {
    jclass cls = findClass(env, className);
    if (!cls)
        return nullptr;
    jobject object = nullptr;
    // JNI names every constructor <init> with return type void; a class without a no-argument one
    // gives null.
    jmethodID constructor = env->GetMethodID(cls, "<init>", "()V");
    if (!clearException(env) && constructor) {
        object = env->NewObject(cls, constructor);
        if (clearException(env))
            object = nullptr;
    }
    env->DeleteLocalRef(cls);
    return object;
}

bool JniHelper::setStringField(JNIEnv* env, jobject object, const char* fieldName, const std::string& utf8) {
    // The signature must match the field's declared type exactly: a field declared as Object is
    // not found here.
    jfieldID field = fieldOf(env, object, fieldName, "Ljava/lang/String;");
    if (!field)
        return false;
    jstring text = newString(env, utf8);
    if (!text)
        return false;
    env->SetObjectField(object, field, text);
    env->DeleteLocalRef(text);
    return !clearException(env);
}

bool JniHelper::setIntField(JNIEnv* env, jobject object, const char* fieldName, int value) {
    jfieldID field = fieldOf(env, object, fieldName, "I");
    if (!field)
        return false;
    env->SetIntField(object, field, value);
    return !clearException(env);
}

bool JniHelper::getStringField(JNIEnv* env, jobject object, const char* fieldName, std::string& out) {
    out.clear();
    jfieldID field = fieldOf(env, object, fieldName, "Ljava/lang/String;");
    if (!field)
        return false;
    jstring text = static_cast<jstring>(env->GetObjectField(object, field));
    // A null field gives false, while an empty Java string gives true, with out empty in both
    // cases.
    if (clearException(env) || !text)
        return false;
    out = toStdString(env, text);
    env->DeleteLocalRef(text);
    return true;
}

bool JniHelper::getIntField(JNIEnv* env, jobject object, const char* fieldName, int& out) {
    out = 0;
    jfieldID field = fieldOf(env, object, fieldName, "I");
    if (!field)
        return false;
    out = env->GetIntField(object, field);
    return !clearException(env);
}

// Builds UTF-16 itself because NewStringUTF expects Java's modified UTF-8, which encodes
// characters above U+FFFF differently.
jstring JniHelper::newString(JNIEnv* env, const std::string& utf8) {
    if (!env)
        return nullptr;
    std::u16string units;
    // Enough for any input, as no UTF-8 sequence yields more units than it has bytes.
    units.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        uint32_t cp = decodeUtf8(utf8, i);
        if (cp >= 0x10000) {
            // Splits into a surrogate pair: U+1F600 leaves 0xF600, whose upper bits 0x3D give D83D
            // and lower ten bits 0x200 give DE00.
            cp -= 0x10000;
            units += static_cast<char16_t>(0xD800 + (cp >> 10));
            units += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            units += static_cast<char16_t>(cp);
        }
    }
    jstring text =
        env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    if (clearException(env))
        return nullptr;
    return text;
}

std::string JniHelper::toStdString(JNIEnv* env, jstring text) {
    std::string out;
    if (!env || !text)
        return out;
    // Counted in UTF-16 units, not characters; the array is not zero-terminated, so this is the
    // only bound.
    jsize length = env->GetStringLength(text);
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (!chars) {
        clearException(env);
        return out;
    }
    for (jsize i = 0; i < length; ++i) {
        uint32_t unit = chars[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < length && chars[i + 1] >= 0xDC00 &&
            chars[i + 1] <= 0xDFFF) {
            // Joins the pair again: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra
            // step of i skips the second half.
            appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (chars[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            appendUtf8(out, 0xFFFD);  // a lone surrogate
        } else {
            appendUtf8(out, unit);
        }
    }
    // Every successful GetStringChars needs this release, or the characters stay pinned or the
    // copy leaks.
    env->ReleaseStringChars(text, chars);
    return out;
}

}  // namespace engine

#endif  // ENGINE_HAVE_JNI
