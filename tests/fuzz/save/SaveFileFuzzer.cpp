// libFuzzer target: random bytes as the save file, loaded at start as the game loads it, saved,
// and loaded again. The second load must see what the first saw, and saving it again must write
// the same file: a save that changes with every start loses the player's data bit by bit.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/UserData.h"
#include "app/UserDataManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "net/messages/TollgateMessages.h"

namespace {

class MemoryStore : public UserDataManager::PasswordStore {
public:
    bool store(const std::string& entry, const std::string& secret) override {
        held[entry] = secret;
        return true;
    }
    bool read(const std::string& entry, std::string& out) override {
        auto it = held.find(entry);
        if (it == held.end())
            return false;
        out = it->second;
        return true;
    }
    std::map<std::string, std::string> held;
};

MemoryStore g_store;
std::string g_folder;

std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What the game reads of the save at start.
std::string seen(UserDataManager* m) {
    const UserData* d = m->getUserData();
    std::string state = d->serverId + '\n' + d->account + '\n' + d->password + '\n' + d->teachIds + '\n' +
                        std::to_string(d->musicVolume) + '\n' + m->getTime() + '\n' +
                        m->getString("timeCount") + '\n' + m->getString("soundVoiceSave") + '\n';
    for (const GuanKa* g : d->guanKaNotify->guanKas) {
        state += std::to_string(g->bigIndex) + ':' + std::to_string(g->smallIndex) + ':' +
                 std::to_string(g->score) + ':' + std::to_string(g->star) + ',';
    }
    return state;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string pattern = (std::filesystem::temp_directory_path() / "qg_save_fuzz_XXXXXX").string();
    if (!mkdtemp(&pattern[0]))
        abort();
    g_folder = pattern;
    engine::FileUtils::getInstance()->setWritablePath(g_folder + "/");
    UserDataManager::setPasswordStore(&g_store);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = UserDataManager::savePath();
    std::remove((path + ".damaged").c_str());
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    g_store.held.clear();

    UserDataManager::destroyInstance();
    UserDataManager* m = UserDataManager::shareUserDataManager();
    const std::string first = seen(m);
    m->save();
    const std::string written = readWhole(path);

    UserDataManager::destroyInstance();
    m = UserDataManager::shareUserDataManager();
    if (seen(m) != first)
        abort();
    m->save();
    if (readWhole(path) != written)
        abort();
    UserDataManager::destroyInstance();
    engine::AutoreleasePool::getInstance()->clear();
    return 0;
}
