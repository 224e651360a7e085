// JniHelper inside a real JVM started with -Xcheck:jni: every misuse (a pending exception carried
// on, a leaked local reference beyond capacity) shows as a JVM warning, which fails the test.
#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <thread>

#include "engine/platform/JavaBridge.h"
#include "engine/platform/JniHelper.h"

using engine::JniHelper;

namespace {

// Starts the VM once and hands the same one to every test, because JNI does not support creating a
// second VM in a process. After a failure the static stays null, so the next call tries again and
// SetUp's assertion fails the test.
JavaVM* startVm() {
    static JavaVM* vm = nullptr;
    if (vm)
        return vm;
    // The option holds a bare pointer into this string, which therefore has to live until
    // JNI_CreateJavaVM returns.
    std::string classPath = std::string("-Djava.class.path=") + QG_JNI_TEST_JAR;
    JavaVMOption options[2];
    options[0].optionString = const_cast<char*>(classPath.c_str());
    options[1].optionString = const_cast<char*>("-Xcheck:jni");
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = 2;
    args.options = options;
    // An option the VM does not know then makes the start fail, so -Xcheck:jni cannot be ignored
    // unnoticed.
    args.ignoreUnrecognized = JNI_FALSE;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK)
        vm = nullptr;
    return vm;
}

class JniHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        JavaVM* vm = startVm();
        ASSERT_TRUE(vm);
        JniHelper::setJavaVM(vm);
        env_ = JniHelper::getEnv();
        ASSERT_TRUE(env_);
        // The test thread never returns to Java, which is what normally frees local references.
        // The frame collects those a test leaves behind, even after a failed assertion, and
        // TearDown frees them together.
        ASSERT_EQ(env_->PushLocalFrame(64), 0);
    }
    void TearDown() override {
        if (env_)
            env_->PopLocalFrame(nullptr);
    }
    JNIEnv* env_ = nullptr;
};

}  // namespace

// JNI's own UTF-8 calls use a modified form that writes NUL and characters beyond the BMP
// differently, so plain UTF-8 has to be converted in both directions. Each case goes through
// newString and back through toStdString.
TEST_F(JniHelperTest, TextCrossesIntactIncludingCharactersOutsideTheBmp) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"", ""},
        {"abc", "abc"},
        {"\xE4\xBD\xA0\xE5\xA5\xBD", "\xE4\xBD\xA0\xE5\xA5\xBD"},  // 你好
        {"\xF0\x9F\x98\x80 ok", "\xF0\x9F\x98\x80 ok"},            // an emoji: a surrogate pair in Java
        {std::string("a\0b", 3), std::string("a\0b", 3)},
        {"bad \xFF end", "bad \xEF\xBF\xBD end"},          // invalid byte -> U+FFFD
        {"cut \xE4\xBD", "cut \xEF\xBF\xBD\xEF\xBF\xBD"},  // truncated sequence
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},          // overlong "/"
    };
    // In these cases every bad byte becomes its own U+FFFD: the cut E4 BD gives two, the overlong
    // C0 AF two, the lone FF one.
    for (const auto& c : cases) {
        jstring text = JniHelper::newString(env_, c.in);
        ASSERT_TRUE(text);
        EXPECT_EQ(JniHelper::toStdString(env_, text), c.out);
        env_->DeleteLocalRef(text);
    }
    EXPECT_EQ(JniHelper::toStdString(env_, nullptr), "");
}

TEST_F(JniHelperTest, ObjectsAndFields) {
    jobject holder = JniHelper::newObject(env_, "org/quizgame/test/Holder");
    ASSERT_TRUE(holder);
    std::string value;
    int type = -1;
    // A null field counts as a failed read and leaves an empty string behind.
    EXPECT_FALSE(JniHelper::getStringField(env_, holder, "value", value)) << "a null string field";
    EXPECT_EQ(value, "");
    EXPECT_TRUE(JniHelper::setStringField(env_, holder, "value", "v\xC3\xA4"));
    EXPECT_TRUE(JniHelper::setIntField(env_, holder, "type", 7));
    EXPECT_TRUE(JniHelper::getStringField(env_, holder, "value", value));
    EXPECT_TRUE(JniHelper::getIntField(env_, holder, "type", type));
    EXPECT_EQ(value, "v\xC3\xA4");
    EXPECT_EQ(type, 7);

    // Missing fields and classes: false, and no exception left pending.
    EXPECT_FALSE(JniHelper::setIntField(env_, holder, "nope", 1));
    EXPECT_FALSE(JniHelper::getIntField(env_, holder, "value", type)) << "wrong field type";
    // The variable held 7 from the read above, so 0 shows that a failed read resets its output.
    EXPECT_EQ(type, 0);
    EXPECT_FALSE(JniHelper::newObject(env_, "org/quizgame/test/Missing"));
    EXPECT_FALSE(JniHelper::newObject(env_, "java/lang/Number")) << "an abstract class cannot be made";
    EXPECT_FALSE(JniHelper::newObject(env_, "java/lang/Integer")) << "no no-argument constructor";
    // One check covers all the failed look-ups above, since a pending exception stays until it is
    // cleared.
    EXPECT_FALSE(env_->ExceptionCheck());
    env_->DeleteLocalRef(holder);
}

TEST_F(JniHelperTest, StaticMethodsAreFoundCalledAndTheirExceptionsCleared) {
    engine::JniMethodInfo info;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, "org/quizgame/test/Holder", "touch",
                                               "(Ljava/lang/String;Lorg/quizgame/test/Holder;)V"));
    jstring text = JniHelper::newString(env_, "x");
    jobject holder = JniHelper::newObject(env_, "org/quizgame/test/Holder");
    // The first call runs without an exception, so clearException must report false; the second
    // passes a null holder, which makes the Java method throw.
    info.env->CallStaticVoidMethod(info.classID, info.methodID, text, holder);
    EXPECT_FALSE(JniHelper::clearException(env_));
    info.env->CallStaticVoidMethod(info.classID, info.methodID, text, nullptr);
    EXPECT_TRUE(JniHelper::clearException(env_)) << "the Java exception is reported and cleared";
    env_->DeleteLocalRef(info.classID);
    env_->DeleteLocalRef(text);
    env_->DeleteLocalRef(holder);

    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, "org/quizgame/test/Holder", "touch", "()V"));
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, "org/quizgame/test/Nothing", "touch", "()V"));
    // The class reference was deleted above, so a failed look-up has to overwrite the stale value
    // with null.
    EXPECT_EQ(info.classID, nullptr);
    EXPECT_FALSE(env_->ExceptionCheck());
}

TEST_F(JniHelperTest, NativeThreadsAreAttachedAndClassesCachedForThem) {
    // The class is cached here, on the thread that handed the VM over, before the worker asks for
    // it.
    ASSERT_TRUE(JniHelper::cacheClass("org/quizgame/test/Holder"));
    bool attached = false, found = false, same = false;
    std::thread worker([&] {
        JNIEnv* env = JniHelper::getEnv();
        attached = env != nullptr;
        if (!env)
            return;
        // A second call on an attached thread must give the same environment again.
        same = JniHelper::getEnv() == env;
        jclass cls = JniHelper::findClass(env, "org/quizgame/test/Holder");
        found = cls != nullptr;
        if (cls)
            env->DeleteLocalRef(cls);
    });  // detached again as the thread ends
    worker.join();
    EXPECT_TRUE(attached);
    EXPECT_TRUE(same);
    EXPECT_TRUE(found);
}

namespace {
// EventManager's static record of the last event it was handed.
struct LastJavaEvent {
    int calls = 0;
    std::string name, value, thread;
    int type = 0;
};

// Reads EventManager's static fields into a plain struct. If the class is not found, the result
// keeps its defaults, so the call count reads 0.
LastJavaEvent lastJavaEvent(JNIEnv* env) {
    LastJavaEvent last;
    jclass cls = JniHelper::findClass(env, "com/qrtv/game/event/EventManager");
    if (!cls)
        return last;
    last.calls = env->GetStaticIntField(cls, env->GetStaticFieldID(cls, "calls", "I"));
    last.type = env->GetStaticIntField(cls, env->GetStaticFieldID(cls, "lastType", "I"));
    // Each pair links a Java field name to the struct member it fills, so one loop body reads all
    // three strings.
    for (auto field : {std::make_pair("lastName", &last.name), std::make_pair("lastValue", &last.value),
                       std::make_pair("lastThread", &last.thread)}) {
        auto text = static_cast<jstring>(
            env->GetStaticObjectField(cls, env->GetStaticFieldID(cls, field.first, "Ljava/lang/String;")));
        *field.second = JniHelper::toStdString(env, text);
        // A field that was never set is null; it converts to an empty string and leaves no
        // reference to delete.
        if (text)
            env->DeleteLocalRef(text);
    }
    env->DeleteLocalRef(cls);
    return last;
}
}  // namespace

// The bridge's way out through a real JVM: the event and its payload arrive whole, from the thread
// that handed the VM over and from a native thread attached later (which sees the classes only
// through the cache made at the hand-over). Many sends leave no local references behind.
TEST_F(JniHelperTest, TheBridgeSendsEventsThroughTheJavaEventManager) {
    engine::JavaBridge* bridge = engine::JavaBridge::shared();
    bridge->setJavaVM(JniHelper::getJavaVM());
    ASSERT_TRUE(bridge->hasJavaVM());
    bool hostCalled = false;
    bridge->setHostHandler([&](const std::string&, int, const std::string&) { hostCalled = true; });

    const std::string value = "960,640,1 \xE4\xBD\xA0\xE5\xA5\xBD";  // with Chinese text
    bridge->sendEvent("game_event", 1, value);
    LastJavaEvent last = lastJavaEvent(env_);
    // The Java counter is static and never reset here, so this holds only while no earlier test in
    // the process sends an event through the manager.
    EXPECT_EQ(last.calls, 1);
    EXPECT_EQ(last.name, "game_event");
    EXPECT_EQ(last.value, value);
    EXPECT_EQ(last.type, 1);
    EXPECT_FALSE(hostCalled) << "with a VM the host handler is not used";

    std::thread gl([&] {
        JNIEnv* env = JniHelper::getEnv();
        ASSERT_TRUE(env);
        // Local references made by the sends would pile up on this never-returning thread.
        ASSERT_EQ(env->PushLocalFrame(16), 0);
        jobject marker = env->NewStringUTF("marker");
        for (int i = 0; i < 2000; ++i) bridge->sendEvent("opne_url_event", i, "http://127.0.0.1/");
        EXPECT_EQ(env->EnsureLocalCapacity(4), 0);
        env->DeleteLocalRef(marker);
        env->PopLocalFrame(nullptr);
    });
    gl.join();
    last = lastJavaEvent(env_);
    // One send from the test thread plus 2000 from the worker; the last of those carried i = 1999.
    EXPECT_EQ(last.calls, 2001);
    EXPECT_EQ(last.name, "opne_url_event");
    EXPECT_EQ(last.type, 1999);
    EXPECT_FALSE(env_->ExceptionCheck());
    // The handler refers to the local hostCalled, so it must not outlive this test.
    bridge->setHostHandler(nullptr);
}
