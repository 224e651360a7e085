/*
 * Sets up the view at a given pixel size; the frame size goes in before the director, the device
 * data and the visible rectangle, because the later steps build on it.
 */
#include "GameView.h"

#include "app/DeviceInfo.h"
#include "app/JNIEvent.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scheduler/GLThreadQueue.h"
#include "gameComponet/ui/parse/VisibleRect.h"

void prepareView(int width, int height) {
    engine::GLThreadQueue::shared()->markGLThread();
    JNIEvent::installIncomingHandler();
    engine::GLView* view = engine::GLView::getInstance();
    view->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    engine::Director::getInstance()->setOpenGLView(view);
    DeviceInfo::shareDeviceInfo()->initDevice();
    VisibleRect::resetForTests();
}
