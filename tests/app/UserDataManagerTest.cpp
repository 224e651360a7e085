/*
 * Tests UserDataManager, which keeps the player's settings, guest progress and login in a plist
 * file of Base64 values. Each test gets a fresh game, its own writable folder and a fake password
 * store. The manager loads when it is first asked for, so a test prepares the file or the store
 * beforehand, and acts out a restart by destroying the instance and asking again. Results are
 * checked in three places: the manager's own record, the saved file, and the replies parked in
 * Service, from which guest play reads its progress.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "FreshGame.h"
#include "app/Base64Tool.h"
#include "app/GameInfo.h"
#include "app/KPJsonTool.h"
#include "app/SoundManager.h"
#include "app/UserDataManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/StringObject.h"
#include "engine/platform/AudioPlayer.h"
#include "engine/platform/FileUtils.h"
#include "net/messages/RoleItemMessages.h"
#include "net/messages/TollgateMessages.h"
#include "service/Service.h"

namespace {

// Stands in for the platform's credential store.
class FakePasswordStore : public UserDataManager::PasswordStore {
public:
    // While unavailable it refuses and keeps nothing, which lets a test act out a platform without
    // a credential store.
    bool store(const std::string& entry, const std::string& secret) override {
        if (!available)
            return false;
        secrets[entry] = secret;
        return true;
    }
    bool read(const std::string& entry, std::string& out) override {
        // Cleared before the checks, so a failed read cannot leave an old secret in the caller's
        // string.
        out.clear();
        if (!available || secrets.count(entry) == 0)
            return false;
        out = secrets[entry];
        return true;
    }
    bool available = true;
    std::map<std::string, std::string> secrets;
};

// Gives the raw bytes of the file, or an empty string if it cannot be opened.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class UserDataManagerTest : public FreshGameTest {
protected:
    void SetUp() override {
        FreshGameTest::SetUp();
        // An instance left by an earlier test would hold that test's data and never read the new
        // folder.
        UserDataManager::destroyInstance();
        std::string pattern = ::testing::TempDir() + "save_XXXXXX";
        // mkdtemp replaces the six X's in the string itself, so the name is copied to dir_ only
        // afterwards. The assertion ends SetUp on failure, before the writable path is changed.
        ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
        dir_ = pattern;
        savedWritable_ = engine::FileUtils::getInstance()->getWritablePath();
        engine::FileUtils::getInstance()->setWritablePath(dir_ + "/");
        // The store is set before any test asks for the manager, because loading already reads or
        // moves the password.
        UserDataManager::setPasswordStore(&store_);
    }
    void TearDown() override {
        // The manager goes before its store is unset and its folder removed, so it does not
        // outlive what it works with. The store is a member of the fixture, hence the null pointer
        // in the next step.
        UserDataManager::destroyInstance();
        UserDataManager::setPasswordStore(nullptr);
        engine::FileUtils::getInstance()->setWritablePath(savedWritable_);
        engine::AutoreleasePool::getInstance()->clear();
        std::system(("rm -rf '" + dir_ + "'").c_str());
    }

    std::string path() const { return dir_ + "/user_data.json"; }

    // The file as the engine's reader sees it: key -> stored (encoded) text, in file order.
    std::vector<std::pair<std::string, std::string>> stored() const {
        std::vector<std::pair<std::string, std::string>> out;
        engine::Dictionary* d = engine::Dictionary::createWithContentsOfFile(path());
        if (d == nullptr)
            return out;
        for (const auto& entry : d->entries()) {
            auto* s = dynamic_cast<engine::StringObject*>(entry.second);
            out.emplace_back(entry.first, s ? s->getString() : "<not a string>");
        }
        return out;
    }

    // Writes a save file as an older version of the game would have.
    void writeSave(const std::vector<std::pair<std::string, std::string>>& plainValues) {
        engine::Dictionary* d = engine::Dictionary::create();
        for (const auto& kv : plainValues)
            d->setObject(engine::StringObject::create(Base64Tool::Encode(kv.second)), kv.first);
        ASSERT_TRUE(d->writeToFile(path()));
    }

    // Each row is big index, small index, score, money, star. A null reply and an empty one both
    // give an empty list, so tests that care about the difference check the pointer as well.
    static std::vector<std::vector<int>> tollgates(const GuanKaInfoNotify* body) {
        std::vector<std::vector<int>> out;
        if (body == nullptr)
            return out;
        for (const GuanKa* g : body->guanKas)
            out.push_back({g->bigIndex, g->smallIndex, g->score, g->money, g->star});
        return out;
    }
    // Fetches the progress from the reply cache anew on every call, since a push or a removal
    // there may free the object found before.
    static const GuanKaInfoNotify* cachedTollgates() {
        return dynamic_cast<GuanKaInfoNotify*>(
            Service::shareService()->findResponseInStack("GuanKaInfoNotify"));
    }

    std::string dir_;
    std::string savedWritable_;
    FakePasswordStore store_;
};

using Tollgates = std::vector<std::vector<int>>;

}  // namespace

TEST_F(UserDataManagerTest, FirstStartWritesOnlyTheMusicSettingAndSeedsGuestReplies) {
    UserDataManager* m = UserDataManager::shareUserDataManager();
    EXPECT_EQ(m->getUserData()->musicVolume, 100);
    using Stored = std::vector<std::pair<std::string, std::string>>;
    // The single entry is the encoded volume checked above. Comparing the whole list also proves
    // that no other key is written on a first start.
    EXPECT_EQ(stored(), (Stored{{"musicVoiceSave", "MTAw"}}));

    const std::string text = slurp(path());
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u) << text;
    EXPECT_NE(text.find("<plist version=\"1.0\">"), std::string::npos) << text;
    EXPECT_NE(text.find("<key>musicVoiceSave</key>"), std::string::npos) << text;
    EXPECT_NE(text.find("<string>MTAw</string>"), std::string::npos) << text;

    Service* service = Service::shareService();
    // With no server in guest play, the manager itself parks a role, an empty bag and empty
    // progress where the game looks for replies.
    auto* role = dynamic_cast<RoleInfoNotify*>(service->findResponseInStack("ROLE_INFO"));
    ASSERT_NE(role, nullptr);
    ASSERT_TRUE(role->roleInfo);
    EXPECT_EQ(role->roleInfo->roleId, "0");
    EXPECT_EQ(role->roleInfo->roleName, "体验用户");
    EXPECT_EQ(role->roleInfo->roleType, 1);
    EXPECT_EQ(role->roleInfo->gold, 0);
    auto* bag = dynamic_cast<ItemsInfoNotify*>(service->findResponseInStack("ItemsInfoNotify"));
    ASSERT_NE(bag, nullptr);
    EXPECT_TRUE(bag->items.empty());
    ASSERT_NE(cachedTollgates(), nullptr);
    EXPECT_TRUE(cachedTollgates()->guanKas.empty());
}

TEST_F(UserDataManagerTest, SetGuanKaKeepsTheHigherScoreAndSurvivesARestart) {
    UserDataManager* m = UserDataManager::shareUserDataManager();
    // Each step gives a result and the whole saved text expected after it. Only a strictly higher
    // score replaces a record: 90 with one star takes the place of 80 with two.
    const struct {
        int big, small, score, star;
        const char* text;
    } steps[] = {
        {1, 3, 80, 2, "1:3:80:2"}, {1, 3, 70, 3, "1:3:80:2"},  // lower: kept
        {1, 3, 80, 3, "1:3:80:2"},                             // equal: kept, stars too
        {1, 3, 90, 1, "1:3:90:1"}, {1, 4, 50, 1, "1:3:90:1,1:4:50:1"},
    };
    for (const auto& s : steps) {
        m->setGuanKa(s.big, s.small, s.score, s.star);
        EXPECT_EQ(m->getString("guanka"), s.text);
        // The music entry was written at first start, so the progress is the last entry of the
        // file; it must match after each step, not only at the end.
        EXPECT_EQ(Base64Tool::Decode(stored().back().second), s.text);
    }
    // The fourth number is the money, which the saved text does not carry, so it is 0.
    const Tollgates expected{{1, 3, 90, 0, 1}, {1, 4, 50, 0, 1}};
    EXPECT_EQ(tollgates(m->getUserData()->guanKaNotify), expected);
    EXPECT_EQ(tollgates(cachedTollgates()), expected);  // guest play sees them at once

    UserDataManager::destroyInstance();
    // The parked reply is removed as well, so that the progress found after the restart can only
    // have come from the file.
    Service::shareService()->removeResponseFromStack("GuanKaInfoNotify");
    m = UserDataManager::shareUserDataManager();
    EXPECT_EQ(tollgates(m->getUserData()->guanKaNotify), expected);
    EXPECT_EQ(tollgates(cachedTollgates()), expected);
    EXPECT_EQ(m->getUserData()->musicVolume, 100);
}

TEST_F(UserDataManagerTest, GuestResultsOutliveAFullPlayReplacementOfTheCache) {
    UserDataManager* m = UserDataManager::shareUserDataManager();
    // Puts one guest result on record before the cache is replaced, so the test can see whether it
    // is kept.
    m->setGuanKa(1, 1, 60, 1);
    // A full-play login: the server's push replaces (and frees) the parked progress.
    Service* service = Service::shareService();
    service->removeResponseFromStack("GuanKaInfoNotify");
    auto* server = new GuanKaInfoNotify();
    auto* record = new GuanKa();
    record->bigIndex = 5;
    record->smallIndex = 5;
    record->score = 7;
    server->guanKas.push_back(record);
    service->pushResponseToStack("GuanKaInfoNotify", server);

    // The manager must add this to its own record, not to whatever progress is parked now: the
    // parked object is the server's.
    m->setGuanKa(1, 2, 40, 2);
    EXPECT_EQ(m->getString("guanka"), "1:1:60:1,1:2:40:2");
    EXPECT_EQ(tollgates(m->getUserData()->guanKaNotify), (Tollgates{{1, 1, 60, 0, 1}, {1, 2, 40, 0, 2}}));
    EXPECT_EQ(tollgates(cachedTollgates()), (Tollgates{{5, 5, 7, 0, 0}}));  // the server's, untouched

    // Guest play again: the offline replies come back with the guest's results.
    m->seedGuestPlay();
    EXPECT_EQ(tollgates(cachedTollgates()), (Tollgates{{1, 1, 60, 0, 1}, {1, 2, 40, 0, 2}}));
    auto* role = dynamic_cast<RoleInfoNotify*>(service->findResponseInStack("ROLE_INFO"));
    ASSERT_TRUE(role && role->roleInfo);
    EXPECT_EQ(role->roleInfo->roleId, "0");
}

TEST_F(UserDataManagerTest, LoadsAnOlderSaveAndMovesItsPasswordIntoTheStore) {
    // The progress mixes three shapes: "2:1:40" has no stars and loads with 0, "1:2" has no score
    // and is dropped, and "3:4:55:3" is complete.
    writeSave({{"guanka", "2:1:40,1:2,3:4:55:3"},
               {"sid", "7"},
               {"account", "小明"},
               {"pwd", "secret"},
               {"teachId", "3,7"},
               {"musicVoiceSave", "0"}});
    UserDataManager* m = UserDataManager::shareUserDataManager();
    UserData* d = m->getUserData();
    EXPECT_EQ(tollgates(d->guanKaNotify), (Tollgates{{2, 1, 40, 0, 0}, {3, 4, 55, 0, 3}}));
    EXPECT_EQ(tollgates(cachedTollgates()), tollgates(d->guanKaNotify));
    EXPECT_EQ(d->serverId, "7");
    EXPECT_EQ(d->account, "小明");
    EXPECT_EQ(d->teachIds, "3,7");
    EXPECT_EQ(m->getTeach(), (std::vector<std::string>{"3", "7"}));
    // The stored 0 is kept; the default of 100 applies only when there is no save at all.
    EXPECT_EQ(d->musicVolume, 0);
    EXPECT_EQ(d->password, "secret");
    EXPECT_EQ(store_.secrets["pwd"], "secret");
    // The password has moved, not been copied: its key must be gone from the parsed entries and
    // from the raw text alike.
    for (const auto& kv : stored()) EXPECT_NE(kv.first, "pwd");
    EXPECT_EQ(slurp(path()).find("pwd"), std::string::npos);
}

TEST_F(UserDataManagerTest, WithoutAStoreTheOldPasswordStaysInTheFile) {
    // Switched off before the manager exists, because the move of the old password is tried while
    // loading.
    store_.available = false;
    writeSave({{"account", "a"}, {"pwd", "secret"}});
    UserDataManager* m = UserDataManager::shareUserDataManager();
    EXPECT_EQ(m->getUserData()->password, "secret");
    // With nowhere to move it, the old entry has to stay, or the player's remembered login would
    // be lost.
    bool kept = false;
    for (const auto& kv : stored()) kept = kept || kv.first == "pwd";
    EXPECT_TRUE(kept);

    // A new login is not remembered and never written to the file.
    m->saveAccountAndPwd("9", "b", "newsecret");
    // Values are stored encoded, so a search for the plain password would prove nothing; the
    // encoded form is looked for.
    EXPECT_EQ(slurp(path()).find(Base64Tool::Encode("newsecret")), std::string::npos);
    // The account name is saved even though the password could not be.
    EXPECT_EQ(m->getString("account"), "b");
}

TEST_F(UserDataManagerTest, SaveAccountPutsThePasswordInTheStoreOnly) {
    UserDataManager* m = UserDataManager::shareUserDataManager();
    m->saveAccountAndPwd("12", "player", "p@ss");
    EXPECT_EQ(store_.secrets["pwd"], "p@ss");
    EXPECT_EQ(m->getString("sid"), "12");
    EXPECT_EQ(m->getString("account"), "player");
    // Saving changes the stored strings but not the loaded record, so code that reads the record
    // sees the new account only after a reload.
    EXPECT_EQ(m->getUserData()->account, "");  // the record keeps what it loaded
    const std::string text = slurp(path());
    EXPECT_EQ(text.find("pwd"), std::string::npos);
    EXPECT_EQ(text.find(Base64Tool::Encode("p@ss")), std::string::npos);

    // After the restart the account and server come from the file and the password from the store,
    // and all three meet in the record.
    UserDataManager::destroyInstance();
    m = UserDataManager::shareUserDataManager();
    EXPECT_EQ(m->getUserData()->password, "p@ss");
    EXPECT_EQ(m->getUserData()->account, "player");
    EXPECT_EQ(m->getUserData()->serverId, "12");
}

TEST_F(UserDataManagerTest, DamagedFilesAndValuesReadAsEmpty) {
    // The file ends in the middle of an entry. It exists, so this is not a first start, and the
    // volume reads as 0 instead of the default 100.
    std::ofstream(path(), std::ios::binary) << "<plist><dict><key>x</key>";
    UserDataManager* m = UserDataManager::shareUserDataManager();
    EXPECT_EQ(m->getUserData()->musicVolume, 0);
    EXPECT_EQ(m->getString("account"), "");
    EXPECT_TRUE(m->getUserData()->guanKaNotify->guanKas.empty());

    // Destroyed before the new file is written, so the next request loads it. This file is well
    // formed; only its values are bad, and each is read as empty or 0 without spoiling the rest.
    UserDataManager::destroyInstance();
    engine::Dictionary* d = engine::Dictionary::create();
    d->setObject(engine::StringObject::create("@@not base64@@"), "account");
    d->setObject(engine::StringObject::create("MTI"), "guanka");  // cut short
    d->setObject(engine::StringObject::create(Base64Tool::Encode("x")), "musicVoiceSave");
    ASSERT_TRUE(d->writeToFile(path()));
    m = UserDataManager::shareUserDataManager();
    EXPECT_EQ(m->getUserData()->account, "");
    EXPECT_TRUE(m->getUserData()->guanKaNotify->guanKas.empty());
    EXPECT_EQ(m->getUserData()->musicVolume, 0);
}

// A file the reader cannot read is not lost to the next save: it is moved aside once, before the
// first write, and later saves leave that copy alone.
TEST_F(UserDataManagerTest, AnUnreadableSaveIsMovedAsideBeforeTheFirstWrite) {
    // Cut off inside a value, so the reader rejects the file although an account entry had begun.
    const std::string damaged = "<plist><dict><key>account</key><string>cGxheWVy";
    std::ofstream(path(), std::ios::binary) << damaged;
    UserDataManager* m = UserDataManager::shareUserDataManager();
    const auto readWhole = [](const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    EXPECT_EQ(readWhole(path()), damaged) << "reading alone changes nothing";
    // The first write: the bad file is renamed to ".damaged" before a good one takes its place.
    m->saveMusicVoice(40);
    EXPECT_EQ(readWhole(path() + ".damaged"), damaged);
    // By now the main file is readable. Moving it aside again would overwrite the only copy of the
    // damaged data.
    m->saveTime("2024-05-01");
    EXPECT_EQ(readWhole(path() + ".damaged"), damaged);

    // Both values come back after a restart, which shows that the file written after the move is a
    // normal save.
    UserDataManager::destroyInstance();
    m = UserDataManager::shareUserDataManager();
    EXPECT_EQ(m->getUserData()->musicVolume, 40);
    EXPECT_EQ(m->getTime(), "2024-05-01");
}

TEST_F(UserDataManagerTest, NumbersTimesTeachAndSoundSettings) {
    UserDataManager* m = UserDataManager::shareUserDataManager();
    const struct {
        const char* text;
        int value;
    } numbers[] = {{"", 0}, {"42", 42}, {"  -3", -3}, {"+8x", 8}, {"x9", 0}, {"99999999999", 2147483647}};
    for (const auto& c : numbers) {
        m->setString("timeCount", c.text);
        EXPECT_EQ(m->getInt("timeCount"), c.value) << c.text;
    }
    EXPECT_EQ(m->getInt("absent"), 0);

    m->saveTime("1700000000");
    m->saveTimeCount("360");
    EXPECT_EQ(m->getTime(), "1700000000");
    EXPECT_EQ(m->getInt("timeCount"), 360);

    // With nothing saved the list is empty, not a list with one empty text.
    EXPECT_TRUE(m->getTeach().empty());
    m->saveTeach("3");
    m->saveTeach("7");
    EXPECT_EQ(m->getTeach(), (std::vector<std::string>{"3", "7"}));
    EXPECT_EQ(m->getString("teachId"), "3,7");

    engine::AudioPlayer::getInstance()->useSilentBackend();
    // saveSoundVoice takes no value: it saves the volume SoundManager has at that moment, so the
    // volume is set before each call.
    SoundManager::shareSoundManager()->setEffectsVolume(100);
    m->saveSoundVoice();
    EXPECT_EQ(m->getString("soundVoiceSave"), "100");
    SoundManager::shareSoundManager()->setEffectsVolume(0);
    m->saveSoundVoice();
    EXPECT_EQ(m->getString("soundVoiceSave"), "0");
    // SoundManager outlives this test, so its volume is put back to full.
    SoundManager::shareSoundManager()->setEffectsVolume(100);

    m->saveMusicVoice(0);
    EXPECT_EQ(m->getUserData()->musicVolume, 0);
    EXPECT_EQ(m->getString("musicVoiceSave"), "0");
}

TEST_F(UserDataManagerTest, SaveFileOpensWithPythonsPlistReader) {
    UserDataManager* m = UserDataManager::shareUserDataManager();
    m->setGuanKa(1, 3, 80, 2);
    m->setGuanKa(1, 4, 50, 1);
    m->saveAccountAndPwd("3", "长长的账号名字", "pw");
    m->saveTeach("1");
    m->saveTime("1700000000");
    m->saveTimeCount("42");
    // A value long enough to need line breaks in its Base64 text.
    for (int i = 2; i < 40; ++i) m->setGuanKa(2, i, i * 10, i % 4);
    const std::string guanka = m->getString("guanka");
    // Makes sure the text is longer than one 76-character line; otherwise the line break check
    // below would test nothing.
    ASSERT_GT(Base64Tool::Encode(guanka).size(), 76u);

    const std::string command =
        "python3 '" + std::string(QG_SOURCE_DIR) + "/tests/app/decode_save_plist.py' '" + path() + "'";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char chunk[4096];
    // Reads until the script closes its output, in pieces of up to 4096 bytes. This comes before
    // pclose, which waits for the script: with a full pipe nobody reads, the script could not
    // finish.
    for (size_t n; (n = fread(chunk, 1, sizeof chunk, pipe)) > 0;) out.append(chunk, n);
    // A script that fails gives a non-zero status; its output is then shown and not parsed.
    ASSERT_EQ(pclose(pipe), 0) << out;

    KPJsonTool decoded(out);
    // Seven keys were saved: music volume, progress, server, account, teach list, time and time
    // count. Each gives two members, as with "guanka" and "guanka.crlf".
    EXPECT_EQ(decoded.getAllKeys().size(), 2u * 7u) << out;
    EXPECT_EQ(decoded.getString("musicVoiceSave"), "100");
    EXPECT_EQ(decoded.getString("guanka"), guanka);
    EXPECT_EQ(decoded.getString("guanka").rfind("1:3:80:2,1:4:50:1,2:2:20:2,", 0), 0u);
    EXPECT_TRUE(decoded.getBool("guanka.crlf"));  // the line breaks survive as CR LF
    EXPECT_EQ(decoded.getString("sid"), "3");
    EXPECT_EQ(decoded.getString("account"), "长长的账号名字");
    EXPECT_EQ(decoded.getString("teachId"), "1");
    EXPECT_EQ(decoded.getString("lastTime"), "1700000000");
    EXPECT_EQ(decoded.getString("timeCount"), "42");
    // The login saved above had a password, which went to the store and so must not turn up in the
    // file.
    EXPECT_FALSE(decoded.checkExit("pwd"));
}
