#pragma once

#include <string>

#include "engine/base/Ref.h"

// The two web-page addresses of the configuration reply (empty until it arrives).
class HttpConfigInfo : public engine::Ref {
public:
    static HttpConfigInfo* shareHttpConfigInfo();
    void init() {}

    std::string registHttpUrl;
    std::string roleInfoHttpUrl;

private:
    friend class GameContext;
    HttpConfigInfo() = default;
};
