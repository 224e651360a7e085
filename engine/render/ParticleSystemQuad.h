#pragma once

#include <random>
#include <string>
#include <vector>

#include "engine/base/Selectors.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Vertex.h"
#include "engine/scene/Node.h"

namespace engine {

class Dictionary;
class Texture2D;

// Quad particles from a property-list description (the usual emitter keys: "maxParticles", "duration",
// "emitterType" 0 gravity / 1 radius, "particleLifespan", "angle", "speed", "gravityx", colours, sizes,
// spins, "blendFuncSource"/"blendFuncDestination", "textureFileName" or "textureImageData", each with its
// "...Variance"). Random values come from the system's own generator, seeded with setRandomSeed, so a run
// with the same seed and steps draws the same.
class ParticleSystemQuad : public Node {
public:
    enum class PositionType { FREE, RELATIVE, GROUPED };
    static constexpr float DURATION_INFINITY = -1.f;

    // Null when the description cannot be read.
    static ParticleSystemQuad* create(const std::string& plistFile);
    static ParticleSystemQuad* createWithDictionary(Dictionary* description, const std::string& folder);

    ~ParticleSystemQuad() override;
    bool initWithFile(const std::string& plistFile);
    bool initWithDictionary(Dictionary* description, const std::string& folder);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(Renderer* renderer, const AffineTransform& world) override;

    void setRandomSeed(unsigned seed) { random_.seed(seed); }
    void stopSystem();
    void resetSystem();
    bool isActive() const { return active_; }
    std::size_t getParticleCount() const { return particles_.size(); }

    void setDuration(float seconds) { duration_ = seconds; }
    float getDuration() const { return duration_; }
    void setLife(float seconds) { life_ = seconds; }
    float getLife() const { return life_; }
    void setEmissionRate(float perSecond) { emissionRate_ = perSecond; }
    void setPositionType(PositionType type) { positionType_ = type; }
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_; }

    // When set, the system removes itself from its parent after its last particle died and emission ended,
    // then calls the finished call-back (with no object).
    void setAutoRemoveOnFinish(bool remove) { autoRemoveOnFinish_ = remove; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }
    void setFinishedCallback(Ref* target, SEL_CallFuncO selector);

private:
    struct Particle {
        Vec2 pos, start, dir;
        float radialAccel = 0, tangentialAccel = 0;
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0, rotation = 0, deltaRotation = 0, timeToLive = 0;
    };
    float rnd();  // -1..1
    void emitParticle();

    std::mt19937 random_{1};
    std::vector<Particle> particles_;
    unsigned maxParticles_ = 0;
    float duration_ = DURATION_INFINITY, elapsed_ = 0, emitCounter_ = 0, emissionRate_ = 0;
    bool active_ = true;
    int emitterMode_ = 0;
    PositionType positionType_ = PositionType::FREE;
    float life_ = 1, lifeVar_ = 0, angle_ = 0, angleVar_ = 0;
    float speed_ = 0, speedVar_ = 0, radialAccel_ = 0, radialAccelVar_ = 0, tangentialAccel_ = 0,
          tangentialAccelVar_ = 0;
    Vec2 gravity_, posVar_;
    float startSize_ = 0, startSizeVar_ = 0, endSize_ = 0, endSizeVar_ = 0;
    float startSpin_ = 0, startSpinVar_ = 0, endSpin_ = 0, endSpinVar_ = 0;
    float startRadius_ = 0, startRadiusVar_ = 0, endRadius_ = 0, endRadiusVar_ = 0, rotatePerSecond_ = 0,
          rotatePerSecondVar_ = 0;
    Color4F startColor_, startColorVar_, endColor_, endColorVar_;
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
    Texture2D* texture_ = nullptr;
    bool autoRemoveOnFinish_ = false;
    Ref* finishedTarget_ = nullptr;
    SEL_CallFuncO finishedSelector_ = nullptr;
};

}  // namespace engine
