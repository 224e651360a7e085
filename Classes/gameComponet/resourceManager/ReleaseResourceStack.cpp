/*
 * Collects names whose release is put off and hands them to the resource manager together. The
 * push methods add a name once, the remove methods take it back before it is due, as
 * ResourceManager::addImage() does for an image wanted again, and check() carries out what is
 * left. Images and sheets are kept in separate lists.
 */
#include "gameComponet/resourceManager/ReleaseResourceStack.h"

#include "app/GameContext.h"

#include <algorithm>

#include "gameComponet/resourceManager/ResourceManager.h"

namespace {
// A name pushed twice must be released once: a second release could take it off another scene's
// list.
void appendUnique(std::vector<std::string>& list, const std::string& name) {
    if (std::find(list.begin(), list.end(), name) == list.end())
        list.push_back(name);
}
void removeAll(std::vector<std::string>& list, const std::string& name) {
    list.erase(std::remove(list.begin(), list.end(), name), list.end());
}
}  // namespace

ReleaseResourceStack* ReleaseResourceStack::shareReleaseResourceStack() {
    return GameContext::current().releaseResourceStack();
}

void ReleaseResourceStack::pushReleaseImageName(const std::string& name) {
    appendUnique(releaseImageNames, name);
}

void ReleaseResourceStack::pushReleasePlistName(const std::string& name) {
    appendUnique(releaseSheetNames, name);
}

void ReleaseResourceStack::removeImageNameInList(const std::string& name) {
    removeAll(releaseImageNames, name);
}

void ReleaseResourceStack::removePlistNameInList(const std::string& name) {
    removeAll(releaseSheetNames, name);
}

bool ReleaseResourceStack::isInImageNameList(const std::string& name) const {
    return std::find(releaseImageNames.begin(), releaseImageNames.end(), name) != releaseImageNames.end();
}

bool ReleaseResourceStack::isInPlistNameList(const std::string& name) const {
    return std::find(releaseSheetNames.begin(), releaseSheetNames.end(), name) != releaseSheetNames.end();
}

void ReleaseResourceStack::check() {
    // Swapped out first: a release may push new names, which then wait for the next drain.
    std::vector<std::string> images;
    images.swap(releaseImageNames);
    ResourceManager* registry = ResourceManager::shareResourceManager();
    // A name is released if a scene still lists it; other names pass without effect.
    for (const std::string& name : images) registry->removeImageInTextureDic(name);
    std::vector<std::string> sheets;
    sheets.swap(releaseSheetNames);
    for (const std::string& name : sheets) registry->removePlistInTmpPlist(name);
}
