#pragma once

#include "net/MsgFields.h"
#include "net/messages/RoleItemMessages.h"

// Login, role creation, scene change, heartbeats, reconnect and the server's system pushes.

struct LoginRequest : IMsgBody {  // 1001
    std::string deviceId, account, password, serverId, platform;
    QG_MSG_FIELDS {
        f.str(deviceId);
        f.str(account);
        f.str(password);
        f.str(serverId);
        f.str(platform);
    }
};

struct LoginResponse : IMsgBody {  // 1002
    std::string text;
    int32_t result = 0;
    QG_MSG_FIELDS {
        f.str(text);
        f.i32(result);
    }
};

struct RegistRequest : IMsgBody {  // 1003
    std::string text;
    int32_t param = 0;
    QG_MSG_FIELDS {
        f.str(text);
        f.i32(param);
    }
};

struct RegistResponse : IMsgBody {  // 1004
    int32_t result = 0;
    QG_MSG_FIELDS { f.i32(result); }
};

struct CreateRoleRequest : IMsgBody {  // 1005
    std::string roleName;
    int32_t roleType = 0;
    int32_t param = 0;
    QG_MSG_FIELDS {
        f.str(roleName);
        f.i32(roleType);
        f.i32(param);
    }
};

struct CreateRoleResponse : IMsgBody {  // 1006
    std::string text;
    int32_t result = 0;
    QG_MSG_FIELDS {
        f.str(text);
        f.i32(result);
    }
};

struct ChangeSceneRequest : IMsgBody {  // 1059
    int32_t sceneId = 0;
    QG_MSG_FIELDS { f.i32(sceneId); }
};

struct CacheInfoQueryRequest : IMsgBody {  // 1069
    int32_t kind = 0, param = 0, param2 = 0;
    QG_MSG_FIELDS {
        f.i32(kind);
        f.i32(param);
        f.i32(param2);
    }
};

struct CacheInfoQueryResponse : IMsgBody {  // 1070
    int32_t kind = 0;
    RecordList<NodeRoleInfo> roles;
    QG_MSG_FIELDS {
        f.i32(kind);
        f.records(roles);
    }
};

struct ErrorNotify : IMsgBody {  // 2001
    int32_t code = 0;
    std::string text;
    QG_MSG_FIELDS {
        f.i32(code);
        f.str(text);
    }
};

struct EnterMapNotify : IMsgBody {  // 2002
    int32_t sceneId = 0;
    QG_MSG_FIELDS { f.i32(sceneId); }
};

struct NoticeInfoNotify : IMsgBody {  // 2008
    int32_t param = 0;
    std::string text;
    QG_MSG_FIELDS {
        f.i32(param);
        f.str(text);
    }
};

struct OnlineInfoNotify : IMsgBody {  // 2012
    std::string roleId;
    int32_t state = 0;
    QG_MSG_FIELDS {
        f.str(roleId);
        f.i32(state);
    }
};

struct GameStateNotify : IMsgBody {  // 2015
    int32_t stateId = 0, stateValue = 0;
    QG_MSG_FIELDS {
        f.i32(stateId);
        f.i32(stateValue);
    }
};

// One text field: the session-closed push and the four heartbeat bodies.
struct SingleTextBody : IMsgBody {
    std::string text;
    QG_MSG_FIELDS { f.str(text); }
};
struct UserSessionClosed : SingleTextBody {};            // 3001
struct HeartServerToClientRequest : SingleTextBody {};   // 3002
struct HeartServerToClientResponse : SingleTextBody {};  // 3003
struct HeartClientToServerRequest : SingleTextBody {};   // 3004
struct HeartClientToServerResponse : SingleTextBody {};  // 3005
struct IndexHandRequest : SingleTextBody {};             // 11000

struct ReconnectRequest : IMsgBody {  // 3006
    std::string roleId;
    QG_MSG_FIELDS { f.str(roleId); }
};

struct SystemHandRequest : IMsgBody {  // 9001
    int32_t param = 0;
    QG_MSG_FIELDS { f.i32(param); }
};

struct SystemCloseSessionRequest : IMsgBody {  // 9002
    int32_t param = 0, param2 = 0;
    std::string text1, text2, text3, text4, text5, text6;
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

struct GmRequest : IMsgBody {  // 11100
    std::string text;
    int32_t param = 0;
    std::string text2;
    QG_MSG_FIELDS {
        f.str(text);
        f.i32(param);
        f.str(text2);
    }
};
