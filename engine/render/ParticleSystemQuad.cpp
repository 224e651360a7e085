/*
 * Simulates a particle emitter on the CPU and draws its living particles as one batch of textured
 * quads. The init methods read a property-list dictionary into base values and variances and pick
 * a texture; emitParticle rolls one particle from them, storing changes per second instead of end
 * values. A step in update emits first, then ages, moves and removes particles in a flat vector,
 * and draw turns what is left into vertices. Mode 0 integrates velocity and acceleration, while
 * other modes swing the particle around its start at a changing radius. A system is active once
 * initialised; stopSystem ends emission but lets living particles finish, and resetSystem starts
 * over.
 */
#include "engine/render/ParticleSystemQuad.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/PropertyList.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {
constexpr float kDegToRad = 0.01745329252f;
// Bounds what a description can ask for, and with it the reserved vector and the quads of one
// draw.
constexpr unsigned kMaxParticles = 10000;

// Collects six bits per character and emits a byte whenever eight are there, so "TWFu" gives the
// three bytes of "Man". Characters outside the alphabet, such as line breaks and "=", are skipped,
// which lets wrapped text from a property list through. Left-over bits are dropped: "TQ==" holds
// 12 bits and gives the single byte "M".
std::vector<uint8_t> base64Decode(const std::string& in) {
    std::vector<uint8_t> out;
    unsigned buf = 0;
    int bits = 0;
    for (char ch : in) {
        int v;
        if (ch >= 'A' && ch <= 'Z')
            v = ch - 'A';
        else if (ch >= 'a' && ch <= 'z')
            v = ch - 'a' + 26;
        else if (ch >= '0' && ch <= '9')
            v = ch - '0' + 52;
        else if (ch == '+')
            v = 62;
        else if (ch == '/')
            v = 63;
        else
            continue;
        // Older bits simply shift out of the top of the unsigned value; only the lowest bits,
        // counted by the variable below, still matter.
        buf = (buf << 6) | static_cast<unsigned>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<uint8_t>((buf >> bits) & 0xFF));
        }
    }
    return out;
}

// gzip or zlib stream; the input itself when it is neither. Capped so a hostile file cannot exhaust memory.
std::vector<uint8_t> inflateAny(const std::vector<uint8_t>& in) {
    if (in.size() < 2 || !((in[0] == 0x1f && in[1] == 0x8b) || (in[0] == 0x78)))
        return in;
    z_stream zs{};
    // Adding 32 to the window bits makes zlib detect a gzip or zlib header by itself, so one call
    // serves both signatures tested above.
    if (inflateInit2(&zs, 32 + MAX_WBITS) != Z_OK)
        return {};
    std::vector<uint8_t> out;
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = static_cast<uInt>(in.size());
    uint8_t chunk[16384];
    int rc = Z_OK;
    // The 64 MiB limit is tested before each chunk, so the output can pass it by less than one
    // chunk. Stopping here leaves rc at Z_OK, which counts as failure below.
    while (rc == Z_OK && out.size() < (64u << 20)) {
        zs.next_out = chunk;
        zs.avail_out = sizeof chunk;
        rc = inflate(&zs, Z_NO_FLUSH);
        // Corrupt data ends the loop here, and so does a truncated stream, for which inflate
        // reports Z_BUF_ERROR once it can make no more progress.
        if (rc != Z_OK && rc != Z_STREAM_END)
            break;
        out.insert(out.end(), chunk, chunk + (sizeof chunk - zs.avail_out));
    }
    inflateEnd(&zs);
    // Partial output is discarded: a caller gets the whole stream or an empty vector.
    return rc == Z_STREAM_END ? out : std::vector<uint8_t>();
}

// A soft round dot for descriptions whose picture cannot be found.
Texture2D* defaultParticleTexture() {
    // The dot is built once and then found in the texture cache under this key.
    static const char* key = "engine:particle-dot";
    if (Texture2D* t = TextureCache::getInstance()->textureForKey(key))
        return t;
    const int n = 32;
    std::vector<uint8_t> rgba(n * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = (x + 0.5f - n / 2.f) / (n / 2.f), dy = (y + 0.5f - n / 2.f) / (n / 2.f);
            // Opacity falls from the centre to zero at the inscribed circle, and squaring it below
            // softens the rim. Pixel (15, 15) lies 0.044 from the centre, so a is 0.956 and alpha
            // 232; the corners lie beyond 1 and are clamped to 0.
            float a = std::clamp(1.f - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
            uint8_t* p = &rgba[(y * n + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(a * a * 255);
        }
    return TextureCache::getInstance()->addImage(Image(n, n, std::move(rgba)), key);
}

// Joins the prefix with the channel name, so "startColor" reads "startColorRed" and its three
// siblings.
Color4F readColor(Dictionary* d, const char* prefix) {
    std::string p(prefix);
    return Color4F(d->getFloat(p + "Red"), d->getFloat(p + "Green"), d->getFloat(p + "Blue"),
                   d->getFloat(p + "Alpha"));
}
}  // namespace

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) {
    auto* p = new ParticleSystemQuad();
    return autoreleasedIfInitialised(p, p->initWithFile(plistFile));
}

ParticleSystemQuad* ParticleSystemQuad::createWithDictionary(Dictionary* description,
                                                             const std::string& folder) {
    auto* p = new ParticleSystemQuad();
    return autoreleasedIfInitialised(p, p->initWithDictionary(description, folder));
}

// Gives up the references held on the texture and the call-back target.
ParticleSystemQuad::~ParticleSystemQuad() {
    if (texture_)
        texture_->release();
    if (finishedTarget_)
        finishedTarget_->release();
}

bool ParticleSystemQuad::initWithFile(const std::string& plistFile) {
    std::string full = FileUtils::getInstance()->fullPathForFilename(plistFile);
    Dictionary* d = full.empty() ? nullptr : PropertyList::readDictionary(full);
    if (!d) {
        logWarning("ParticleSystemQuad: cannot read \"%s\"", plistFile.c_str());
        return false;
    }
    // The full path of the file itself goes in as the folder. It serves as the base for finding
    // the picture and as part of the cache key for an embedded one, so two files with the same
    // texture name keep separate embedded pictures.
    return initWithDictionary(d, full);
}

bool ParticleSystemQuad::initWithDictionary(Dictionary* d, const std::string& folder) {
    if (!d || !Node::init())
        return false;
    int maxP = d->getInt("maxParticles");
    if (maxP <= 0) {
        logWarning("ParticleSystemQuad: description without particles");
        return false;
    }
    // The positive check above must come first, since a negative count would become a huge
    // unsigned number here.
    maxParticles_ = std::min<unsigned>(static_cast<unsigned>(maxP), kMaxParticles);
    particles_.reserve(maxParticles_);
    duration_ = d->getFloat("duration", DURATION_INFINITY);
    emitterMode_ = d->getInt("emitterType");
    // Clamped before the cast so that the enum holds one of its three declared values.
    positionType_ = static_cast<PositionType>(std::clamp(d->getInt("positionType"), 0, 2));
    life_ = d->getFloat("particleLifespan", 1.f);
    lifeVar_ = d->getFloat("particleLifespanVariance");
    angle_ = d->getFloat("angle");
    angleVar_ = d->getFloat("angleVariance");
    speed_ = d->getFloat("speed");
    speedVar_ = d->getFloat("speedVariance");
    gravity_ = Vec2(d->getFloat("gravityx"), d->getFloat("gravityy"));
    radialAccel_ = d->getFloat("radialAcceleration");
    radialAccelVar_ = d->getFloat("radialAccelVariance");
    tangentialAccel_ = d->getFloat("tangentialAcceleration");
    tangentialAccelVar_ = d->getFloat("tangentialAccelVariance");
    posVar_ = Vec2(d->getFloat("sourcePositionVariancex"), d->getFloat("sourcePositionVariancey"));
    startSize_ = d->getFloat("startParticleSize");
    startSizeVar_ = d->getFloat("startParticleSizeVariance");
    // A negative end size means that particles keep their start size; emitParticle tests for it.
    endSize_ = d->getFloat("finishParticleSize", -1.f);
    endSizeVar_ = d->getFloat("finishParticleSizeVariance");
    startSpin_ = d->getFloat("rotationStart");
    startSpinVar_ = d->getFloat("rotationStartVariance");
    endSpin_ = d->getFloat("rotationEnd");
    endSpinVar_ = d->getFloat("rotationEndVariance");
    // In radius mode particles travel from the maximum radius to the minimum one, hence start and
    // end.
    startRadius_ = d->getFloat("maxRadius");
    startRadiusVar_ = d->getFloat("maxRadiusVariance");
    endRadius_ = d->getFloat("minRadius");
    endRadiusVar_ = d->getFloat("minRadiusVariance");
    rotatePerSecond_ = d->getFloat("rotatePerSecond");
    rotatePerSecondVar_ = d->getFloat("rotatePerSecondVariance");
    startColor_ = readColor(d, "startColor");
    startColorVar_ = readColor(d, "startColorVariance");
    endColor_ = readColor(d, "finishColor");
    endColorVar_ = readColor(d, "finishColorVariance");
    blend_ = BlendFunc{static_cast<unsigned>(d->getInt("blendFuncSource", blend::ONE)),
                       static_cast<unsigned>(d->getInt("blendFuncDestination", blend::ONE_MINUS_SRC_ALPHA))};
    // Textures are premultiplied: a straight-alpha source factor would darken the edges twice.
    if (blend_.src == blend::SRC_ALPHA)
        blend_.src = blend::ONE;
    // Chosen so that births balance deaths with a full pool: 100 particles living 2 seconds give
    // 50 per second. It is computed once, so a later setLife does not change the rate.
    emissionRate_ = life_ > 0 ? static_cast<float>(maxParticles_) / life_ : static_cast<float>(maxParticles_);

    // The picture is looked for in order: the file relative to the description, the bare texture
    // name, the embedded data, and last the built-in dot.
    Texture2D* texture = nullptr;
    std::string textureName = d->getString("textureFileName");
    if (!textureName.empty()) {
        std::string path = FileUtils::getInstance()->fullPathFromRelativeFile(textureName, folder);
        if (FileUtils::getInstance()->isFileExist(path))
            texture = TextureCache::getInstance()->addImage(path);
        if (!texture)
            texture = TextureCache::getInstance()->addImage(textureName);
    }
    std::string embedded = d->getString("textureImageData");
    if (!texture && !embedded.empty()) {
        // Looking the key up before decoding spares later systems with the same folder and texture
        // name the base64 and inflate work.
        std::string key = folder + "#" + textureName;
        texture = TextureCache::getInstance()->textureForKey(key);
        if (!texture) {
            std::vector<uint8_t> bytes = inflateAny(base64Decode(embedded));
            Image image;
            if (!bytes.empty() && image.initWithData(bytes.data(), bytes.size()))
                texture = TextureCache::getInstance()->addImage(image, key);
        }
    }
    if (!texture)
        texture = defaultParticleTexture();
    setTexture(texture);
    active_ = true;
    elapsed_ = emitCounter_ = 0;
    Node::setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void ParticleSystemQuad::setTexture(Texture2D* texture) {
    assignRetained(texture_, texture);
}

void ParticleSystemQuad::setFinishedCallback(Ref* target, SEL_CallFuncO selector) {
    assignRetained(finishedTarget_, target);
    finishedSelector_ = selector;
}

// Scheduled updates run only between enter and exit, so particles stand still while the node is
// out of the running scene.
void ParticleSystemQuad::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystemQuad::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

// Ends emission only. Living particles stay in the vector and update goes on ageing them until it
// is empty, which is what the finish check waits for.
void ParticleSystemQuad::stopSystem() {
    active_ = false;
    elapsed_ = duration_;
    emitCounter_ = 0;
}

// Drops living particles at once and restarts the duration. The generator is not reseeded, so the
// new run continues its random sequence.
void ParticleSystemQuad::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    particles_.clear();
}

// Every variance draws from this one generator, so adding, removing or reordering calls changes
// what a given seed produces.
float ParticleSystemQuad::rnd() {
    return std::uniform_real_distribution<float>(-1.f, 1.f)(random_);
}

void ParticleSystemQuad::emitParticle() {
    Particle p;
    p.timeToLive = std::max(0.f, life_ + lifeVar_ * rnd());
    // Despite the name nothing is interpolated: each channel moves by up to its variance either
    // way and is clamped. Red 0.9 with variance 0.3 lands between 0.6 and 1.
    auto lerpColor = [this](const Color4F& c, const Color4F& v) {
        return Color4F(std::clamp(c.r + v.r * rnd(), 0.f, 1.f), std::clamp(c.g + v.g * rnd(), 0.f, 1.f),
                       std::clamp(c.b + v.b * rnd(), 0.f, 1.f), std::clamp(c.a + v.a * rnd(), 0.f, 1.f));
    };
    Color4F start = lerpColor(startColor_, startColorVar_), end = lerpColor(endColor_, endColorVar_);
    p.color = start;
    // Keeps the divisions below away from zero. A particle with no lifetime is removed by the loop
    // in the same update, so its deltas are never applied.
    float ttl = p.timeToLive > 0 ? p.timeToLive : 1.f;
    p.deltaColor = Color4F((end.r - start.r) / ttl, (end.g - start.g) / ttl, (end.b - start.b) / ttl,
                           (end.a - start.a) / ttl);
    p.size = std::max(0.f, startSize_ + startSizeVar_ * rnd());
    if (endSize_ < 0)
        p.deltaSize = 0;
    else
        p.deltaSize = (std::max(0.f, endSize_ + endSizeVar_ * rnd()) - p.size) / ttl;
    float spinStart = startSpin_ + startSpinVar_ * rnd(), spinEnd = endSpin_ + endSpinVar_ * rnd();
    p.rotation = spinStart;
    p.deltaRotation = (spinEnd - spinStart) / ttl;
    // FREE particles remember the world position of the emitter at birth and stay behind when it
    // moves. The other two types start at the node's origin and follow it alike.
    Vec2 origin = positionType_ == PositionType::FREE ? convertToWorldSpace(Vec2::ZERO) : Vec2::ZERO;
    p.start = origin;
    // An offset from start, not a position in the node. In radius mode update overwrites it before
    // the particle is drawn, so the position variance only acts in mode 0.
    p.pos = Vec2(posVar_.x * rnd(), posVar_.y * rnd());
    float a = (angle_ + angleVar_ * rnd()) * kDegToRad;
    if (emitterMode_ == 0) {
        float s = speed_ + speedVar_ * rnd();
        p.dir = Vec2(std::cos(a), std::sin(a)) * s;
        p.radialAccel = radialAccel_ + radialAccelVar_ * rnd();
        p.tangentialAccel = tangentialAccel_ + tangentialAccelVar_ * rnd();
    } else {
        float r0 = startRadius_ + startRadiusVar_ * rnd(), r1 = endRadius_ + endRadiusVar_ * rnd();
        p.radius = r0;
        p.deltaRadius = (r1 - r0) / ttl;
        p.angle = a;
        // Holds radians per second after this conversion, whatever the field name says; update
        // adds it to an angle in radians.
        p.degreesPerSecond = (rotatePerSecond_ + rotatePerSecondVar_ * rnd()) * kDegToRad;
    }
    particles_.push_back(p);
}

void ParticleSystemQuad::update(float dt) {
    if (dt < 0)
        return;
    if (active_ && emissionRate_ > 0) {
        float rate = 1.f / emissionRate_;
        // Time is not saved up while the pool is full; otherwise a burst would follow as soon as
        // places came free.
        if (particles_.size() < maxParticles_)
            emitCounter_ += dt;
        // Emits one particle per whole interval and carries the rest over. At 50 per second the
        // interval is 0.02, so a step of 0.05 emits two and keeps 0.01.
        while (particles_.size() < maxParticles_ && emitCounter_ > rate) {
            emitParticle();
            emitCounter_ -= rate;
        }
        elapsed_ += dt;
        if (duration_ != DURATION_INFINITY && duration_ < elapsed_)
            stopSystem();
    }
    // Particles born above pass through this loop too and are aged by the full step.
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // The last particle fills the gap, which avoids shifting the vector but does not keep
            // the order. The index stays put so that the moved particle gets its own step.
            particles_[i] = particles_.back();
            particles_.pop_back();
            continue;
        }
        if (emitterMode_ == 0) {
            // A particle exactly on its start has no direction, so it gets no radial or tangential
            // pull instead of normalising a zero vector.
            Vec2 radial = p.pos.lengthSquared() > 0 ? p.pos.normalized() : Vec2::ZERO;
            Vec2 tangential(-radial.y, radial.x);
            Vec2 accel = gravity_ + radial * p.radialAccel + tangential * p.tangentialAccel;
            // Velocity changes before position, so the move already includes this step's
            // acceleration.
            p.dir += accel * dt;
            p.pos += p.dir * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            p.pos = Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
        }
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }
    // Without auto-removal or without a parent the call-back is not made, even when the last
    // particle has died.
    if (!active_ && particles_.empty() && autoRemoveOnFinish_ && parent_) {
        // The call-back may release the last holder of this system: keep it alive to the end of the call.
        retain();
        // Copied and retained before removal, so the call does not depend on the members still
        // being the same afterwards. The call-back runs with the system already detached.
        Ref* target = finishedTarget_;
        SEL_CallFuncO selector = finishedSelector_;
        if (target)
            target->retain();
        removeFromParentAndCleanup(true);
        if (target && selector)
            (target->*selector)(nullptr);
        if (target)
            target->release();
        // Must stay the last statement, as it may destroy this object.
        release();
    }
}

void ParticleSystemQuad::draw(Renderer* renderer, const AffineTransform& world) {
    if (!renderer || !texture_ || particles_.empty())
        return;
    std::vector<V3F_C4B_T2F_Quad> quads;
    quads.reserve(particles_.size());
    // Free particles were placed in world space at emission; bring them into this node's space.
    AffineTransform toNode =
        positionType_ == PositionType::FREE ? worldToNodeTransform() : AffineTransform::IDENTITY;
    for (const Particle& p : particles_) {
        // Everything is added up in node space, and corner then applies the world transform once.
        Vec2 centre = toNode.apply(p.start) + p.pos;
        float h = p.size * 0.5f;
        // The minus makes positive rotations turn clockwise with y pointing up: at 90 degrees the
        // top of the quad points right.
        float r = -p.rotation * kDegToRad, cr = std::cos(r), sr = std::sin(r);
        auto corner = [&](float x, float y) {
            return world.apply(centre + Vec2(x * cr - y * sr, x * sr + y * cr));
        };
        V3F_C4B_T2F_Quad q;
        Vec2 tl = corner(-h, h), bl = corner(-h, -h), tr = corner(h, h), br = corner(h, -h);
        float a = std::clamp(p.color.a, 0.f, 1.f);
        auto c8 = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
        struct {
            V3F_C4B_T2F* v;
            Vec2 p;
            float u, tv;
        } cs[4] = {{&q.tl, tl, 0, 0}, {&q.bl, bl, 0, 1}, {&q.tr, tr, 1, 0}, {&q.br, br, 1, 1}};
        for (auto& c : cs) {
            c.v->x = c.p.x;
            c.v->y = c.p.y;
            c.v->u = c.u;
            c.v->v = c.tv;
            // Colour is multiplied by alpha to match premultiplied textures. Full red at alpha 0.5
            // becomes red 128, alpha 128. The clamps in c8 catch channels that the last step
            // carried slightly past their range.
            c.v->r = c8(p.color.r * a);
            c.v->g = c8(p.color.g * a);
            c.v->b = c8(p.color.b * a);
            c.v->a = c8(a);
        }
        quads.push_back(q);
    }
    renderer->drawQuads(quads.data(), quads.size(), texture_, blend_, nullptr);
}

}  // namespace engine
