// The real game in the host, with a driver doing what the login screens will do: registration
// (optional), the server list, the connection, the login and, when the account has no role yet,
// the role creation. Each outcome is one "standin-login: ..." line on stdout; the host stops
// once the road is done or refused.
//
//   QG_LOGIN_ACCOUNT, QG_LOGIN_PASSWORD  the account (the password stays out of argv)
//   QG_LOGIN_REGIST=1                    register the account first
//   QG_LOGIN_ROLE=NAME                   the role to create when the login answers "no role"
// Every switch of quizgame applies (--http-base, --game-server, --headless, ...).
#include <string>

#include "LoginRoad.h"

int main(int argc, char** argv) {
    static constexpr const char* kPrefix = "standin-login: ";
    LoginRoad::Options road;
    road.prefix = kPrefix;
    road.device = "host-standin";
    road.regist = envText("QG_LOGIN_REGIST") == "1";
    if (!envText("QG_LOGIN_ROLE").empty())
        road.role = envText("QG_LOGIN_ROLE");
    const int status = runDriven(argc, argv, "host_standin_login", new LoginRoad(road));
    sayLine(kPrefix, "exit " + std::to_string(status));
    return status;
}
