#pragma once

#include <string>
#include <vector>

#include "app/UserData.h"

namespace engine {
class Dictionary;
}

// The device's one save file, "user_data.json" in the writable folder: an XML property list
// whose root dictionary maps each key to the Base64 text of its UTF-8 value. Written whole
// (temporary file, then rename); a file that cannot be read is renamed "user_data.json.damaged"
// before the first write replaces it. The password of the last login never goes into it: it is
// kept in the platform's credential store under "pwd", or not remembered where there is none.
// GL thread only.
class UserDataManager {
public:
    // Where the password is kept; the platform's credential store unless a test installs one.
    class PasswordStore {
    public:
        virtual ~PasswordStore() = default;
        virtual bool store(const std::string& entry, const std::string& secret) = 0;
        virtual bool read(const std::string& entry, std::string& out) = 0;
    };
    // Null goes back to the platform's store. Not owned.
    static void setPasswordStore(PasswordStore* store);

    // Created and loaded on first use; this also seeds the reply cache for guest play.
    static UserDataManager* shareUserDataManager();
    // Drops the manager and its record (tests); the next shareUserDataManager loads afresh.
    static void destroyInstance();
    static std::string savePath();

    UserData* getUserData() const { return userData; }
    // Decoded value, "" when absent or damaged.
    std::string getString(const std::string& key) const;
    // Leading white space, an optional sign, then the digits; 0 when there are none.
    int getInt(const std::string& key) const;
    // Changes the dictionary only.
    void setString(const std::string& key, const std::string& text);
    void save();

    // Keeps the higher score of a tollgate (with its stars), then writes the file.
    void setGuanKa(int big, int small, int score, int star);
    void saveAccountAndPwd(const std::string& serverId, const std::string& account,
                           const std::string& password);
    void saveMusicVoice(int volume);
    void saveSoundVoice();
    void saveTime(const std::string& text);
    void saveTimeCount(const std::string& text);
    std::vector<std::string> getTeach() const;
    void saveTeach(const std::string& id);
    std::string getTime() const;

    // Parks the offline replies again (guest play after a full-play login in the same run).
    void seedGuestPlay();

private:
    friend class GameContext;
    UserDataManager();
    ~UserDataManager();
    UserDataManager(const UserDataManager&) = delete;
    UserDataManager& operator=(const UserDataManager&) = delete;

    void load();
    void loadTollgates();
    void loadPassword();

    UserData* userData = nullptr;
    engine::Dictionary* saveDictionary = nullptr;
    // The file on the disk could not be read: it is moved aside before the first write.
    bool damagedFileInPlace = false;
};
