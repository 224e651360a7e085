/*
 * Keeps named secrets in the desktop's Secret Service through libsecret. Each public operation
 * wraps one blocking libsecret call in a lambda and hands it to callService, which finds the
 * session bus and runs the call under a deadline. The call stays on the caller's thread while a
 * watchdog thread waits to cancel it. A bus that once timed out is remembered in stalledBus_, so
 * that later calls to the same address fail at once instead of waiting again.
 */
#include "engine/platform/CredentialStore.h"

#include <libsecret/secret.h>
#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/base/Log.h"

namespace engine {

namespace {
// Items are told apart by one string attribute, "entry"; the null name after it ends the attribute
// list. The schema is static, so the pointer stays valid between calls.
const SecretSchema* schema() {
    static const SecretSchema kSchema = {
        "org.quizgame.Credential",
        SECRET_SCHEMA_NONE,
        {{"entry", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr};
    return &kSchema;
}

// The session bus to talk to, "" when there is none. Only a bus that is already there counts: with
// no address GLib would try to launch one (dbus-launch through X11), which must not happen from a
// game.
std::string sessionBusAddress() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address)
        return address;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime)
        return "";
    struct stat info;
    // Without an explicit address, the usual socket in the runtime directory is tried:
    // /run/user/1000 gives unix:path=/run/user/1000/bus, but only if a socket is really there.
    std::string socketPath = std::string(runtime) + "/bus";
    if (stat(socketPath.c_str(), &info) != 0 || !S_ISSOCK(info.st_mode))
        return "";
    return "unix:path=" + socketPath;
}

// Runs one blocking libsecret call; a service that does not answer in time is cancelled.
bool withDeadline(int seconds, const std::function<bool(GCancellable*)>& call, bool& timedOut) {
    GCancellable* cancellable = g_cancellable_new();
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    timedOut = false;
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> lock(mutex);
        // The predicate covers spurious wake-ups and a call that finished before this thread began
        // to wait; in both cases finished decides, not the wake-up.
        if (!done.wait_for(lock, std::chrono::seconds(seconds), [&] { return finished; })) {
            timedOut = true;
            g_cancellable_cancel(cancellable);
        }
    });
    bool ok = call(cancellable);
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Set under the mutex, so the change cannot slip in between the watchdog's test and its
        // wait, which would make it sleep until the deadline.
        finished = true;
    }
    done.notify_all();
    // Must come before the unref and the return: the watchdog uses the cancellable and this
    // function's locals by reference, and the caller reads timedOut next.
    watchdog.join();
    g_object_unref(cancellable);
    return ok;
}

// Returns true when there was no error. Otherwise it logs and frees the error, so the caller must
// not use it afterwards.
bool reportError(const char* what, const std::string& entry, GError* error) {
    if (!error)
        return true;
    logWarning("CredentialStore: %s of %s failed: %s", what, entry.c_str(), error->message);
    g_error_free(error);
    return false;
}
}  // namespace

CredentialStore* CredentialStore::shared() {
    static CredentialStore store;
    return &store;
}

bool CredentialStore::callService(const std::function<bool(GCancellable*)>& call) {
    std::string bus = sessionBusAddress();
    if (bus.empty() || bus == stalledBus_)
        return false;
    bool timedOut = false;
    bool ok = withDeadline(timeoutSeconds_, call, timedOut);
    // Tested apart from ok: a call that succeeds just as the deadline passes still returns its
    // result, yet its bus is marked as stalled.
    if (timedOut) {
        stalledBus_ = bus;
        logWarning("CredentialStore: the Secret Service did not answer within %d s; secrets are not kept",
                   timeoutSeconds_);
    }
    return ok;
}

// The absence of an error decides, not the secret found. The error is freed without a log line,
// since a missing service is a normal answer here.
bool CredentialStore::isAvailable() {
    return callService([](GCancellable* cancellable) {
        GError* error = nullptr;
        // A lookup of an entry nobody writes: answered (with nothing) only by a live service.
        gchar* secret =
            secret_password_lookup_sync(schema(), cancellable, &error, "entry", "\x01probe", nullptr);
        if (secret)
            secret_password_free(secret);
        if (error) {
            g_error_free(error);
            return false;
        }
        return true;
    });
}

bool CredentialStore::store(const std::string& entry, const std::string& secret) {
    return callService([&](GCancellable* cancellable) {
        GError* error = nullptr;
        std::string label = "quizgame " + entry;
        gboolean ok =
            secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(),
                                       cancellable, &error, "entry", entry.c_str(), nullptr);
        // reportError goes first so that it runs, and frees the error, even when ok is false.
        return reportError("store", entry, error) && ok;
    });
}

bool CredentialStore::read(const std::string& entry, std::string& out) {
    // Cleared before the service is asked, so out is empty after any failure. An entry that does
    // not exist also returns false, but without a warning.
    out.clear();
    return callService([&](GCancellable* cancellable) {
        GError* error = nullptr;
        gchar* secret =
            secret_password_lookup_sync(schema(), cancellable, &error, "entry", entry.c_str(), nullptr);
        if (!reportError("read", entry, error)) {
            if (secret)
                secret_password_free(secret);
            return false;
        }
        if (!secret)
            return false;
        out = secret;
        secret_password_free(secret);  // wipes the service's copy
        return true;
    });
}

bool CredentialStore::remove(const std::string& entry) {
    return callService([&](GCancellable* cancellable) {
        GError* error = nullptr;
        // The returned flag is ignored because it is false when nothing matched; removing an entry
        // that does not exist counts as success, and only an error fails.
        secret_password_clear_sync(schema(), cancellable, &error, "entry", entry.c_str(), nullptr);
        return reportError("remove", entry, error);
    });
}

}  // namespace engine
