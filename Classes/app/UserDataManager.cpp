/*
 * Keeps the player's local save: a dictionary of Base64 texts in one JSON file, with the password
 * held in a credential store. load must run first, because it creates both userData and the
 * dictionary the other methods work on. Values are read through getString and getInt; the save
 * methods change the dictionary through setString and then write the whole file with save. A file
 * that could not be read is left alone until the first save, which moves it aside.
 */
#include "app/UserDataManager.h"

#include "app/GameContext.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "app/Base64Tool.h"
#include "app/FileManager.h"
#include "app/LeadingInt.h"
#include "app/PublicMethod.h"
#include "app/SoundManager.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/StringObject.h"
#include "engine/platform/CredentialStore.h"
#include "engine/platform/FileUtils.h"

namespace {

const char* const kSaveFile = "user_data.json";
const char* const kPasswordEntry = "pwd";
// What a save file the reader could not read is renamed to before anything replaces it.
const char* const kDamagedSuffix = ".damaged";

class PlatformPasswordStore : public UserDataManager::PasswordStore {
public:
    bool store(const std::string& entry, const std::string& secret) override {
        return engine::CredentialStore::shared()->store(entry, secret);
    }
    bool read(const std::string& entry, std::string& out) override {
        return engine::CredentialStore::shared()->read(entry, out);
    }
};

UserDataManager::PasswordStore* g_passwordStore = nullptr;

// The store set through setPasswordStore goes first; setting null brings the platform's back. The
// pointer is not owned, so the store must outlive its use here.
UserDataManager::PasswordStore* passwordStore() {
    static PlatformPasswordStore platform;
    return g_passwordStore ? g_passwordStore : &platform;
}

}  // namespace

void UserDataManager::setPasswordStore(PasswordStore* store) {
    g_passwordStore = store;
}

UserDataManager* UserDataManager::shareUserDataManager() {
    return GameContext::current().userDataManager();
}

void UserDataManager::destroyInstance() {
    GameContext::current().drop_userDataManager();
}

std::string UserDataManager::savePath() {
    return FileManager::getCachePath() + "/" + kSaveFile;
}

UserDataManager::UserDataManager() {}

UserDataManager::~UserDataManager() {
    delete userData;
    // Gives back the one reference held, which came from new or from the retain in load.
    if (saveDictionary)
        saveDictionary->release();
}

void UserDataManager::load() {
    userData = new UserData();
    // Must come before loadTollgates, which appends to the guanKaNotify made here. The progress it
    // parks is still empty at this point.
    userData->init();

    const std::string path = savePath();
    if (!engine::FileUtils::getInstance()->isFileExist(path)) {
        saveDictionary = new engine::Dictionary();
        // First start: this sets the volume to 100 in the dictionary and in userData, and creates
        // the save file.
        saveMusicVoice(100);
        return;
    }
    engine::Dictionary* loaded = engine::Dictionary::createWithContentsOfFile(path);
    if (loaded) {
        // The dictionary comes autoreleased, so it is retained to outlive this call.
        loaded->retain();
        saveDictionary = loaded;
    } else {
        engine::logWarning("UserDataManager: %s is not readable, starting empty; it is kept as %s%s",
                           kSaveFile, kSaveFile, kDamagedSuffix);
        saveDictionary = new engine::Dictionary();
        // Loading goes on with an empty dictionary, so the texts below come out empty. The flag
        // makes save rename the unreadable file before writing a new one.
        damagedFileInPlace = true;
    }
    loadTollgates();
    userData->serverId = getString("sid");
    userData->account = getString("account");
    userData->teachIds = getString("teachId");
    loadPassword();
    userData->musicVolume = getInt("musicVoiceSave");
}

// Reads big:small:score with an optional :star, separated by commas. "1:2:80:3,1:3:60" gives two
// records, the second with star 0; an entry with fewer than three parts is skipped.
void UserDataManager::loadTollgates() {
    const std::string text = getString("guanka");
    if (text.empty())
        return;
    for (const std::string& entry : PublicMethod::splite(text, ',')) {
        const std::vector<std::string> parts = PublicMethod::splite(entry, ':');
        if (parts.size() < 3)
            continue;
        GuanKa* record = new GuanKa();
        record->bigIndex = leadingInt(parts[0]);
        record->smallIndex = leadingInt(parts[1]);
        record->score = leadingInt(parts[2]);
        record->money = 0;
        record->star = parts.size() > 3 ? leadingInt(parts[3]) : 0;
        userData->guanKaNotify->guanKas.push_back(record);
    }
    // The progress was parked before these records were read, so they are copied into it now.
    userData->copyResultsToGuestReplies();
}

// A password in the store wins over one in the file. If only the file has it, it is used for this
// run and offered to the store; if the store refuses, the file keeps it and the move is tried
// again at the next load.
void UserDataManager::loadPassword() {
    PasswordStore* store = passwordStore();
    const bool inFile = saveDictionary->objectForKey(kPasswordEntry) != nullptr;
    bool held = store->read(kPasswordEntry, userData->password);
    if (!held && inFile) {
        // An older save kept the password in the file: move it into the store.
        userData->password = getString(kPasswordEntry);
        held = !userData->password.empty() && store->store(kPasswordEntry, userData->password);
    }
    // The file's copy goes only once the store holds the password; else it would be lost.
    if (held && inFile) {
        saveDictionary->removeObjectForKey(kPasswordEntry);
        save();
    }
}

// Returns empty text both for a missing key and before load has made the dictionary, so callers
// cannot tell these from a stored empty value.
std::string UserDataManager::getString(const std::string& key) const {
    if (saveDictionary == nullptr)
        return std::string();
    const std::string& encoded = saveDictionary->valueForKey(key);
    if (encoded.empty())
        return std::string();
    int length = 0;
    return Base64Tool::Decode(encoded.data(), static_cast<int>(encoded.size()), length);
}

int UserDataManager::getInt(const std::string& key) const {
    return leadingInt(getString(key));
}

// Changes only the dictionary in memory; nothing reaches the disk until save is called.
void UserDataManager::setString(const std::string& key, const std::string& text) {
    if (saveDictionary == nullptr)
        return;
    engine::StringObject* value = engine::StringObject::create(Base64Tool::Encode(text));
    saveDictionary->setObject(value, key);
}

void UserDataManager::save() {
    if (saveDictionary == nullptr)
        return;
    // Whatever the player had stays on the disk for someone to rescue.
    if (damagedFileInPlace) {
        const std::string path = savePath();
        // ENOENT means there is no file left to keep, so the write may go ahead. After another
        // error the flag stays set: nothing is written, the changes remain in memory, and the next
        // save tries the rename again.
        if (std::rename(path.c_str(), (path + kDamagedSuffix).c_str()) != 0 && errno != ENOENT) {
            engine::logError("UserDataManager: %s could not be moved aside, so it is not replaced",
                             kSaveFile);
            return;
        }
        // Cleared after the move, so that later saves do not rename a good file over the rescued
        // one.
        damagedFileInPlace = false;
    }
    // The engine's writer replaces the file through a temporary file and a rename.
    if (!saveDictionary->writeToFile(savePath()))
        engine::logError("UserDataManager: %s could not be written", kSaveFile);
}

// Keeps the best result for each tollgate, then rewrites the whole list to the save. load must
// have run, as the list belongs to userData.
void UserDataManager::setGuanKa(int big, int small, int score, int star) {
    RecordList<GuanKa>& list = userData->guanKaNotify->guanKas;
    bool found = false;
    for (GuanKa* record : list) {
        if (record->bigIndex == big && record->smallIndex == small) {
            // Score and star change together, and only for a higher score: with 80 and 3 stars
            // stored, a 70 changes nothing, while a 90 with 2 stars replaces both.
            if (record->score < score) {
                record->score = score;
                record->star = star;
            }
            found = true;
            break;
        }
    }
    if (!found) {
        GuanKa* record = new GuanKa();
        record->bigIndex = big;
        record->smallIndex = small;
        record->score = score;
        record->money = 0;
        record->star = star;
        list.push_back(record);
    }
    userData->copyResultsToGuestReplies();

    // Builds the text that loadTollgates reads back, such as "1:2:80:3,1:3:60:0". Money is not
    // written, so it is 0 after the next load.
    std::string text;
    for (const GuanKa* record : list) {
        if (!text.empty())
            text += ",";
        text += std::to_string(record->bigIndex) + ":" + std::to_string(record->smallIndex) + ":" +
                std::to_string(record->score) + ":" + std::to_string(record->star);
    }
    setString("guanka", text);
    save();
}

// Writes to the save and the credential store; the fields of userData keep their values. The
// password itself is never put in the file here.
void UserDataManager::saveAccountAndPwd(const std::string& serverId, const std::string& account,
                                        const std::string& password) {
    setString("sid", serverId);
    setString("account", account);
    if (passwordStore()->store(kPasswordEntry, password)) {
        // A copy an older save kept in the file is not needed any more.
        saveDictionary->removeObjectForKey(kPasswordEntry);
    } else {
        engine::logWarning("UserDataManager: no credential store, the password is not remembered");
    }
    save();
}

// Only records the volume; the audio player is not touched. load also calls this, once the
// dictionary exists.
void UserDataManager::saveMusicVoice(int volume) {
    setString("musicVoiceSave", std::to_string(volume));
    save();
    userData->musicVolume = volume;
}

void UserDataManager::saveSoundVoice() {
    // The cast drops the fraction, so 57.25 is saved as 57.
    const int volume = static_cast<int>(SoundManager::shareSoundManager()->getEffectsVolume());
    setString("soundVoiceSave", std::to_string(volume));
    save();
}

void UserDataManager::saveTime(const std::string& text) {
    setString("lastTime", text);
    save();
}

void UserDataManager::saveTimeCount(const std::string& text) {
    setString("timeCount", text);
    save();
}

std::vector<std::string> UserDataManager::getTeach() const {
    // No finished steps gives an empty list, without relying on how the splitter treats empty
    // text.
    if (userData->teachIds.empty())
        return {};
    return PublicMethod::splite(userData->teachIds, ",");
}

// Appends to a comma-separated list: "3" followed by "5" gives "3,5". An id must not contain a
// comma, or getTeach would split it, and an id saved twice is listed twice.
void UserDataManager::saveTeach(const std::string& id) {
    if (userData->teachIds.empty())
        userData->teachIds = id;
    else
        userData->teachIds += "," + id;
    // The whole list, so the steps finished before stay finished after the next start.
    setString("teachId", userData->teachIds);
    save();
}

std::string UserDataManager::getTime() const {
    return getString("lastTime");
}

// Parks fresh guest replies again, replacing what the cache holds under those keys. The results in
// guanKaNotify are kept and copied into the new progress.
void UserDataManager::seedGuestPlay() {
    userData->seedReplyCache();
}
