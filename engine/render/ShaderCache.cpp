/*
 * Keeps one retained shader program per key and fills itself with the built-in ones when first
 * asked for. Two plain pointers shadow the map's default entries so that a draw can skip the
 * string lookup; addProgram is the one place that updates both.
 */
#include "engine/render/ShaderCache.h"

#include "engine/render/ShaderProgram.h"

namespace engine {

ShaderCache* ShaderCache::getInstance() {
    static ShaderCache* instance = new ShaderCache();
    return instance;
}

ShaderCache::ShaderCache() {
    loadDefaultShaders();
}

ShaderCache::~ShaderCache() {
    for (auto& entry : programs_) entry.second->release();
}

void ShaderCache::loadDefaultShaders() {
    // Compiled at their first draw: the grey one, for one, is not drawn on most screens.
    auto add = [this](const char* key, const char* frag) {
        // The new program is autoreleased; addProgram's retain is what keeps it alive.
        ShaderProgram* p =
            ShaderProgram::createWithSourcesAtFirstUse(ShaderProgram::positionTextureColorVert(), frag);
        if (p)
            addProgram(p, key);
    };
    add(POSITION_TEXTURE_COLOR, ShaderProgram::positionTextureColorFrag());
    add(POSITION_TEXTURE_GRAY, ShaderProgram::positionTextureGrayFrag());
    add(POSITION_COLOR, ShaderProgram::positionColorFrag());
}

void ShaderCache::reloadDefaultShaders() {
    loadDefaultShaders();
}

ShaderProgram* ShaderCache::programForKey(const std::string& key) {
    auto it = programs_.find(key);
    return it == programs_.end() ? nullptr : it->second;
}

void ShaderCache::addProgram(ShaderProgram* program, const std::string& key) {
    if (!program)
        return;
    // Retaining before the release below keeps a program alive when it is added again under its
    // own key.
    program->retain();
    auto it = programs_.find(key);
    if (it != programs_.end()) {
        it->second->release();
        it->second = program;
    } else {
        programs_.emplace(key, program);
    }
    // These pointers hold no reference of their own, so they must follow each replacement or they
    // would point at a released program.
    if (key == POSITION_TEXTURE_COLOR)
        textured_ = program;
    else if (key == POSITION_COLOR)
        colored_ = program;
}

}  // namespace engine
