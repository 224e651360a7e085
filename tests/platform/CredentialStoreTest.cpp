#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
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

// A bus that takes the connection and then says nothing (a hung daemon): the first call waits out
// its time-out, later ones give up at once instead of freezing the caller again each time.
TEST(CredentialStoreTest, AServiceThatHangsIsWaitedForOnce) {
    NoBus noBus;
    // A bus of its own: the store remembers a bus that hung once for the rest of the run.
    static int run = 0;
    std::string path =
        ::testing::TempDir() + "qg_silent_bus_" + std::to_string(getpid()) + "_" + std::to_string(++run);
    unlink(path.c_str());
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    ASSERT_LT(path.size(), sizeof addr.sun_path);
    std::strcpy(addr.sun_path, path.c_str());
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(listen(fd, 16), 0);  // connections wait in the backlog, never answered
    setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + path).c_str(), 1);

    CredentialStore* store = CredentialStore::shared();
    store->setTimeout(1);
    auto seconds = [](const std::function<void()>& call) {
        auto start = std::chrono::steady_clock::now();
        call();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    double first = seconds([&] { EXPECT_FALSE(store->isAvailable()); });
    // libsecret can fail the first call at once, from the failed connection the test before left
    // in its cache (seen under load); the wait then comes with the next call.
    if (first < 0.9)
        first = seconds([&] { EXPECT_FALSE(store->isAvailable()); });
    EXPECT_GE(first, 0.9);
    EXPECT_LT(first, 5.0) << "the time-out ends the wait";
    std::string out = "left over";
    double later = seconds([&] {
        EXPECT_FALSE(store->store("pwd", "secret"));
        EXPECT_FALSE(store->read("pwd", out));
        EXPECT_FALSE(store->remove("pwd"));
        EXPECT_FALSE(store->isAvailable());
    });
    EXPECT_LT(later, 0.5) << "a service that hung once is not waited for again";
    EXPECT_EQ(out, "");

    store->setTimeout(3);
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    close(fd);
    unlink(path.c_str());
}

// Runs for real only inside a private bus with an unlocked keyring (see with_keyring.sh).
TEST(CredentialStoreTest, RoundTripsThroughTheSecretService) {
    CredentialStore* store = CredentialStore::shared();
    if (!expectService())
        GTEST_SKIP() << "no private Secret Service for this run";
    // The freshly started keyring can take seconds to answer on a loaded machine; a time-out here
    // would mark the real service as hung for the rest of the run.
    store->setTimeout(30);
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
    store->setTimeout(3);
}
