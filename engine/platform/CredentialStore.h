#pragma once

#include <functional>
#include <string>

struct _GCancellable;

namespace engine {

// Protected storage of small secrets (a password) under an entry name. On Linux: the Secret
// Service through libsecret. Where no Secret Service answers nothing is stored and every call
// reports false, so callers simply do not remember the secret. Secrets are never logged.
// GL thread (or any one thread at a time).
class CredentialStore {
public:
    static CredentialStore* shared();

    bool isAvailable();
    // Replaces any earlier secret under the entry.
    bool store(const std::string& entry, const std::string& secret);
    // False (and out emptied) when there is no such entry or no store.
    bool read(const std::string& entry, std::string& out);
    // True when the entry is gone afterwards (also when there was none), false without a store.
    bool remove(const std::string& entry);

    // Seconds a single call to the service may take before it is given up (default 3). A bus
    // whose service once let a call run out of time is not asked again in this run, so a hung
    // service costs the caller (the GL thread) one wait, not one per call.
    void setTimeout(int seconds) { timeoutSeconds_ = seconds; }

private:
    CredentialStore() = default;
    bool callService(const std::function<bool(_GCancellable*)>& call);

    int timeoutSeconds_ = 3;
    std::string stalledBus_;
};

}  // namespace engine
