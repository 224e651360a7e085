/*
 * Draws textured triangles through OpenGL ES 2, either in a surfaceless EGL context it creates and
 * renders from into its own framebuffer, or in a context the host has already made current. A
 * frame runs from beginFrame through state changes and drawTriangles to endFrame, and readPixels
 * can fetch the result. The bound program, texture and blend function are remembered so that
 * repeated binds are skipped, which means a method that binds or deletes one of them must keep the
 * record in step. Each new context gets its own number, by which holders of GL names can tell that
 * theirs are gone.
 */
#include "engine/render/backend/Gles2Backend.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <atomic>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

namespace {
// Incremented before use, so the first context gets 1001. The number 0 is left to mean that no
// context is current.
std::atomic<unsigned> g_nextContextId{1000};
// Follows the back end that last created a context or began a frame, and returns to 0 when that
// back end gives its context up.
unsigned g_currentContextId = 0;
}  // namespace

struct Gles2Backend::Egl {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    // Stays null when no config matched, and the context is then created without one.
    EGLConfig config = nullptr;
    bool headless = false;
    // A location of -1 means the linked program has no such uniform, and drawTriangles skips it.
    std::unordered_map<unsigned, std::pair<GLint, GLint>> uniforms;  // program -> (mvp, texture)
};

unsigned Gles2Backend::currentContextId() {
    return g_currentContextId;
}

Gles2Backend::Gles2Backend() : egl_(std::make_unique<Egl>()) {}

std::unique_ptr<Gles2Backend> Gles2Backend::createHeadless(int widthPx, int heightPx) {
    std::unique_ptr<Gles2Backend> b(new Gles2Backend());
    // Set before anything else because ensureFrameTarget and the destructor branch on it; on a
    // failure below, the destructor then cleans up as for a headless back end.
    b->egl_->headless = true;
    if (!b->makeHeadlessContext())
        return nullptr;
    if (!b->ensureFrameTarget(widthPx, heightPx)) {
        logError("Gles2Backend: cannot make a %dx%d colour buffer", widthPx, heightPx);
        return nullptr;
    }
    return b;
}

std::unique_ptr<Gles2Backend> Gles2Backend::createForCurrentContext() {
    // Both tests must fail before the context counts as missing, so one that was not made current
    // through EGL is still accepted if GL answers.
    if (eglGetCurrentContext() == EGL_NO_CONTEXT && !glGetString(GL_VERSION)) {
        logError("Gles2Backend: no current GL context");
        return nullptr;
    }
    std::unique_ptr<Gles2Backend> b(new Gles2Backend());
    b->contextId_ = ++g_nextContextId;
    g_currentContextId = b->contextId_;
    b->resetCachedState();
    return b;
}

bool Gles2Backend::makeHeadlessContext() {
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        logError("Gles2Backend: eglGetPlatformDisplayEXT is missing");
        return false;
    }
    Egl& e = *egl_;
    e.display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (e.display == EGL_NO_DISPLAY || !eglInitialize(e.display, &major, &minor)) {
        logError("Gles2Backend: no surfaceless EGL display (0x%x)", eglGetError());
        return false;
    }
    // eglCreateContext makes a context for the API bound at that moment, so this has to come
    // first.
    if (!eglBindAPI(EGL_OPENGL_ES_API))
        return false;
    const EGLint attribs[] = {EGL_RENDERABLE_TYPE,
                              EGL_OPENGL_ES2_BIT,
                              EGL_RED_SIZE,
                              8,
                              EGL_GREEN_SIZE,
                              8,
                              EGL_BLUE_SIZE,
                              8,
                              EGL_ALPHA_SIZE,
                              8,
                              EGL_NONE};
    // We draw into our own FBO, so any GLES 2 config will do; without one, a config-less context.
    const EGLint anyAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE};
    EGLint count = 0;
    // eglChooseConfig can succeed with zero matches, hence the test of count as well as of the
    // result.
    if (!eglChooseConfig(e.display, attribs, &e.config, 1, &count) || count < 1) {
        if (!eglChooseConfig(e.display, anyAttribs, &e.config, 1, &count) || count < 1)
            e.config = nullptr;
    }
    const EGLint ctxAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    e.context = eglCreateContext(e.display, e.config, EGL_NO_CONTEXT, ctxAttribs);
    if (e.context == EGL_NO_CONTEXT) {
        logError("Gles2Backend: eglCreateContext failed (0x%x)", eglGetError());
        return false;
    }
    // No surface is needed, as drawing goes to a framebuffer object. If this fails the context is
    // destroyed at once, and the destructor then finds none and makes no GL calls for it.
    if (!eglMakeCurrent(e.display, EGL_NO_SURFACE, EGL_NO_SURFACE, e.context)) {
        logError("Gles2Backend: surfaceless eglMakeCurrent failed (0x%x)", eglGetError());
        eglDestroyContext(e.display, e.context);
        e.context = EGL_NO_CONTEXT;
        return false;
    }
    contextId_ = ++g_nextContextId;
    g_currentContextId = contextId_;
    // Names from an earlier context mean nothing here; with zeros, ensureFrameTarget makes a new
    // target instead of deleting or reusing an old one.
    frameFbo_ = frameTexture_ = 0;
    frameW_ = frameH_ = 0;
    resetCachedState();
    return true;
}

// Needs the new context to be current. It overwrites the old buffer names without deleting them,
// as they went with the context they came from.
void Gles2Backend::resetCachedState() {
    vbo_ = ibo_ = 0;
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    boundProgram_ = boundTexture_ = 0;
    // Forces the first draw to set blending whatever its function is.
    blendKnown_ = false;
    egl_->uniforms.clear();
    // Rows are packed without padding. An RGB888 row 3 pixels wide has 9 bytes, while GL's default
    // alignment of 4 would step 12 and shear the picture.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
}

// Returns at once when there is no context, so it can follow a failed creation. GL names go first,
// because no GL call can reach them once the context is released.
void Gles2Backend::destroyHeadlessContext() {
    Egl& e = *egl_;
    if (e.context == EGL_NO_CONTEXT)
        return;
    if (frameFbo_)
        glDeleteFramebuffers(1, &frameFbo_);
    if (frameTexture_)
        glDeleteTextures(1, &frameTexture_);
    if (vbo_)
        glDeleteBuffers(1, &vbo_);
    if (ibo_)
        glDeleteBuffers(1, &ibo_);
    frameFbo_ = frameTexture_ = vbo_ = ibo_ = 0;
    eglMakeCurrent(e.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(e.display, e.context);
    e.context = EGL_NO_CONTEXT;
    // Another back end may have become current since; its number must stay.
    if (g_currentContextId == contextId_)
        g_currentContextId = 0;
}

Gles2Backend::~Gles2Backend() {
    if (egl_->headless) {
        destroyHeadlessContext();
        // The display is shared by every headless renderer of the process; it stays initialised.
        eglReleaseThread();
    } else if (g_currentContextId == contextId_) {
        if (vbo_)
            glDeleteBuffers(1, &vbo_);
        if (ibo_)
            glDeleteBuffers(1, &ibo_);
        g_currentContextId = 0;
    }
}

bool Gles2Backend::isHeadless() const {
    return egl_->headless;
}

bool Gles2Backend::simulateContextLoss() {
    if (!egl_->headless)
        return false;
    // Copied first, because making the new context sets both to zero.
    int w = frameW_, h = frameH_;
    destroyHeadlessContext();
    if (!makeHeadlessContext())
        return false;
    return ensureFrameTarget(w, h);
}

// Under a host's context the window's framebuffer is used and there is nothing to make. Headless,
// a target of the same size is kept, so steady frames cost no allocation.
bool Gles2Backend::ensureFrameTarget(int w, int h) {
    if (!egl_->headless)
        return true;
    if (frameFbo_ && w == frameW_ && h == frameH_)
        return true;
    // Tested before the deletions, so a refused size leaves the current target in place.
    if (w <= 0 || h <= 0)
        return false;
    if (frameFbo_)
        glDeleteFramebuffers(1, &frameFbo_);
    if (frameTexture_)
        glDeleteTextures(1, &frameTexture_);
    glGenTextures(1, &frameTexture_);
    glBindTexture(GL_TEXTURE_2D, frameTexture_);
    // GL's default minifying filter expects mipmaps, and this texture has a single level.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // This bind went past drawTriangles, which would otherwise trust a stale record and skip a
    // bind it needs.
    boundTexture_ = frameTexture_;
    glGenFramebuffers(1, &frameFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, frameFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, frameTexture_, 0);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    frameW_ = w;
    frameH_ = h;
    return ok;
}

void Gles2Backend::beginFrame(int widthPx, int heightPx) {
    if (egl_->headless) {
        // Several headless back ends can live in one process, so each takes its own context back
        // before drawing. A host's context must already be current.
        eglMakeCurrent(egl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, egl_->context);
        // The previous frame has been drawing while this one was updated; it is waited for only
        // now, as a swap chain of two buffers waits, so that no more than one frame is in flight
        // (queued frames hold the driver's memory, and the pictures released under them).
        glFinish();
        ensureFrameTarget(widthPx, heightPx);
    }
    g_currentContextId = contextId_;
    // An off-screen target left bound by the last frame would otherwise receive this one.
    bindRenderTarget(0);
    glViewport(0, 0, widthPx, heightPx);
}

void Gles2Backend::endFrame() {
    // The frame is handed over as a swap hands it to a phone's GPU: sent, not waited for (the
    // next frame's start waits for it). Waiting here left the rasterizer's threads idle while the
    // next frame was updated; a read-back finishes the drawing first itself.
    glFlush();
}

void Gles2Backend::setViewport(int x, int y, int w, int h) {
    glViewport(x, y, w, h);
}

void Gles2Backend::setScissor(bool enabled, int x, int y, int w, int h) {
    if (!enabled) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    // GL counts y from the bottom edge of the target. The rectangle stays in force until it is
    // disabled or replaced, across frames too.
    glScissor(x, y, w, h);
}

void Gles2Backend::clear(const Color4F& c) {
    // GL applies the scissor rectangle and the colour mask to a clear as well, so a full clear
    // needs both out of the way.
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

unsigned Gles2Backend::createTexture(int w, int h, PixelFormat format, const void* pixels, bool linear) {
    // Starts as RGBA8888, and the cases change just what differs: RGBA4444 keeps GL_RGBA and takes
    // a packed 16-bit type, while A8 keeps the byte type and takes GL_ALPHA.
    GLenum fmt = GL_RGBA, type = GL_UNSIGNED_BYTE;
    switch (format) {
        case PixelFormat::RGBA8888:
            break;
        case PixelFormat::RGB888:
            fmt = GL_RGB;
            break;
        case PixelFormat::RGB565:
            fmt = GL_RGB;
            type = GL_UNSIGNED_SHORT_5_6_5;
            break;
        case PixelFormat::A8:
            fmt = GL_ALPHA;
            break;
        case PixelFormat::I8:
            fmt = GL_LUMINANCE;
            break;
        case PixelFormat::AI88:
            fmt = GL_LUMINANCE_ALPHA;
            break;
        case PixelFormat::RGBA4444:
            type = GL_UNSIGNED_SHORT_4_4_4_4;
            break;
        case PixelFormat::RGB5A1:
            type = GL_UNSIGNED_SHORT_5_5_5_1;
            break;
    }
    GLuint tex = 0;
    glGenTextures(1, &tex);
    if (!tex)
        return 0;
    glBindTexture(GL_TEXTURE_2D, tex);
    boundTexture_ = tex;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    // ES 2 samples a texture whose sides are not powers of two, such as 300x200, only when both
    // directions clamp and the filter uses no mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Errors left by earlier calls are drained, so that the check below speaks for this upload
    // alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    // ES 2 wants the internal format equal to the pixel format. Null pixels allocate storage with
    // undefined contents, as a render target's texture needs.
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(fmt), w, h, 0, fmt, type, pixels);
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &tex);
        return 0;
    }
    return tex;
}

void Gles2Backend::deleteTexture(unsigned texture) {
    GLuint t = texture;
    // GL drops the binding of a deleted texture back to 0, and the record follows.
    if (boundTexture_ == t)
        boundTexture_ = 0;
    glDeleteTextures(1, &t);
}

void Gles2Backend::setColorMask(bool red, bool green, bool blue, bool alpha) {
    // Stays in force until changed; beginFrame does not reset it.
    glColorMask(red, green, blue, alpha);
}

void Gles2Backend::setTextureFilter(unsigned texture, bool linear) {
    // The filter belongs to the texture object, so it must be bound to be changed, and the record
    // is updated with it.
    glBindTexture(GL_TEXTURE_2D, texture);
    boundTexture_ = texture;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
}

// The texture stays the caller's. On success the new framebuffer is left bound; on failure the
// frame's target is bound again and 0 returned, which bindRenderTarget would take as the frame
// itself.
unsigned Gles2Backend::createRenderTarget(unsigned texture) {
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glDeleteFramebuffers(1, &fbo);
        bindRenderTarget(0);
        return 0;
    }
    return fbo;
}

// Deleting the bound framebuffer makes GL fall back to framebuffer 0, which is not the frame's
// target when headless, so call bindRenderTarget before drawing on.
void Gles2Backend::deleteRenderTarget(unsigned target) {
    GLuint f = target;
    glDeleteFramebuffers(1, &f);
}

void Gles2Backend::bindRenderTarget(unsigned target) {
    // Target 0 stands for the frame: our own framebuffer object when headless, the window's
    // otherwise. The viewport is not touched.
    glBindFramebuffer(GL_FRAMEBUFFER, target ? target : (egl_->headless ? frameFbo_ : 0));
}

static GLuint compileShader(GLenum kind, const std::string& source, std::string* errorLog) {
    GLuint s = glCreateShader(kind);
    const char* src = source.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Zero-filled so that the text is terminated even if GL writes nothing; a longer log is
        // cut short.
        char buf[1024] = {0};
        glGetShaderInfoLog(s, sizeof buf - 1, nullptr, buf);
        if (errorLog)
            *errorLog = std::string(kind == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + buf;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

unsigned Gles2Backend::createProgram(const std::string& vertexSource, const std::string& fragmentSource,
                                     const std::vector<std::pair<std::string, int>>& attributes,
                                     std::string* errorLog) {
    GLuint vs = compileShader(GL_VERTEX_SHADER, vertexSource, errorLog);
    if (!vs)
        return 0;
    GLuint fs = compileShader(GL_FRAGMENT_SHADER, fragmentSource, errorLog);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    // Attribute indices take effect at linking, so they are bound before it. drawTriangles relies
    // on the fixed ShaderProgram indices.
    for (const auto& a : attributes) glBindAttribLocation(p, static_cast<GLuint>(a.second), a.first.c_str());
    glLinkProgram(p);
    // The attached shaders are merely marked here; GL keeps them until the program is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char buf[1024] = {0};
        glGetProgramInfoLog(p, sizeof buf - 1, nullptr, buf);
        if (errorLog)
            *errorLog = std::string("link: ") + buf;
        glDeleteProgram(p);
        return 0;
    }
    egl_->uniforms[p] = {glGetUniformLocation(p, "u_MVPMatrix"), glGetUniformLocation(p, "u_texture")};
    return p;
}

void Gles2Backend::deleteProgram(unsigned program) {
    // GL may give the same name to a later program. If 3 were deleted and handed out again with
    // the record still at 3, the next draw would skip glUseProgram.
    if (boundProgram_ == program)
        boundProgram_ = 0;
    egl_->uniforms.erase(program);
    glDeleteProgram(program);
}

void Gles2Backend::drawTriangles(const DrawState& state, const V3F_C4B_T2F* vertices, std::size_t vertexCount,
                                 const uint16_t* indices, std::size_t indexCount) {
    if (!state.program || !vertices || vertexCount == 0)
        return;
    unsigned program = state.program->handleFor(this);
    if (!program)
        return;
    if (program != boundProgram_) {
        glUseProgram(program);
        boundProgram_ = program;
    }
    auto it = egl_->uniforms.find(program);
    // The matrix is sent with each draw, as it can change while the program stays bound. The
    // sampler gets 0 to match GL_TEXTURE0 below.
    if (it != egl_->uniforms.end()) {
        if (it->second.first >= 0)
            glUniformMatrix4fv(it->second.first, 1, GL_FALSE, state.mvp);
        if (it->second.second >= 0)
            glUniform1i(it->second.second, 0);
    }
    if (state.texture != boundTexture_) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, state.texture);
        boundTexture_ = state.texture;
    }
    if (!blendKnown_ || state.blend != boundBlend_) {
        // One times the source plus nothing is no blending, and drivers draw it cheaper as such.
        const bool off = state.blend == BlendFunc::DISABLE;
        // The switch is touched when it flips or is unknown. Going from DISABLE to an alpha blend
        // compares false with true and enables it; going from one real blend to another compares
        // false with false and changes just the function.
        if (off != (blendKnown_ && boundBlend_ == BlendFunc::DISABLE) || !blendKnown_) {
            if (off)
                glDisable(GL_BLEND);
            else
                glEnable(GL_BLEND);
        }
        // The old function may stay while blending is off: a later real blend differs from DISABLE
        // and so sets its own.
        if (!off)
            glBlendFunc(state.blend.src, state.blend.dst);
        boundBlend_ = state.blend;
        blendKnown_ = true;
    }
    // Bound before the pointer calls, because each of those captures the buffer bound at that
    // moment and reads its last argument as an offset into it.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCount * sizeof(V3F_C4B_T2F)), vertices,
                 GL_STREAM_DRAW);
    const GLsizei stride = sizeof(V3F_C4B_T2F);
    glEnableVertexAttribArray(ShaderProgram::VERTEX_ATTRIB_POSITION);
    glEnableVertexAttribArray(ShaderProgram::VERTEX_ATTRIB_COLOR);
    glEnableVertexAttribArray(ShaderProgram::VERTEX_ATTRIB_TEX_COORD);
    glVertexAttribPointer(ShaderProgram::VERTEX_ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(0));
    // Colour starts after three floats, at 12, and the texture coordinate after four more bytes,
    // at 16, in a vertex of 24. GL_TRUE maps a byte of 255 to 1.0.
    glVertexAttribPointer(ShaderProgram::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(12));
    glVertexAttribPointer(ShaderProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(16));
    // A quad sent as 4 vertices and 6 indices uploads 96 and 12 bytes. Indices are 16-bit, so one
    // call reaches at most 65536 vertices. Without indices, each three vertices in order make a
    // triangle.
    if (indices && indexCount > 0) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCount * sizeof(uint16_t)), indices,
                     GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_SHORT, nullptr);
    } else {
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertexCount));
    }
    // Draws that returned early are not counted.
    ++drawCalls_;
}

// Reads the framebuffer bound at the moment, bottom row first. out must hold w * h * 4 bytes, so
// 16 for a 2x2 area.
bool Gles2Backend::readPixels(int x, int y, int w, int h, uint8_t* out) {
    if (!out || w <= 0 || h <= 0)
        return false;
    glFinish();
    glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out);
    return glGetError() == GL_NO_ERROR;
}

}  // namespace engine
