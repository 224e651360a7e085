#include "gameComponet/ui/parse/componet/KPParticle.h"

#include "engine/base/Log.h"
#include "engine/render/ParticleSystemQuad.h"
#include "gameComponet/resourceManager/ResourceManager.h"

KPParticle* KPParticle::create(int sceneId, const std::string& plistPath) {
    auto* layer = new KPParticle();
    const bool ok = layer->engine::Layer::init() && layer->initParticle(sceneId, plistPath);
    return engine::autoreleasedIfInitialised(layer, ok);
}

KPParticle::~KPParticle() {
    if (system) {
        // The system may outlive the layer in someone else's hands: it must not call back here.
        system->setFinishedCallback(nullptr, nullptr);
        system->release();
    }
    if (releaseOnDestroy)
        ResourceManager::shareResourceManager()->removePlistInTmpPlist(plistPath);
}

std::string KPParticle::textureNameOf(const std::string& plistPath) {
    const std::size_t dot = plistPath.rfind('.');
    return (dot == std::string::npos ? plistPath : plistPath.substr(0, dot)) + ".png";
}

bool KPParticle::initParticle(int sceneId, const std::string& path) {
    plistPath = path;
    ResourceManager::shareResourceManager()->addImage(sceneId, textureNameOf(path), true);
    system = engine::ParticleSystemQuad::create(path);
    if (system) {
        system->retain();
        system->setPosition(engine::Vec2(0, 0));
        addChild(system);
    } else {
        engine::logWarning("KPParticle: cannot read the particle description %s", path.c_str());
    }
    releaseOnDestroy = true;
    return true;
}

void KPParticle::cleanup() {
    if (system)
        system->setFinishedCallback(nullptr, nullptr);
    engine::Layer::cleanup();
}

void KPParticle::setDuration(float seconds) {
    if (system)
        system->setDuration(seconds);
}

void KPParticle::setLife(float seconds) {
    if (system)
        system->setLife(seconds);
}

void KPParticle::setAutoRemoveOnFinish(bool remove) {
    if (!system)
        return;
    system->setAutoRemoveOnFinish(remove);
    system->setFinishedCallback(this, ENGINE_CALLFUNC_O(KPParticle::onAutoRemove));
}

void KPParticle::onAutoRemove(engine::Ref*) {
    removeFromParentAndCleanup(true);
}

void KPParticle::setFinishedDelegate(engine::Ref* target, engine::SEL_CallFuncO selector) {
    if (system)
        system->setFinishedCallback(target, selector);
}
