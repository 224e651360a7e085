#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/platform/CredentialStore.h"

using engine::CredentialStore;

namespace {

bool expectService() {
    const char* flag = std::getenv("QG_EXPECT_SECRET_SERVICE");
    return flag && std::string(flag) == "1";
}

// Clears the bus variables for the life of a test, restoring them afterwards.
class NoBus {
public:
    NoBus() : address_(save("DBUS_SESSION_BUS_ADDRESS")), runtime_(save("XDG_RUNTIME_DIR")) {
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        unsetenv("XDG_RUNTIME_DIR");
    }
    ~NoBus() {
        restore("DBUS_SESSION_BUS_ADDRESS", address_);
        restore("XDG_RUNTIME_DIR", runtime_);
    }

private:
    static std::pair<bool, std::string> save(const char* name) {
        const char* value = std::getenv(name);
        return {value != nullptr, value ? value : ""};
    }
    static void restore(const char* name, const std::pair<bool, std::string>& saved) {
        if (saved.first)
            setenv(name, saved.second.c_str(), 1);
    }
    std::pair<bool, std::string> address_, runtime_;
};

}  // namespace

TEST(CredentialStoreTest, WithoutASessionBusNothingIsStored) {
    NoBus noBus;
    CredentialStore* store = CredentialStore::shared();
    EXPECT_FALSE(store->isAvailable());
    EXPECT_FALSE(store->store("pwd", "secret"));
    std::string out = "left over";
    EXPECT_FALSE(store->read("pwd", out));
    EXPECT_EQ(out, "");
    EXPECT_FALSE(store->remove("pwd"));
}

TEST(CredentialStoreTest, ABusThatDoesNotAnswerIsNotAStore) {
    NoBus noBus;
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/quizgame-bus", 1);
    CredentialStore* store = CredentialStore::shared();
    EXPECT_FALSE(store->isAvailable());
    EXPECT_FALSE(store->store("pwd", "secret"));
    std::string out;
    EXPECT_FALSE(store->read("pwd", out));
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

// Runs for real only inside a private bus with an unlocked keyring (see with_keyring.sh).
TEST(CredentialStoreTest, RoundTripsThroughTheSecretService) {
    CredentialStore* store = CredentialStore::shared();
    if (!expectService())
        GTEST_SKIP() << "no private Secret Service for this run";
    ASSERT_TRUE(store->isAvailable());
    const std::string secret = "p\xC3\xA4ss word:1";
    ASSERT_TRUE(store->store("pwd", secret));
    ASSERT_TRUE(store->store("other", "x"));
    std::string out;
    ASSERT_TRUE(store->read("pwd", out));
    EXPECT_EQ(out, secret);
    ASSERT_TRUE(store->store("pwd", "second"));  // replaces, does not add
    ASSERT_TRUE(store->read("pwd", out));
    EXPECT_EQ(out, "second");
    EXPECT_TRUE(store->remove("pwd"));
    EXPECT_FALSE(store->read("pwd", out));
    EXPECT_EQ(out, "");
    EXPECT_TRUE(store->remove("pwd")) << "removing what is not there still leaves it gone";
    ASSERT_TRUE(store->read("other", out));
    EXPECT_EQ(out, "x");
}
