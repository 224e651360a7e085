#pragma once

#include <map>
#include <string>

namespace engine {

class ShaderProgram;

// Programs by key. Holds the built-in ones from the start; callers may add their own.
class ShaderCache {
public:
    static constexpr const char* POSITION_TEXTURE_COLOR = "ShaderPositionTextureColor";
    // Luminance of the texel (NTSC weights), its alpha kept; vertex colour not used.
    static constexpr const char* POSITION_TEXTURE_GRAY = "ShaderPositionTextureGray";
    static constexpr const char* POSITION_COLOR = "ShaderPositionColor";

    static ShaderCache* getInstance();
    ~ShaderCache();

    // Null for an unknown key.
    ShaderProgram* programForKey(const std::string& key);
    // The program under POSITION_TEXTURE_COLOR or POSITION_COLOR without a lookup by name (asked for at
    // every draw of a node without a program of its own).
    ShaderProgram* defaultProgram(bool textured) const { return textured ? textured_ : colored_; }
    // The cache retains the program; an existing one under the key is released.
    void addProgram(ShaderProgram* program, const std::string& key);
    // Re-creates the built-in programs (after a context loss programs re-compile on use anyway).
    void reloadDefaultShaders();

private:
    ShaderCache();
    void loadDefaultShaders();
    std::map<std::string, ShaderProgram*> programs_;
    ShaderProgram* textured_ = nullptr;  // held in programs_
    ShaderProgram* colored_ = nullptr;
};

}  // namespace engine
