/*
 * Holds shader sources and attribute bindings, and turns them into a back end program when one is
 * needed. The order is init, then addAttribute, then link or linkAtFirstUse; after that handleFor
 * hands out the compiled handle and caches it for one context. Because the sources stay in memory,
 * a new context simply leads to another compile.
 */
#include "engine/render/ShaderProgram.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/backend/RenderBackend.h"

namespace engine {

// The attribute names must equal the ATTRIBUTE_NAME constants, and the varyings must match those
// the fragment sources below declare.
const char* ShaderProgram::positionTextureColorVert() {
    return "attribute vec4 a_position;\n"
           "attribute vec4 a_color;\n"
           "attribute vec2 a_texCoord;\n"
           "uniform mat4 u_MVPMatrix;\n"
           "varying lowp vec4 v_fragmentColor;\n"
           "varying mediump vec2 v_texCoord;\n"
           "void main() {\n"
           "    gl_Position = u_MVPMatrix * a_position;\n"
           "    v_fragmentColor = a_color;\n"
           "    v_texCoord = a_texCoord;\n"
           "}\n";
}

// Vertex colours from Sprite and Scale9Sprite are premultiplied, as the texels are, so a plain
// product stays premultiplied.
const char* ShaderProgram::positionTextureColorFrag() {
    return "precision mediump float;\n"
           "varying lowp vec4 v_fragmentColor;\n"
           "varying mediump vec2 v_texCoord;\n"
           "uniform sampler2D u_texture;\n"
           "void main() {\n"
           "    gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord);\n"
           "}\n";
}

const char* ShaderProgram::positionTextureGrayFrag() {
    // Texels are premultiplied, so the grey of a premultiplied colour stays premultiplied. The vertex colour
    // is left out on purpose: a grey sprite looks the same whatever colour or opacity it is given.
    return "precision mediump float;\n"
           "varying lowp vec4 v_fragmentColor;\n"
           "varying mediump vec2 v_texCoord;\n"
           "uniform sampler2D u_texture;\n"
           "void main() {\n"
           "    vec4 c = texture2D(u_texture, v_texCoord);\n"
           "    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));\n"
           "    gl_FragColor = vec4(grey, grey, grey, c.a);\n"
           "}\n";
}

// Runs with the same vertex source as the textured programs; GLSL ES lets a fragment shader leave
// out a varying that the vertex shader writes.
const char* ShaderProgram::positionColorFrag() {
    return "precision mediump float;\n"
           "varying lowp vec4 v_fragmentColor;\n"
           "void main() {\n"
           "    gl_FragColor = v_fragmentColor;\n"
           "}\n";
}

namespace {
ShaderProgram* withStandardAttributes(const char* vertexSource, const char* fragmentSource) {
    auto* p = new ShaderProgram();
    if (!p->initWithVertexShaderByteArray(vertexSource, fragmentSource)) {
        // Deleted directly, since the program has not been autoreleased yet and nobody else holds
        // it.
        delete p;
        return nullptr;
    }
    p->addAttribute(ShaderProgram::ATTRIBUTE_NAME_POSITION, ShaderProgram::VERTEX_ATTRIB_POSITION);
    p->addAttribute(ShaderProgram::ATTRIBUTE_NAME_COLOR, ShaderProgram::VERTEX_ATTRIB_COLOR);
    p->addAttribute(ShaderProgram::ATTRIBUTE_NAME_TEX_COORD, ShaderProgram::VERTEX_ATTRIB_TEX_COORD);
    p->autorelease();
    return p;
}
}  // namespace

ShaderProgram* ShaderProgram::createWithSources(const char* vertexSource, const char* fragmentSource) {
    ShaderProgram* p = withStandardAttributes(vertexSource, fragmentSource);
    // The result of link() is not passed on: a program that fails to compile is still returned,
    // and its handleFor gives 0.
    if (p)
        p->link();
    return p;
}

ShaderProgram* ShaderProgram::createWithSourcesAtFirstUse(const char* vertexSource, const char* fragmentSource) {
    ShaderProgram* p = withStandardAttributes(vertexSource, fragmentSource);
    if (p)
        p->linkAtFirstUse();
    return p;
}

ShaderProgram::~ShaderProgram() {
    releaseHandle();
}

bool ShaderProgram::initWithVertexShaderByteArray(const char* vertexSource, const char* fragmentSource) {
    if (!vertexSource || !fragmentSource || !*vertexSource || !*fragmentSource)
        return false;
    // A second init drops the old handle and the attributes, so the attributes must be added and
    // the program linked again before handleFor gives anything but 0.
    releaseHandle();
    vertexSource_ = vertexSource;
    fragmentSource_ = fragmentSource;
    attributes_.clear();
    linked_ = false;
    failed_ = false;
    return true;
}

void ShaderProgram::addAttribute(const char* name, int index) {
    if (!name)
        return;
    // A name is bound once; adding it again changes its index. The list is read when the program
    // is created, so a change after that needs a new link().
    for (auto& a : attributes_) {
        if (a.first == name) {
            a.second = index;
            return;
        }
    }
    attributes_.emplace_back(name, index);
}

bool ShaderProgram::link() {
    // Testing one source is enough, as init accepts both or neither.
    if (vertexSource_.empty())
        return false;
    releaseHandle();
    failed_ = false;
    linked_ = true;
    // Without a GL renderer, true means only that the program is ready to be compiled by a later
    // handleFor.
    Renderer* r = Renderer::current();
    if (r && r->hasGL())
        return handleFor(r->backend()) != 0;
    return true;
}

void ShaderProgram::linkAtFirstUse() {
    if (vertexSource_.empty())
        return;
    releaseHandle();
    failed_ = false;
    linked_ = true;
}

unsigned ShaderProgram::handleFor(RenderBackend* backend) {
    if (!backend || !linked_)
        return 0;
    if (handle_ && handleContext_ == backend->contextId())
        return handle_;
    // A failure counts for the context it happened in. There, later calls return 0 at once instead
    // of compiling and logging at every draw; a different context gets one new try.
    if (handleContext_ != backend->contextId())
        failed_ = false;
    if (failed_)
        return 0;
    // A handle from another context is overwritten here, not deleted, because its number has no
    // meaning in this one.
    handle_ = backend->createProgram(vertexSource_, fragmentSource_, attributes_, &errorLog_);
    handleContext_ = backend->contextId();
    if (!handle_) {
        failed_ = true;
        logError("ShaderProgram: link failed: %s", errorLog_.c_str());
    }
    return handle_;
}

void ShaderProgram::releaseHandle() {
    Renderer* r = Renderer::current();
    // Deletes only in the context that made the handle; elsewhere the same number could belong to
    // a different program.
    if (handle_ && r && r->backend()->contextId() == handleContext_)
        r->backend()->deleteProgram(handle_);
    handle_ = 0;
    handleContext_ = 0;
}

}  // namespace engine
