// The phone's credential store. The Android Keystore is reached through the Java side, which has no
// event for it yet, so the phone keeps no secret: every call reports false and the player types the
// password again, as on a Linux machine without a Secret Service.
#include "engine/platform/CredentialStore.h"

#include "engine/base/Log.h"

namespace engine {

CredentialStore* CredentialStore::shared() {
    static CredentialStore store;
    return &store;
}

bool CredentialStore::isAvailable() {
    static bool told = false;
    if (!told) {
        told = true;
        logWarning("CredentialStore: no credential store on this device; secrets are not kept");
    }
    return false;
}

bool CredentialStore::store(const std::string& /*entry*/, const std::string& /*secret*/) {
    return isAvailable();
}

bool CredentialStore::read(const std::string& /*entry*/, std::string& out) {
    out.clear();
    return isAvailable();
}

bool CredentialStore::remove(const std::string& /*entry*/) {
    return isAvailable();
}

bool CredentialStore::callService(const std::function<bool(_GCancellable*)>& /*call*/) {
    return false;
}

}  // namespace engine
