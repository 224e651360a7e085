#pragma once

#include <string>

#include "engine/base/Ref.h"

// The completion target of one asynchronous image load of a queue. It knows the name it was
// started for, so a load that fails (and delivers no texture) still reaches its waiters.
class BatchLoadTicket : public engine::Ref {
public:
    BatchLoadTicket(int queue, const std::string& name) : queue(queue), name(name) {}
    void loaded(engine::Ref* texture);

private:
    int queue;
    std::string name;
};
