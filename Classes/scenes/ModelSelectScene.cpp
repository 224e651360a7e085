#include "scenes/ModelSelectScene.h"

#include <vector>

#include "app/ByteBuffer.h"
#include "app/FileManager.h"
#include "app/GameInfo.h"
#include "data/DateTemplate.h"
#include "data/XueKeTemplate.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {
const char* const kSubjectTable = "XueKeTemplate.res";
}

void ModelSelectScene::loadFile(const std::string& fileName) {
    if (fileName.empty())
        return;
    bool ok = false;
    std::vector<unsigned char> bytes = engine::FileUtils::getInstance()->getFileData("data/" + fileName, &ok);
    if (!ok || bytes.empty())
        return;
    ByteBuffer buffer(bytes.data(), static_cast<int>(bytes.size()), true);
    DateTemplate::shareDateTemplate()->parseDataToIExcelBean(fileName, &buffer);
}

void ModelSelectScene::loadData() {
    GameInfo* info = GameInfo::shareGameInfo();
    if (info->tablesLoaded)
        return;

    DateTemplate* store = DateTemplate::shareDateTemplate();
    loadFile(kSubjectTable);
    for (XueKeTemplate* subject : store->findAllXueKeTemplate()) {
        store->questionBankNames.push_back(subject->bankName);
    }

    const std::string list = FileManager::readFile("data/data_res.txt");
    const std::vector<std::string> entries = FileManager::splite(list, ':');
    const int total = static_cast<int>(entries.size());
    for (int i = 0; i < total; ++i) {
        engine::log("load data %d/%d:%s", i + 1, total, entries[i].c_str());
        if (entries[i] != kSubjectTable)
            loadFile(entries[i]);
    }
    info->tablesLoaded = true;
}
