#pragma once

#include <string>

#include "engine/base/Selectors.h"
#include "engine/scene/Layer.h"

namespace engine {
class ParticleSystemQuad;
}

// A layer holding one particle system made from a ".plist" description. The description's picture
// (its name with ".png" for the extension) is registered under the owning screen's id, so it goes
// with the screen. A description that cannot be read gives a layer that shows nothing. GL thread only.
class KPParticle : public engine::Layer {
public:
    static KPParticle* create(int sceneId, const std::string& plistPath);
    ~KPParticle() override;
    bool initParticle(int sceneId, const std::string& plistPath);

    void setIsNeedAutoRelease(bool release) { releaseOnDestroy = release; }
    void setDuration(float seconds);
    void setLife(float seconds);
    // The system removes itself when its last particle has died; then this layer goes as well.
    void setAutoRemoveOnFinish(bool remove);
    void onAutoRemove(engine::Ref* sender);
    void setFinishedDelegate(engine::Ref* target, engine::SEL_CallFuncO selector);

    // The system holds its finished target; a layer taken away must not be kept alive by it.
    void cleanup() override;

    engine::ParticleSystemQuad* getSystem() const { return system; }
    const std::string& getPlistPath() const { return plistPath; }

    // The picture name of a description: without the part from its last "." on, plus ".png".
    static std::string textureNameOf(const std::string& plistPath);

private:
    KPParticle() = default;
    engine::ParticleSystemQuad* system = nullptr;  // a child while it runs; retained
    std::string plistPath;
    bool releaseOnDestroy = false;
};
