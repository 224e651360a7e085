/*
 * Fits the 960x640 design to the screen's shape, leaving the factor in GameInfo, and sends the
 * device-id request to the Java side as an event.
 */
#include "app/DeviceInfo.h"

#include "app/GameContext.h"

#include "app/GameInfo.h"
#include "app/JNIEvent.h"
#include "app/KPEventObj.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"

namespace {
const float kDesignWidth = 960.f;
const float kDesignHeight = 640.f;
}  // namespace

DeviceInfo* DeviceInfo::shareDeviceInfo() {
    return GameContext::current().deviceInfo();
}

float DeviceInfo::designFactorForFrame(float frameWidth, float frameHeight) {
    float rw = frameWidth / kDesignWidth;
    float rh = frameHeight / kDesignHeight;
    if (rw <= 0.f || rh <= 0.f)
        return 1.f;
    // The larger ratio over the smaller gives at least 1: a 1920x960 frame has ratios 2 and 1.5,
    // so the factor is about 1.333 and the design size about 1280x853.
    return rw > rh ? rw / rh : rh / rw;
}

void DeviceInfo::initDevice() {
    // A type set through setDeviceType before this call is lost.
    deviceType = 0;
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (!view)
        view = engine::GLView::getInstance();
    const engine::Size& frame = view->getFrameSize();
    float factor = designFactorForFrame(frame.width, frame.height);
    view->setDesignResolutionSize(kDesignWidth * factor, kDesignHeight * factor,
                                  engine::ResolutionPolicy::NO_BORDER);
    GameInfo::shareGameInfo()->scaleFactor = factor;
}

void DeviceInfo::getDeviceId() {
    engine::log("getDeviceId enter");
    engine::log("get_android_id_event----");
    JNIEvent::fireEventToAndroid("get_android_id_event", KPEventObj::create());
    engine::log("getDeviceId leave");
}
