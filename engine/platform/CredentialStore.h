#pragma once

#include <string>

namespace engine {

// Protected storage of small secrets (a password) under an entry name. On Linux: the Secret
// Service through libsecret. Where no Secret Service answers nothing is stored and every call
// reports false, so callers simply do not remember the secret. Secrets are never logged.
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

    // Seconds a single call to the service may take before it is given up (default 5).
    void setTimeout(int seconds) { timeoutSeconds_ = seconds; }

private:
    CredentialStore() = default;
    int timeoutSeconds_ = 5;
};

}  // namespace engine
