#pragma once

#include <memory>

#include "engine/platform/AudioBackend.h"

namespace engine {

// The platform's sound device (SDL2_mixer on Linux); null when it cannot start, and the audio
// player then stays silent. Each platform's back end defines it.
std::unique_ptr<AudioBackend> openDeviceAudioBackend();

}  // namespace engine
