#pragma once

#include <string>

class Head;
class IMsgBody;

// Base of every component that listens for socket messages (Service::regiseterResponse).
// `exclusive` belongs to the listener, not to one registration: every registration overwrites
// it, and while it is set the listener ends the walk of any message it is called for.
class ResponseCallBackInterface {
public:
    virtual ~ResponseCallBackInterface() = default;
    // The body is null for a number outside the catalogue or a body that ended early.
    virtual void responseCallBack(Head* head, IMsgBody* body);

    std::string name;
    bool exclusive = false;
};
