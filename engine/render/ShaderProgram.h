#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class RenderBackend;

// A GLSL ES 1.00 program from vertex and fragment source. Attributes are bound by name before linking; the
// Renderer sets the built-in uniforms for every draw: "u_MVPMatrix" (mat4) and "u_texture" (sampler, unit 0).
// The program is compiled in each GL context it is used in, so it survives a context loss.
class ShaderProgram : public Ref {
public:
    static constexpr int VERTEX_ATTRIB_POSITION = 0;
    static constexpr int VERTEX_ATTRIB_COLOR = 1;
    static constexpr int VERTEX_ATTRIB_TEX_COORD = 2;
    static constexpr const char* ATTRIBUTE_NAME_POSITION = "a_position";
    static constexpr const char* ATTRIBUTE_NAME_COLOR = "a_color";
    static constexpr const char* ATTRIBUTE_NAME_TEX_COORD = "a_texCoord";

    // Sources of the built-in programs, for programs that reuse one half.
    static const char* positionTextureColorVert();
    static const char* positionTextureColorFrag();
    static const char* positionTextureGrayFrag();
    static const char* positionColorFrag();

    // A program with the three standard attributes bound and linked; null when the sources are empty.
    static ShaderProgram* createWithSources(const char* vertexSource, const char* fragmentSource);
    // The same, compiled and linked at its first draw.
    static ShaderProgram* createWithSourcesAtFirstUse(const char* vertexSource, const char* fragmentSource);

    ShaderProgram() = default;
    ~ShaderProgram() override;

    bool initWithVertexShaderByteArray(const char* vertexSource, const char* fragmentSource);
    void addAttribute(const char* name, int index);
    // Compiles and links now when a GL renderer is current (false and a logged error on failure);
    // otherwise on first use.
    bool link();
    // Linked at its first draw, never before: for programs a run may never draw with.
    void linkAtFirstUse();
    // The built-in uniforms are looked up and set by the Renderer at every draw; kept for callers that
    // follow the usual init sequence.
    void updateUniforms() {}
    void use() {}
    void setUniformsForBuiltins() {}

    const std::string& getVertexSource() const { return vertexSource_; }
    const std::string& getFragmentSource() const { return fragmentSource_; }
    const std::vector<std::pair<std::string, int>>& getAttributes() const { return attributes_; }
    const std::string& getErrorLog() const { return errorLog_; }
    bool isLinked() const { return linked_; }

    // The back end's program, compiled in its current context when needed; 0 when it does not compile.
    unsigned handleFor(RenderBackend* backend);

private:
    void releaseHandle();

    std::string vertexSource_, fragmentSource_;
    std::vector<std::pair<std::string, int>> attributes_;
    std::string errorLog_;
    bool linked_ = false;
    bool failed_ = false;
    unsigned handle_ = 0;
    unsigned handleContext_ = 0;
};

}  // namespace engine
