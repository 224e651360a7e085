#include "scenes/DownLoadScene.h"

#include "engine/base/Log.h"
#include "scenes/ModelSelectScene.h"

void DownLoadScene::loadData() {
    const char* const versionTable = "VersionTemplate.res";
    engine::log("load data %d/%d:%s", 1, 1, versionTable);
    ModelSelectScene::loadFile(versionTable);
}
