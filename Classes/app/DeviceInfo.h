#pragma once

#include <string>

// Design resolution at start-up and the device-id request to the Java side. GL thread only.
class DeviceInfo {
public:
    static DeviceInfo* shareDeviceInfo();

    // Sets the design resolution from the GL view's frame size: the 960x640 design frame scaled
    // by the ratio of the two screen-to-design ratios (at least 1), with the no-border policy;
    // the factor goes to GameInfo::scaleFactor.
    void initDevice();
    // The factor initDevice uses for a frame of this size.
    static float designFactorForFrame(float frameWidth, float frameHeight);

    // Sends "get_android_id_event"; the answer comes later as "get_device_id_event".
    void getDeviceId();

    void setDeviceType(int type) { deviceType = type; }
    int getDeviceType() const { return deviceType; }
    bool isRetain() const { return false; }
    std::string getDeviceIp() const { return std::string(); }

private:
    friend class GameContext;
    DeviceInfo() = default;
    int deviceType = 0;
};
