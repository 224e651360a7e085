/*
 * Gathers the bodies that open, keep alive and end a session, together with scene changes, cached
 * ranking queries and general pushes from the server. Each body lists its members for a visitor in
 * a fixed order, and the messages made of a single text share one base. Requests and replies are
 * separate types with their own numbers, and a reply often repeats little of its request. The
 * free-mode ranking rows come from RoleItemMessages.h.
 */
#pragma once

#include "net/MsgFields.h"
#include "net/messages/RoleItemMessages.h"

// Login, role creation, scene change, heartbeats, reconnect and the server's system pushes.

struct LoginRequest : IMsgBody {
    // Five strings in a row: the compiler cannot notice two swapped calls below, so keep them in
    // declaration order.
    std::string deviceId, account, password, serverId, platform;
    static constexpr int kNumber = 1001;
    QG_MSG_FIELDS {
        f.str(deviceId);
        f.str(account);
        f.str(password);
        f.str(serverId);
        f.str(platform);
    }
};

struct LoginResponse : IMsgBody {
    std::string text;
    // The result follows the text, as in CreateRoleResponse; ErrorNotify has its code first.
    int32_t result = 0;
    static constexpr int kNumber = 1002;
    QG_MSG_FIELDS {
        f.str(text);
        f.i32(result);
    }
};

struct RegistRequest : IMsgBody {
    std::string text;
    int32_t param = 0;
    static constexpr int kNumber = 1003;
    QG_MSG_FIELDS {
        f.str(text);
        f.i32(param);
    }
};

struct RegistResponse : IMsgBody {
    int32_t result = 0;
    static constexpr int kNumber = 1004;
    QG_MSG_FIELDS { f.i32(result); }
};

struct CreateRoleRequest : IMsgBody {
    std::string roleName;
    // The choice made here has its counterpart in RoleInfo, which has a roleType of its own.
    int32_t roleType = 0;
    int32_t param = 0;
    static constexpr int kNumber = 1005;
    QG_MSG_FIELDS {
        f.str(roleName);
        f.i32(roleType);
        f.i32(param);
    }
};

struct CreateRoleResponse : IMsgBody {
    std::string text;
    int32_t result = 0;
    static constexpr int kNumber = 1006;
    QG_MSG_FIELDS {
        f.str(text);
        f.i32(result);
    }
};

// The reply type does not repeat this layout by inheritance: EnterMapNotify declares its own
// sceneId, so the two can change independently.
struct ChangeSceneRequest : IMsgBody {
    int32_t sceneId = 0;
    static constexpr int kNumber = 1059;
    QG_MSG_FIELDS { f.i32(sceneId); }
};

struct CacheInfoQueryRequest : IMsgBody {
    int32_t kind = 0, param = 0, param2 = 0;
    static constexpr int kNumber = 1069;
    QG_MSG_FIELDS {
        f.i32(kind);
        f.i32(param);
        f.i32(param2);
    }
};

struct CacheInfoQueryResponse : IMsgBody {
    // The request has a kind too, so a receiver can tell which query the rows belong to.
    int32_t kind = 0;
    RecordList<NodeRoleInfo> roles;
    static constexpr int kNumber = 1070;
    QG_MSG_FIELDS {
        f.i32(kind);
        f.records(roles);
    }
};

// Has no number of a failed request, so the code and text are all a receiver gets to work with.
struct ErrorNotify : IMsgBody {
    int32_t code = 0;
    std::string text;
    static constexpr int kNumber = 2001;
    QG_MSG_FIELDS {
        f.i32(code);
        f.str(text);
    }
};

struct EnterMapNotify : IMsgBody {
    int32_t sceneId = 0;
    static constexpr int kNumber = 2002;
    QG_MSG_FIELDS { f.i32(sceneId); }
};

struct NoticeInfoNotify : IMsgBody {
    int32_t param = 0;
    std::string text;
    static constexpr int kNumber = 2008;
    QG_MSG_FIELDS {
        f.i32(param);
        f.str(text);
    }
};

struct OnlineInfoNotify : IMsgBody {
    std::string roleId;
    int32_t state = 0;
    static constexpr int kNumber = 2012;
    QG_MSG_FIELDS {
        f.str(roleId);
        f.i32(state);
    }
};

// A general pair of id and value: one push tells of one state, and several states need several
// pushes.
struct GameStateNotify : IMsgBody {
    int32_t stateId = 0, stateValue = 0;
    static constexpr int kNumber = 2015;
    QG_MSG_FIELDS {
        f.i32(stateId);
        f.i32(stateValue);
    }
};

// One text field: the session-closed push and the four heartbeat bodies.
struct SingleTextBody : IMsgBody {
    std::string text;
    // IndexHandRequest builds on this body as well, so a new field here would alter six messages
    // at once.
    QG_MSG_FIELDS { f.str(text); }
};
struct UserSessionClosed : SingleTextBody {
    static constexpr int kNumber = 3001;
};
// Numbers 3002 and 3003 form the exchange that the server starts, 3004 and 3005 the one that the
// client starts.
struct HeartServerToClientRequest : SingleTextBody {
    static constexpr int kNumber = 3002;
};
struct HeartServerToClientResponse : SingleTextBody {
    static constexpr int kNumber = 3003;
};
struct HeartClientToServerRequest : SingleTextBody {
    static constexpr int kNumber = 3004;
};
struct HeartClientToServerResponse : SingleTextBody {
    static constexpr int kNumber = 3005;
};
struct IndexHandRequest : SingleTextBody {
    static constexpr int kNumber = 11000;
};

// Identifies the player by roleId alone; none of the login fields are repeated.
struct ReconnectRequest : IMsgBody {
    std::string roleId;
    static constexpr int kNumber = 3006;
    QG_MSG_FIELDS { f.str(roleId); }
};

struct SystemHandRequest : IMsgBody {
    int32_t param = 0;
    static constexpr int kNumber = 9001;
    QG_MSG_FIELDS { f.i32(param); }
};

struct SystemCloseSessionRequest : IMsgBody {
    int32_t param = 0, param2 = 0;
    std::string text1, text2, text3, text4, text5, text6;
    static constexpr int kNumber = 9002;
    // Both integers come before the six texts, and the texts keep their numbering.
    QG_MSG_FIELDS {
        f.i32(param);
        f.i32(param2);
        f.str(text1);
        f.str(text2);
        f.str(text3);
        f.str(text4);
        f.str(text5);
        f.str(text6);
    }
};

struct GmRequest : IMsgBody {
    std::string text;
    int32_t param = 0;
    // Declared after param because the integer is visited between the two texts.
    std::string text2;
    static constexpr int kNumber = 11100;
    QG_MSG_FIELDS {
        f.str(text);
        f.i32(param);
        f.str(text2);
    }
};
