/*
 * Loads an emitter's settings and texture from a property list, then spawns, moves and draws its
 * particles. init() fills the settings and derives the emission rate; while the node is entered,
 * update() calls emit() for new particles and steps the living ones, and draw() turns them into
 * one batch of textured triangles. Each particle remembers the world place where it was emitted,
 * so moving the node later does not drag it along. Stopping ends emission only, and living
 * particles play out their time.
 */
#include "engine/sprite/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/base/PropertyList.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"

namespace eng {

namespace {

constexpr float kDegToRad = float(M_PI) / 180.f;

// A missing key and a null value both give the fallback, which lets callers pass -1 to tell an
// absent setting from 0.
float number(const ValueMap& m, const char* key, float fallback = 0) {
    auto it = m.find(key);
    return it == m.end() || it->second.isNull() ? fallback : it->second.asFloat();
}

// Joins the prefix to the channel name, so "startColor" reads "startColorRed" and so on; an absent
// channel is 0.
Color4F colour(const ValueMap& m, const std::string& prefix) {
    return {number(m, (prefix + "Red").c_str()), number(m, (prefix + "Green").c_str()),
            number(m, (prefix + "Blue").c_str()), number(m, (prefix + "Alpha").c_str())};
}

// Clamps before converting, since a float outside the byte range has no defined conversion. Adding
// 0.5 rounds to nearest: 0.5 becomes 127.5, then 128.
uint8_t toByte(float v) {
    return uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

// A particle file, parsed once for each version of it on disk: the battle makes an emitter on
// every tap, and parsing the file each time cost more than all the rest of the tap. Empty when
// the file cannot be read (not kept, so every attempt logs).
const ValueMap& particleFile(const std::string& path) {
    struct Entry {
        std::filesystem::file_time_type stamp;
        std::uintmax_t size = 0;
        ValueMap map;
    };
    // Keyed by full path, so different spellings that resolve to one file share an entry.
    // References to map elements survive later insertions, but a changed file overwrites its
    // entry, so callers should read the result at once and not keep it.
    static std::unordered_map<std::string, Entry> cache;
    static const ValueMap none;
    const std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    if (full.empty()) return none;
    std::error_code error;
    const auto stamp = std::filesystem::last_write_time(full, error);
    // The size is asked for only if the time stamp was read, because a successful file_size()
    // would clear the earlier error.
    const std::uintmax_t size = error ? 0 : std::filesystem::file_size(full, error);
    if (error) return none;
    if (auto it = cache.find(full); it != cache.end() && it->second.stamp == stamp && it->second.size == size)
        return it->second.map;
    ValueMap map = PropertyList::readMapFromFile(path);
    if (map.empty()) return none;
    Entry& entry = cache[full];
    entry = {stamp, size, std::move(map)};
    return entry.map;
}

}  // namespace

RefPtr<ParticleSystem> ParticleSystem::create(const std::string& plistFile) {
    return makeRef<ParticleSystem>(plistFile);
}

// Fails on an unreadable file, a particle count outside 1 to 10000, or a missing texture; other
// absent settings take defaults.
bool ParticleSystem::init(const std::string& plistFile) {
    if (!Node::init()) return false;
    const ValueMap& m = particleFile(plistFile);
    if (m.empty()) {
        log("ParticleSystem: cannot read \"%s\"", plistFile.c_str());
        return false;
    }
    maxParticles_ = int(number(m, "maxParticles"));
    if (maxParticles_ <= 0 || maxParticles_ > 10000) {
        log("ParticleSystem: \"%s\" has maxParticles %d", plistFile.c_str(), maxParticles_);
        return false;
    }
    s_.emitterType = int(number(m, "emitterType"));
    s_.angle = number(m, "angle");
    s_.angleVar = number(m, "angleVariance");
    // A negative duration, the default, emits until stopSystem() is called.
    duration_ = number(m, "duration", -1);
    blend_ =
        blendModeFromGl(int(number(m, "blendFuncSource", 770)), int(number(m, "blendFuncDestination", 771)));
    s_.startColor = colour(m, "startColor");
    s_.startColorVar = colour(m, "startColorVariance");
    s_.endColor = colour(m, "finishColor");
    s_.endColorVar = colour(m, "finishColorVariance");
    s_.startSize = number(m, "startParticleSize");
    s_.startSizeVar = number(m, "startParticleSizeVariance");
    // A negative finish size, the default, makes each particle keep the size it starts with.
    s_.endSize = number(m, "finishParticleSize", -1);
    s_.endSizeVar = number(m, "finishParticleSizeVariance");
    s_.sourcePos = {number(m, "sourcePositionx"), number(m, "sourcePositiony")};
    s_.sourcePosVar = {number(m, "sourcePositionVariancex"), number(m, "sourcePositionVariancey")};
    s_.startSpin = number(m, "rotationStart");
    s_.startSpinVar = number(m, "rotationStartVariance");
    s_.endSpin = number(m, "rotationEnd");
    s_.endSpinVar = number(m, "rotationEndVariance");
    s_.gravity = {number(m, "gravityx"), number(m, "gravityy")};
    s_.speed = number(m, "speed");
    s_.speedVar = number(m, "speedVariance");
    s_.radialAccel = number(m, "radialAcceleration");
    s_.radialAccelVar = number(m, "radialAccelVariance");
    s_.tangentialAccel = number(m, "tangentialAcceleration");
    s_.tangentialAccelVar = number(m, "tangentialAccelVariance");
    s_.maxRadius = number(m, "maxRadius");
    s_.maxRadiusVar = number(m, "maxRadiusVariance");
    s_.minRadius = number(m, "minRadius");
    s_.rotatePerSecond = number(m, "rotatePerSecond");
    s_.rotatePerSecondVar = number(m, "rotatePerSecondVariance");
    s_.life = std::max(0.f, number(m, "particleLifespan", 1));
    s_.lifeVar = number(m, "particleLifespanVariance");
    // Emits just fast enough to keep the system full: 100 particles living 2 s need 50 a second.
    // With a zero lifespan the division is replaced by a fixed factor of 30.
    emissionRate_ = s_.life > 0 ? float(maxParticles_) / s_.life : float(maxParticles_) * 30.f;

    std::string name = m.count("textureFileName") ? m.at("textureFileName").asString() : std::string();
    // The texture name is relative to the particle file: "fx/spark.plist" naming "dot.png" loads
    // "fx/dot.png".
    std::string texPath = (std::filesystem::path(plistFile).parent_path() / name).string();
    texture_ = name.empty() ? nullptr : TextureCache::getInstance()->addImage(texPath);
    if (!texture_) {
        log("ParticleSystem: \"%s\" has no readable texture \"%s\"", plistFile.c_str(), name.c_str());
        return false;
    }
    // update() never emits beyond maxParticles_, so the list does not reallocate while running.
    particles_.reserve(size_t(maxParticles_));
    setAnchorPoint({0, 0});
    return true;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

// Leaves particles_ alone, so living particles fade out by themselves; resetSystem() drops them at
// once.
void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = duration_;
    emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

float ParticleSystem::randomMinus1To1() {
    return std::uniform_real_distribution<float>(-1.f, 1.f)(random_);
}

// Creates one particle, varying each setting as base + variance * random in -1 to 1: speed 100
// with variance 20 gives 80 to 120. Changes over the lifetime are stored as rates per second, so
// update() only has to add them up.
void ParticleSystem::emit(const Affine& emitterToWorld) {
    Particle p{};
    p.life = std::max(0.f, s_.life + s_.lifeVar * randomMinus1To1());
    // The emitter's world position is frozen here, while p.pos stays an offset from it.
    p.origin = emitterToWorld.apply({0, 0});
    p.pos = {s_.sourcePos.x + s_.sourcePosVar.x * randomMinus1To1(),
             s_.sourcePos.y + s_.sourcePosVar.y * randomMinus1To1()};
    auto vary = [this](const Color4F& c, const Color4F& v) {
        return Color4F(std::clamp(c.r + v.r * randomMinus1To1(), 0.f, 1.f),
                       std::clamp(c.g + v.g * randomMinus1To1(), 0.f, 1.f),
                       std::clamp(c.b + v.b * randomMinus1To1(), 0.f, 1.f),
                       std::clamp(c.a + v.a * randomMinus1To1(), 0.f, 1.f));
    };
    Color4F start = vary(s_.startColor, s_.startColorVar), end = vary(s_.endColor, s_.endColorVar);
    // Turns a total change into a rate: from size 10 to 4 over 2 s, inv is 0.5 and deltaSize is
    // -3. A zero lifetime gives rate 0 instead of a division by zero.
    float inv = p.life > 0 ? 1 / p.life : 0;
    p.color = start;
    p.deltaColor = {(end.r - start.r) * inv, (end.g - start.g) * inv, (end.b - start.b) * inv,
                    (end.a - start.a) * inv};
    p.size = std::max(0.f, s_.startSize + s_.startSizeVar * randomMinus1To1());
    float endSize = s_.endSize < 0 ? p.size : std::max(0.f, s_.endSize + s_.endSizeVar * randomMinus1To1());
    p.deltaSize = (endSize - p.size) * inv;
    p.rotation = s_.startSpin + s_.startSpinVar * randomMinus1To1();
    p.deltaRotation = (s_.endSpin + s_.endSpinVar * randomMinus1To1() - p.rotation) * inv;
    float a = (s_.angle + s_.angleVar * randomMinus1To1()) * kDegToRad;
    // Type 0 launches the particle with a velocity and accelerations. Any other type puts it on a
    // circle whose radius goes from the maximum to the minimum over its life.
    if (s_.emitterType == 0) {
        float speed = s_.speed + s_.speedVar * randomMinus1To1();
        p.dir = {std::cos(a) * speed, std::sin(a) * speed};
        p.radialAccel = s_.radialAccel + s_.radialAccelVar * randomMinus1To1();
        p.tangentialAccel = s_.tangentialAccel + s_.tangentialAccelVar * randomMinus1To1();
    } else {
        p.radius = s_.maxRadius + s_.maxRadiusVar * randomMinus1To1();
        p.deltaRadius = (s_.minRadius - p.radius) * inv;
        p.angle = a;
        // Holds radians per second despite its name, to match p.angle.
        p.degreesPerSecond = (s_.rotatePerSecond + s_.rotatePerSecondVar * randomMinus1To1()) * kDegToRad;
    }
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (active_) {
        if (emissionRate_ > 0) {
            const Affine toWorld = getNodeToWorldTransform();
            // Seconds between two particles. At 50 a second this is 0.02, so a 1/30 s frame emits
            // one particle and leaves about 0.013 in emitCounter_, and the next frame emits two.
            float rate = 1 / emissionRate_;
            emitCounter_ += dt;
            while (emitCounter_ > rate && int(particles_.size()) < maxParticles_) {
                emit(toWorld);
                emitCounter_ -= rate;
            }
            // While the system is full the unspent time is capped at one particle's worth;
            // otherwise it would pile up and burst out as soon as places became free.
            if (int(particles_.size()) >= maxParticles_) emitCounter_ = std::min(emitCounter_, rate);
        }
        elapsed_ += dt;
        // Checked after emitting, so even a duration of 0 gets one update's worth of particles.
        if (duration_ >= 0 && elapsed_ > duration_) stopSystem();
    }
    // Particles emitted above are aged in this same pass.
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.life -= dt;
        if (p.life <= 0) {
            // Fills the gap with the last particle and leaves i unchanged, so the moved one is
            // still stepped in this pass. Removal is cheap this way, but the order of particles is
            // not kept.
            particles_[i] = particles_.back();
            particles_.pop_back();
            continue;
        }
        if (s_.emitterType == 0) {
            Vec2 radial;
            float len = p.pos.length();
            // At the emission centre there is no outward direction, and dividing by a zero length
            // must be avoided.
            if (len > 0) radial = p.pos / len;
            // The outward direction turned a quarter: (1, 0) becomes (0, 1).
            Vec2 tangential(-radial.y, radial.x);
            Vec2 accel = s_.gravity + radial * p.radialAccel + tangential * p.tangentialAccel;
            // Velocity changes before position, so the new acceleration already counts in this
            // frame's movement.
            p.dir += accel * dt;
            p.pos += p.dir * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            // The position is rebuilt from angle and radius each frame, replacing the offset set
            // in emit(). The minus signs place the particle opposite its angle: angle 0 with
            // radius 10 gives (-10, 0).
            p.pos = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
        }
        p.color = {p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
                   p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt};
        p.size = std::max(0.f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }
    // Removal comes last, so no member is touched after the node has left its parent.
    if (isFinished() && autoRemove_ && getParent()) removeFromParent();
}

void ParticleSystem::draw(Renderer& renderer, const Affine& nodeToWorld) {
    if (particles_.empty()) return;
    const Color3B tint = getDisplayedColor();
    const float opacity = float(getDisplayedOpacity()) / 255.f;
    // Free mode: each particle at its own emission place; the node's current scale and turn
    // apply to its offset and size.
    const Affine linear{nodeToWorld.a, nodeToWorld.b, nodeToWorld.c, nodeToWorld.d, 0, 0};
    // The square root of the area factor gives one uniform scale: 2 by 3 becomes about 2.45, so
    // quads stay square. The absolute value keeps a mirrored node from producing the root of a
    // negative number.
    const float scale = std::sqrt(std::abs(nodeToWorld.a * nodeToWorld.d - nodeToWorld.b * nodeToWorld.c));
    // Member buffers are reused, since clear() keeps their capacity from one draw to the next.
    std::vector<Vertex>& vertices = vertices_;
    std::vector<int>& indices = indices_;
    vertices.clear();
    indices.clear();
    for (const Particle& p : particles_) {
        Vec2 centre = p.origin + linear.applyVector(p.pos);
        float half = p.size * scale / 2;
        Color4B c(toByte(p.color.r * float(tint.r) / 255.f), toByte(p.color.g * float(tint.g) / 255.f),
                  toByte(p.color.b * float(tint.b) / 255.f), toByte(p.color.a * opacity));
        // Tested after rounding to a byte, so particles too faint to show cost no vertices.
        if (c.a == 0 || half <= 0) continue;
        // Rotation in degrees, clockwise on screen.
        float r = -p.rotation * kDegToRad, cs = std::cos(r), sn = std::sin(r);
        // Turns a corner's offset about the particle's centre; the node's own rotation moves the
        // centre but does not turn the quad.
        auto corner = [&](float x, float y, float u, float v) {
            vertices.push_back({centre.x + x * cs - y * sn, centre.y + x * sn + y * cs, c, u, v});
        };
        int base = int(vertices.size());
        corner(-half, half, 0, 0);
        corner(half, half, 1, 0);
        corner(-half, -half, 0, 1);
        corner(half, -half, 1, 1);
        // Two triangles share the diagonal from corner 0 to corner 3. The second particle has base
        // 4, so its first triangle is 4, 5, 7.
        for (int k : {0, 1, 3, 0, 3, 2}) indices.push_back(base + k);
    }
    // Positions are already in the world.
    renderer.drawTriangles(texture_, vertices, indices, blend_);
}

std::string ParticleSystem::describe() const {
    // 48 bytes hold the longest text: 20 digits for a 64-bit count, 19 more characters and the
    // terminator.
    char buf[48];
    std::snprintf(buf, sizeof buf, "%zu particles%s", particles_.size(), active_ ? "" : ", stopped");
    return buf;
}

}  // namespace eng
