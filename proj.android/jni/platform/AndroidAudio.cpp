// The phone's sound device. No native back end is written yet (OpenSL ES or AAudio would be one),
// so the audio player falls back to its silent back end and logs that sound is off.
#include "engine/platform/DeviceAudio.h"

namespace engine {

std::unique_ptr<AudioBackend> openDeviceAudioBackend() {
    return nullptr;
}

}  // namespace engine
