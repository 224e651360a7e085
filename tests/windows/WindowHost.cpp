// hub_windows: a screen (the UI gallery's description file, drawn by a real screen with its message
// and popup host layers) over which one of the hub's windows opens shortly after start:
//   hub_windows --show rolestatus|settings|settings_guest|... [host switches]
// Screenshot tests run it headless and compare what it drew.
#include "ScreenHost.h"
#include "WindowScenes.h"
#include "app/SceneManager.h"

int main(int argc, char** argv) {
    return screenhost::runOverBackdrop(argc, argv,
                                       {"hub_windows", SCENE_MAIN_TOWER, windowscenes::prepare, windowscenes::open});
}
