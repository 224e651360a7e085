#pragma once

#include <string>
#include <vector>

struct FriendInfo;

// What the duel screens need of the player's friend list: the list the server pushed last
// ("FriendListNotify" in the reply cache), read where it lies. Empty while none arrived.
namespace duelfriends {

// The friends in the order the server sent them.
std::vector<FriendInfo*> all();
// The friend with this role id; null for none.
FriendInfo* findById(const std::string& roleId);
// A friend with this role id who is online.
bool isOnline(const std::string& roleId);
// A friend of this name (the rival of a duel is known by name only).
bool isFriendNamed(const std::string& roleName);
// The server keeps at most this many friends; a request beyond it would only be refused.
constexpr std::size_t kMaxFriends = 100;

}  // namespace duelfriends
