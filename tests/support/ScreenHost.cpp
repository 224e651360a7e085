#include "ScreenHost.h"

#include <cstdint>
#include <string>

#include "HostOptions.h"
#include "HostRunner.h"
#include "app/DeviceInfo.h"
#include "app/JNIEvent.h"
#include "app/NativeEntry.h"
#include "app/PublicMethod.h"
#include "app/SystemInfo.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scheduler/GLThreadQueue.h"
#include "gameComponet/ui/layer/ProgressLayer2.h"

namespace screenhost {

void prepareView(int width, int height) {
    engine::GLThreadQueue::shared()->markGLThread();
    JNIEvent::installIncomingHandler();
    engine::GLView* view = engine::GLView::getInstance();
    view->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    engine::Director::getInstance()->setOpenGLView(view);
    DeviceInfo::shareDeviceInfo()->initDevice();
    for (const std::string& path : SystemInfo::searchPathsForRoot("hd"))
        engine::FileUtils::getInstance()->addSearchPath(path);
}

int run(int argc, const char* const argv[], const char* program, void (*init)(int, int),
        void (*beforeRelease)()) {
    host::HostOptions options;
    int exitCode = 0;
    if (!host::readCommandLine(argc, argv, program, options, exitCode))
        return exitCode;
    if (options.hasSeed) {
        PublicMethod::seedRandom(static_cast<uint32_t>(options.seed));
        ProgressLayer2::seedTipRandom(static_cast<uint32_t>(options.seed));
    }
    host::GameEntry entry;
    entry.init = init;
    entry.fireEvent = gameNativeFireEvent;
    entry.onPause = gameNativeOnPause;
    entry.onResume = gameNativeOnResume;
    const int status = host::runHost(options, entry, host::labelTextWidth);
    if (beforeRelease)
        beforeRelease();
    engine::Director::getInstance()->reset();
    return status;
}

}  // namespace screenhost
