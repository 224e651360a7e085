"""Body layouts of the game socket's messages, by number, taken from the wire layouts.

Each entry is (name, layout) in the encoding of wire.py. The stand-in decodes every request it
receives by this table (the record shows the decoded fields) and builds every reply with it.
"""

QUESTION_ANSWER = (("questionId", "str"), ("answerNo", "i32"), ("questionType", "i32"),
                   ("seconds", "i32"))

ROLE_INFO = (
    ("roleId", "str"), ("roleName", "str"), ("chengHao", "str"),
    ("roleType", "i32"), ("gold", "i32"), ("diamond", "i32"), ("tili", "i32"),
    ("continuousLoginNumber", "i32"), ("continuousLoginState", "i32"), ("buyTiliCount", "i32"),
    ("text", "str"),
    ("answerCount", "i32"), ("answerRightCount", "i32"), ("answerScore", "i32"),
    ("freeAnswerCount", "i32"), ("freeAnswerRightCount", "i32"), ("param", "i32"),
    ("highestScore", "i32"), ("highestWeekScore", "i32"),
    ("upgradeAnswerCount", "i32"), ("upgradeAnswerRightCount", "i32"), ("param2", "i32"),
    ("fightScore", "i32"), ("achievementScore", "i32"),
    ("classInfo", "str"),
    ("param3", "i32"), ("param4", "i32"), ("param5", "i32"), ("param6", "i32"),
)

NODE_ROLE_INFO = (("roleId", "str"), ("roleName", "str"), ("roleType", "i32"),
                  ("param", "i32"), ("param2", "i32"), ("param3", "i32"), ("score", "i32"),
                  ("param4", "i32"), ("param5", "i32"), ("param6", "i32"))

ITEM_INFO = (("templateId", "str"), ("count", "i32"), ("slot", "i32"), ("param", "i32"))
ITEM_OPERATE = (("itemInfo", ("opt", ITEM_INFO)), ("operateType", "i32"))
GUAN_KA = (("bigIndex", "i32"), ("smallIndex", "i32"), ("score", "i32"), ("money", "i32"),
           ("star", "i32"))
BOX_ITEM = (("text", "str"), ("itemId", "str"), ("count", "i32"))
FRIEND_INFO = (("roleId", "str"), ("roleName", "str"), ("online", "i32"), ("text", "str"),
               ("roleType", "i32"), ("param", "i32"), ("answerCount", "i32"),
               ("answerScore", "i32"), ("fightScore", "i32"), ("achievementScore", "i32"),
               ("changeKind", "i32"), ("param2", "i32"), ("param3", "i32"))
ORDER_ROLE_INFO = (("param", "i32"), ("buttonNo", "i32"), ("roleId", "str"), ("roleName", "str"),
                   ("roleType", "i32"), ("score", "i32"), ("online", "i32"))
ACHIEVEMENT = (("state", "i32"), ("achievementId", "str"), ("progress", "i32"), ("text", "str"))
TITLE = (("titleId", "str"), ("text", "str"))
MAIL_INFO = (("mailId", "str"), ("title", "str"), ("sender", "str"), ("content", "str"),
             ("attachKind", "i32"), ("attachment", "str"), ("readState", "i32"), ("takeState", "i32"),
             ("dateText", "str"))
PRESENT_INFO = (("presentKind", "i32"), ("name", "str"), ("param", "i32"))
QUESTION2 = (("questionId", "str"), ("questionType", "i32"), ("answerOrder", "i32s"))


def _ints(*names):
    return tuple((n, "i32") for n in names)


def _texts(*names):
    return tuple((n, "str") for n in names)


MESSAGES = {
    # session and system
    1001: ("LoginRequest", _texts("deviceId", "account", "password", "serverId", "platform")),
    1002: ("LoginResponse", (("text", "str"), ("result", "i32"))),
    1005: ("CreateRoleRequest", (("roleName", "str"), ("roleType", "i32"), ("param", "i32"))),
    1006: ("CreateRoleResponse", (("text", "str"), ("result", "i32"))),
    1059: ("ChangeSceneRequest", _ints("sceneId")),
    1069: ("CacheInfoQueryRequest", _ints("kind", "param", "param2")),
    1070: ("CacheInfoQueryResponse", (("kind", "i32"), ("roles", ("records", NODE_ROLE_INFO)))),
    2001: ("ErrorNotify", (("code", "i32"), ("text", "str"))),
    2002: ("EnterMapNotify", _ints("sceneId")),
    3002: ("HeartServerToClientRequest", _texts("text")),
    3003: ("HeartServerToClientResponse", _texts("text")),
    3004: ("HeartClientToServerRequest", _texts("text")),
    3005: ("HeartClientToServerResponse", _texts("text")),
    3006: ("ReconnectRequest", _texts("roleId")),
    # role and items
    1007: ("OperateItemRequest", (("operateType", "i32"), ("templateId", "str"), ("count", "i32"),
                                ("slot", "i32"))),
    1016: ("UseItemRequest", (("templateId", "str"), ("count", "i32"), ("slot", "i32"))),
    1017: ("UseItemResponse", (("result", "i32"), ("templateId", "str"))),
    1022: ("ExpandBaoGuoRequest", _ints("addSlots")),
    1060: ("RoleInfoQueryRequest", _texts("roleId")),
    1062: ("PhysicalQueryRequest", ()),
    1063: ("PhysicalQueryResponse", _ints("tili", "tiliSeconds")),
    1071: ("GetContinuousLoginRequest", ()),
    1072: ("GetContinuousLoginResponse", _ints("result")),
    1073: ("BuyPhysicalRequest", ()),
    2003: ("RoleInfoNotify", (("roleInfo", ("opt", ROLE_INFO)),)),
    2004: ("ItemsInfoNotify", (("slotCount", "i32"), ("maxCount", "i32"),
                               ("items", ("records", ITEM_INFO)))),
    2005: ("ItemChangeNotify", (("operates", ("records", ITEM_OPERATE)),)),
    # tollgates and round results
    1018: ("GameUpgradeFinishRequest", (("bigTollgate", "i32"), ("smallTollgate", "i32"),
                                        ("answers", ("records", QUESTION_ANSWER)))),
    1019: ("GameUpgradeFinishResponse", _ints("rightCount", "wrongCount", "score", "param", "gold",
                                              "param2", "stars", "param3", "param4")),
    1020: ("GameFreeFinishRequest", (("answers", ("records", QUESTION_ANSWER)),
                                     ("boxIds", "strs"))),
    1021: ("GameFreeFinishResponse", _ints("rightCount", "wrongCount", "score", "param", "gold",
                                           "param2", "param3", "param4")
           + (("text", "str"), ("param5", "i32"), ("param6", "i32"),
              ("boxItems", ("records", BOX_ITEM)))),
    2006: ("GuanKaInfoNotify", (("guanKas", ("records", GUAN_KA)),)),
    2007: ("GuanKaChangeInfoNotify", (("guanKa", ("opt", GUAN_KA)),)),
    # friends and chat
    1044: ("AddFriendRequest", _texts("roleName")),
    1045: ("DelFriendRequest", _texts("roleId")),
    1046: ("AgreeFriendRequest", _texts("roleId")),
    1047: ("RefuseFriendRequest", _texts("roleId")),
    1048: ("GiveFriendTiliRequest", (("roleId", "str"), ("param", "i32"))),
    1049: ("GiveFriendTiliResponse", (("text", "str"), ("param", "i32"))),
    1050: ("GetApplyFriendListRequest", _texts("text")),
    1051: ("GetApplyFriendListResponse", (("friends", ("records", FRIEND_INFO)),)),
    1052: ("DelFriendResponse", _texts("text")),
    1053: ("AgreeFriendResponse", _texts("roleId")),
    1054: ("RefuseFriendResponse", _texts("roleId")),
    1055: ("SearchFriendRequest", _texts("text")),
    1056: ("SearchFriendResponse", (("friends", ("records", FRIEND_INFO)),)),
    1065: ("RecommendFriendRequest", _ints("param")),
    1066: ("RecommendFriendResponse", (("friends", ("records", FRIEND_INFO)),)),
    2009: ("FriendListNotify", (("friends", ("records", FRIEND_INFO)),)),
    2010: ("FriendChangedNotify", (("friends", ("records", FRIEND_INFO)),)),
    20101: ("MessageRequest", (("channel", "i32"), ("content", "str"), ("target", "str"))),
    20102: ("MessageNotify", (("channel", "i32"), ("content", "str"), ("senderId", "str"),
                              ("senderName", "str"), ("senderType", "i32"))),
    # rankings and looking at another role
    1057: ("BodyOrderQueryRequest", _ints("rankKind", "param", "param2", "param3", "param4",
                                          "rowCount")),
    1058: ("OrderQueryResponse", (("rankKind", "i32"), ("roles", ("records", ORDER_ROLE_INFO)),
                                  ("myRank", "i32"))),
    1061: ("RoleInfoQueryResponse", (("roleInfo", ("opt", ROLE_INFO)),)),
    # achievements and titles
    1038: ("GetAchievementsRequest", ()),
    1039: ("GetAchievementsResponse", (("achievements", ("records", ACHIEVEMENT)),)),
    1040: ("GetTitlesRequest", ()),
    1041: ("GetTitlesResponse", (("titles", ("records", TITLE)),)),
    1042: ("UpdateTitlesRequest", _texts("titleId")),
    1043: ("UpdateTitlesResponse", _texts("text")),
    # shop: a credited payment
    2014: ("PayInfoNotify", _texts("text", "goodId")),
    2013: ("PresentInfoNotify", (("presents", ("records", PRESENT_INFO)),)),
    # the bag and the mailbox
    1023: ("ExpandBaoGuoResponse", _ints("result", "param")),
    1009: ("GetMailResponse", (("param", "i32"), ("param2", "i32"), ("mails", ("records", MAIL_INFO)))),
    1011: ("DelMailResponse", _ints("result")),
    1013: ("ReadMailResponse", (("result", "i32"), ("mailId", "str"))),
    1015: ("PullMailResponse", (("result", "i32"), ("mailId", "str"))),
    1068: ("PullAllMailResponse", (("takenIds", "strs"), ("failedIds", "strs"))),
    # requests of later screens, decoded for the record only
    1008: ("GetMailRequest", _ints("page")),
    1010: ("DelMailRequest", (("mailIds", "strs"),)),
    1012: ("ReadMailRequest", _texts("mailId")),
    1014: ("PullMailRequest", _texts("mailId")),
    1064: ("ShopBuyRequest", (("shopKind", "i32"), ("templateId", "str"), ("count", "i32"))),
    1067: ("PullAllMailRequest", (("mailIds", "strs"),)),
    # duels
    10101: ("GameMultiRequest", _texts("targetRoleId")),
    10102: ("GameMultiNotify", (("challengerRoleId", "str"), ("challengerName", "str"),
                                ("challengerRoleType", "i32"), ("param", "i32"))),
    10103: ("GameMultiGetmsgRequest", _texts("roleId")),
    10104: ("GameMultiAnswerRequest", (("reply", "i32"), ("challengerRoleId", "str"))),
    10105: ("GameMultiAnswerNotify", (("result", "i32"), ("rivalRoleId", "str"), ("rivalRoleType", "i32"),
                                      ("rivalName", "str"), ("questions", ("records", QUESTION2)))),
    10106: ("GameMultiPushRequest", (("isEnd", "i32"), ("answer", ("opt", QUESTION_ANSWER)))),
    10107: ("GameMultiPushNotify", (("result", "i32"), ("answer", ("opt", QUESTION_ANSWER)))),
    10108: ("GameMultiResultNotify", (("result", "i32"), ("score", "i32"), ("param", "i32"),
                                      ("rewards", "strs"), ("gold", "i32"))),
    10109: ("GameMultiUseItemNotify", _texts("itemId")),
    10110: ("GameMultiCancelItemRequest", _texts("itemId")),
    10111: ("GameMultiCancelItemNotify", _texts("itemId")),
}


def name_of(number):
    entry = MESSAGES.get(number)
    return entry[0] if entry else None


def layout_of(number):
    entry = MESSAGES.get(number)
    return entry[1] if entry else None
