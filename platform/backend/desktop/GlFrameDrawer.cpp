/*
 * Turns a frame packet into OpenGL calls. draw() prepares the off-screen frame, runs the packet's
 * commands in order, copies the result to the window and calls the presenter. A pass goes through
 * submit(), which uploads its glyph rows and stream geometry, then picks a program, state and
 * inputs for each batch and draws it. Repeated GL calls are skipped by comparing with remembered
 * state: current_, state_, bound_ and the last values kept with each program. Code that changes
 * such GL state directly must reset the matching member, or a later draw skips a call it needs.
 */
#include "platform/backend/desktop/GlFrameDrawer.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "platform/backend/desktop/GlyphAtlas.h"
#include "platform/backend/desktop/ShaderSources.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"

namespace platform::desktop {
namespace {

constexpr float kAmbient = 0.45f;

// Model and tint of a draw that has no instance array: the identity and white.
void setPlainInstance() {
    // The matrix takes four consecutive attribute locations, one per column: c = 2 sets (0, 0, 1,
    // 0). Whether an array is enabled belongs to the bound vertex array object, but the constant
    // values belong to the context, so the right object must be bound here.
    const auto model = static_cast<GLuint>(VertexInput::Model);
    for (GLuint c = 0; c < 4; ++c) {
        glDisableVertexAttribArray(model + c);
        glVertexAttrib4f(model + c, c == 0 ? 1.0f : 0.0f, c == 1 ? 1.0f : 0.0f, c == 2 ? 1.0f : 0.0f,
                         c == 3 ? 1.0f : 0.0f);
    }
    glDisableVertexAttribArray(static_cast<GLuint>(VertexInput::Tint));
    glVertexAttrib4f(static_cast<GLuint>(VertexInput::Tint), 1.0f, 1.0f, 1.0f, 1.0f);
}

template <class T>
void streamData(GLenum target, GLuint buffer, const std::vector<T>& data) {
    // The element buffer binding is part of the bound vertex array object, so a caller streaming
    // indices binds its own vertex array first. Empty data leaves a buffer of size zero.
    glBindBuffer(target, buffer);
    // Orphaning first lets the driver hand out fresh storage while the last pass still reads the old.
    const auto bytes = static_cast<GLsizeiptr>(data.size() * sizeof(T));
    glBufferData(target, bytes, nullptr, GL_STREAM_DRAW);
    if (bytes > 0) glBufferSubData(target, 0, bytes, data.data());
}

// A missing block counts as a block without the name, so callers can pass optional blocks
// unchecked.
const ShaderValue* lookup(const ShaderValues* values, std::string_view name) {
    return values ? values->find(name) : nullptr;
}

}  // namespace

GlFrameDrawer::GlFrameDrawer(std::function<void()> presenter) : presenter_(std::move(presenter)) {
    glGenBuffers(1, &instanceBuffer_);
    glGenVertexArrays(1, &streamVao_);
    glGenBuffers(1, &streamVertices_);
    glGenBuffers(1, &streamIndices_);
    glBindVertexArray(streamVao_);
    // The attribute pointers capture the array buffer bound when they are set, so the buffer is
    // bound before the layout. The index buffer is recorded in the vertex array itself and needs
    // no binding at draw time.
    glBindBuffer(GL_ARRAY_BUFFER, streamVertices_);
    bindVertexLayout();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, streamIndices_);

    // The full-screen quad of image passes, in clip space.
    const GpuVertex quad[4] = {
        {{-1, -1, 0}, {0, 0, -1}, {0, 0}, {0, 0}, {255, 255, 255, 255}},
        {{1, -1, 0}, {0, 0, -1}, {1, 0}, {0, 0}, {255, 255, 255, 255}},
        {{-1, 1, 0}, {0, 0, -1}, {0, 1}, {0, 0}, {255, 255, 255, 255}},
        {{1, 1, 0}, {0, 0, -1}, {1, 1}, {0, 0}, {255, 255, 255, 255}},
    };
    // The corners run lower left, lower right, upper left, upper right: the order in which a
    // four-vertex strip makes two triangles, so no index buffer is needed.
    glGenVertexArrays(1, &quadVao_);
    glGenBuffers(1, &quadVertices_);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVertices_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
    bindVertexLayout();
    glBindVertexArray(0);

    glGenTextures(1, &atlasTexture_);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    // One byte of coverage per texel. Only the storage is made here; uploadAtlas fills in rows as
    // passes bring them.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphAtlas::kSize, GlyphAtlas::kSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                 nullptr);
    // Sampled as white with the coverage as alpha, so text shaders treat it like any picture.
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    applySampling(TextureFilter::Bilinear, TextureWrap::Clamp);
    // GL writes no depth while the test is off, so it stays on and programs that ignore depth use
    // GL_ALWAYS instead.
    glEnable(GL_DEPTH_TEST);
    glBindVertexArray(quadVao_);
    setPlainInstance();
    glBindVertexArray(0);
}

// The context must still be current here and while the members are destroyed afterwards, since the
// programs delete GL objects too. GL ignores the name 0, so a drawer that never drew a frame needs
// no special case.
GlFrameDrawer::~GlFrameDrawer() {
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteVertexArrays(1, &streamVao_);
    glDeleteBuffers(1, &streamVertices_);
    glDeleteBuffers(1, &streamIndices_);
    glDeleteVertexArrays(1, &quadVao_);
    glDeleteBuffers(1, &quadVertices_);
    glDeleteTextures(1, &atlasTexture_);
    glDeleteFramebuffers(1, &frame_.fbo);
    glDeleteTextures(1, &frame_.color);
    glDeleteRenderbuffers(1, &frame_.depth);
}

void GlFrameDrawer::resizeFrame(int width, int height) {
    // An unchanged size keeps the frame's objects and returns without binding anything, so callers
    // bind the frame buffer themselves. On the first call the names are still 0, which the deletes
    // below ignore.
    if (frame_.fbo && frame_.width == width && frame_.height == height) return;
    glDeleteFramebuffers(1, &frame_.fbo);
    glDeleteTextures(1, &frame_.color);
    glDeleteRenderbuffers(1, &frame_.depth);
    frame_.width = width;
    frame_.height = height;
    glGenTextures(1, &frame_.color);
    glBindTexture(GL_TEXTURE_2D, frame_.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Point sampling is what lets present() copy each texel unchanged.
    applySampling(TextureFilter::Point, TextureWrap::Clamp);
    glGenRenderbuffers(1, &frame_.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, frame_.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &frame_.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, frame_.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, frame_.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, frame_.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        log::error("The frame buffer of " + std::to_string(width) + "x" + std::to_string(height) +
                   " is not usable");
}

void GlFrameDrawer::draw(const FramePacket& packet) {
    beginFrame(packet);
    for (const FrameCommand& command : packet.commands) run(packet, command);
    // The copy has to come before the presenter, which shows what was drawn to the window. An
    // empty presenter is allowed: the frame is still drawn and readFrame() can fetch it.
    present();
    if (presenter_) presenter_();
    baked_.collect();
}

void GlFrameDrawer::beginFrame(const FramePacket& packet) {
    // A zero-sized attachment would make the frame buffer incomplete, so a 0x0 output still gets a
    // 1x1 frame.
    resizeFrame(std::max(packet.width, 1), std::max(packet.height, 1));
    glBindFramebuffer(GL_FRAMEBUFFER, frame_.fbo);
    glViewport(0, 0, frame_.width, frame_.height);
    // glClear obeys both the scissor and the depth mask, and the previous frame may have left
    // either one limiting it.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    // What no camera covers is black, as in the original.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Forgetting the units forces fresh binds: resizeFrame, for one, binds its texture directly to
    // whichever unit is active.
    std::fill(std::begin(bound_), std::end(bound_), 0u);
}

void GlFrameDrawer::run(const FramePacket& packet, const FrameCommand& command) {
    std::visit(
        [&](const auto& c) {
            using C = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<C, CameraCommand>) {
                drawCamera(packet, c);
            } else if constexpr (std::is_same_v<C, OverlayCommand>) {
                drawOverlay(packet, c);
            } else if constexpr (std::is_same_v<C, ClearDepthCommand>) {
                clearFrameDepth();
            } else if constexpr (std::is_same_v<C, BlitCommand>) {
                blit(packet, c);
            } else {
                // Every other command goes to the GPU resources. As commands run in packet order,
                // such a change affects the passes after it and not those before.
                gpu_.apply(c);
            }
        },
        command);
}

void GlFrameDrawer::bindOutput(const OutputSpec& output) {
    int width = frame_.width;
    int height = frame_.height;
    // With no target, or one the resources do not know, the output is the frame itself.
    const GpuTarget* target = output.target ? gpu_.target(output.target) : nullptr;
    if (target) {
        glBindFramebuffer(GL_FRAMEBUFFER, target->fbo);
        width = target->width;
        height = target->height;
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, frame_.fbo);
    }
    const Rect rect = output.viewport;
    const int w = std::min(output.width, width);
    const int h = std::min(output.height, height);
    // The position is rounded, then pulled back so the whole rectangle fits. With width 101,
    // rect.x 0.5 and w 51, 50.5 + 0.5 gives 51, and the clamp to 101 - 51 makes it 50. Taking w as
    // at most the width keeps the upper bound from going negative.
    const int x = std::clamp(static_cast<int>(rect.x * static_cast<float>(width) + 0.5f), 0, width - w);
    const int y = std::clamp(static_cast<int>(rect.y * static_cast<float>(height) + 0.5f), 0, height - h);
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
}

void GlFrameDrawer::clearOutput(const OutputSpec& output) {
    const CameraClear flags = output.clear;
    if (flags == CameraClear::Nothing) return;
    GLbitfield mask = GL_DEPTH_BUFFER_BIT;
    if (flags != CameraClear::DepthOnly) {
        const Color c = output.background;
        // The screen is opaque; a render target keeps the background's alpha for whoever shows it.
        glClearColor(c.r, c.g, c.b, output.target ? c.a : 1.0f);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    // glClear ignores the viewport, so the scissor rectangle left by bindOutput keeps the clear
    // inside this camera's area. It is switched off again so that it does not cut later draws.
    glEnable(GL_SCISSOR_TEST);
    // The last batch may have turned depth writes off, which would make the depth clear do
    // nothing. submit() forgets the remembered state, so the next batch sets its own mask again.
    glDepthMask(GL_TRUE);
    glClear(mask);
    glDisable(GL_SCISSOR_TEST);
}

void GlFrameDrawer::drawCamera(const FramePacket& packet, const CameraCommand& command) {
    bindOutput(command.output);
    clearOutput(command.output);
    submit(packet, packet.passes[command.pass], packet.time);
}

void GlFrameDrawer::drawOverlay(const FramePacket& packet, const OverlayCommand& command) {
    // An overlay covers the whole frame and clears nothing: it draws over the cameras' picture and
    // is tested against the depth already there, unless a ClearDepthCommand came first.
    glBindFramebuffer(GL_FRAMEBUFFER, frame_.fbo);
    glViewport(0, 0, frame_.width, frame_.height);
    submit(packet, packet.passes[command.pass], packet.time);
}

void GlFrameDrawer::clearFrameDepth() {
    glBindFramebuffer(GL_FRAMEBUFFER, frame_.fbo);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void GlFrameDrawer::upload(const PassPacket& packet) {
    const PreparedPass& pass = packet.pass;
    // The instance buffer still holds an earlier pass; clearing the flag makes the first unbaked
    // mesh of this pass send its own instances.
    instancesSent_ = false;
    // Bound first because the index upload changes the element buffer of whichever vertex array is
    // current, which could otherwise be a mesh's.
    glBindVertexArray(streamVao_);
    streamData(GL_ARRAY_BUFFER, streamVertices_, pass.stream.vertices);
    streamData(GL_ELEMENT_ARRAY_BUFFER, streamIndices_, pass.stream.indices);
    glBindVertexArray(0);
}

void GlFrameDrawer::uploadAtlas(const PassPacket& pass) {
    // The range is half open: rows 128 to 160 send 32 full-width rows, starting at the first byte
    // of atlasRows. Equal ends mean nothing changed.
    if (pass.atlasFirst == pass.atlasLast) return;
    glActiveTexture(kScratchTextureUnit);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    // The rows are packed bytes without padding, while GL by default expects each row to start on
    // a multiple of four. The default is put back afterwards for other uploads.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, pass.atlasFirst, GlyphAtlas::kSize, pass.atlasLast - pass.atlasFirst,
                    GL_RED, GL_UNSIGNED_BYTE, pass.atlasRows.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

void GlFrameDrawer::submit(const FramePacket& packet, const PassPacket& pass, float time) {
    // The atlas rows go up even for an empty pass: a later pass may show them.
    uploadAtlas(pass);
    if (pass.pass.batches.empty()) return;
    upload(pass);
    // Programs keep their uniforms between passes, so each has to be configured again with this
    // pass's camera and lights. The current program and state are forgotten too, because clears
    // and other commands may have changed them since the last draw.
    configured_.clear();
    current_ = nullptr;
    state_ = nullptr;
    const PassSetup setup{&pass, time};
    for (std::size_t i = 0; i < pass.pass.batches.size(); ++i) draw(packet, pass, i, setup);
    glBindVertexArray(0);
    glUseProgram(0);
    current_ = nullptr;
}

const GlProgram& GlFrameDrawer::use(const Shader* shader, const PassSetup& setup) {
    // Remembers the program for each shader pointer, so the lookup by name happens once. A null
    // shader is a valid key and leads to the fallback program.
    auto [it, added] = programOf_.try_emplace(shader, nullptr);
    if (added) it->second = &programs_.find(shader);
    return use(*it->second, setup);
}

const GlProgram& GlFrameDrawer::use(const GlProgram& program, const PassSetup& setup) {
    if (current_ != &program) {
        glUseProgram(program.id);
        current_ = &program;
        // Uniform values stay with their program, so returning to one within a pass needs no
        // second setup. Batches using programs A, B, A switch three times but configure twice.
        if (std::find(configured_.begin(), configured_.end(), &program) == configured_.end()) {
            configure(program, setup);
            configured_.push_back(&program);
        }
    }
    return program;
}

// Sets what stays the same for a whole pass. The program must already be current, as glUniform
// writes to the current one. GL ignores location -1, so uniforms a program lacks need no test.
// Without a pass the matrices are the identity, which leaves the clip-space quad where it is.
void GlFrameDrawer::configure(const GlProgram& program, const PassSetup& setup) {
    static const PassLights kNoLights;
    const Mat4 identity = Mat4::identity();
    glUniformMatrix4fv(program.view, 1, GL_FALSE, setup.pass ? setup.pass->view.m : identity.m);
    glUniformMatrix4fv(program.proj, 1, GL_FALSE, setup.pass ? setup.pass->projection.m : identity.m);
    glUniform1f(program.time, setup.time);
    glUniform3f(program.ambient, kAmbient, kAmbient, kAmbient);
    const PassLights& lights = setup.pass ? setup.pass->lights : kNoLights;
    glUniform1i(program.lightCount, lights.count);
    // The whole arrays are sent whatever the count; lightCount tells the shader how many entries
    // to use.
    glUniform4fv(program.lightPos, PassLights::kMax, lights.positions);
    glUniform4fv(program.lightColor, PassLights::kMax, lights.colors);
}

void GlFrameDrawer::bindTexture(int unit, GLuint texture) {
    // GL unbinds a deleted texture and may give its name to a new one. If texture 7 goes and a new
    // one becomes 7, the remembered 7 would wrongly skip the bind, so any deletion clears all the
    // units.
    if (boundAsOf_ != gpu_.textureDeletions()) {
        std::fill(std::begin(bound_), std::end(bound_), 0u);
        boundAsOf_ = gpu_.textureDeletions();
    }
    GLuint& bound = bound_[unit];
    if (bound == texture) return;
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, texture);
    bound = texture;
}

// The last value and its flag are stored with the program, since GL keeps uniforms per program.
// The flag makes the first call send even a value equal to the initial one. The program must be
// current.
void GlFrameDrawer::setVector(GLint location, Vec4 value, Vec4& last, bool& known) {
    if (known && last == value) return;
    glUniform4f(location, value.x, value.y, value.z, value.w);
    last = value;
    known = true;
}

void GlFrameDrawer::bindInputs(const FramePacket& packet, const GlProgram& program, const DrawBatch& batch,
                               const BatchInputs& inputs, const PassSetup& setup) {
    const ShaderValues* globals = setup.pass ? setup.pass->globals : nullptr;
    auto resolve = [&](std::string_view name) -> const ShaderValue* {
        // The first block holding the name wins: the batch's block, then its own values, the
        // pass's globals and last the defaults. A blit has no pass and so skips the globals.
        for (const ShaderValues* source : {inputs.block, inputs.own, globals, inputs.defaults}) {
            if (const ShaderValue* v = lookup(source, name)) return v;
        }
        return nullptr;
    };
    // Scale and offset come from the material only when its own texture is shown. Atlas and
    // override pictures get the default TextureValue, so an earlier batch's tiling does not carry
    // over.
    const ShaderValue* mainTex =
        batch.texture == BatchTexture::Material ? resolve(Material::kMainTex) : nullptr;
    const TextureValue mainValue = mainTex ? asTexture(*mainTex).value_or(TextureValue{}) : TextureValue{};
    setVector(program.mainTexScaleOffset,
              Vec4(mainValue.scale.x, mainValue.scale.y, mainValue.offset.x, mainValue.offset.y),
              program.lastScaleOffset, program.scaleOffsetKnown);
    if (program.readsGlyphs) bindTexture(kGlyphTextureUnit, atlasTexture_);
    for (const ProgramInput& in : program.inputs) {
        // The batch replaces the material's main texture here, with the atlas or with the picture
        // named in its inputs. Its scale and offset were already set above.
        if (in.kind == InputKind::Texture && in.name == Material::kMainTex &&
            batch.texture != BatchTexture::Material) {
            bindTexture(in.unit, batch.texture == BatchTexture::GlyphAtlas
                                     ? atlasTexture_
                                     : gpu_.texture(inputs.mainTexture));
            continue;
        }
        // A value that is missing or of another type becomes zero, or the default texture, so
        // nothing remains from the previous batch with this program.
        const ShaderValue* v = resolve(in.name);
        switch (in.kind) {
            case InputKind::Float: {
                const float x = v ? asFloat(*v).value_or(0.0f) : 0.0f;
                if (!in.known || in.last.x != x) glUniform1f(in.location, x);
                in.last = Vec4(x, 0.0f, 0.0f, 0.0f);
                in.known = true;
                break;
            }
            case InputKind::Vector:
                setVector(in.location, v ? asVector(*v).value_or(Vec4{}) : Vec4{}, in.last, in.known);
                break;
            case InputKind::Matrix: {
                const Mat4 m = v ? asMatrix(*v).value_or(Mat4{}) : Mat4{};
                // Matrices are sent on every draw; only floats and vectors are compared with their
                // last value.
                glUniformMatrix4fv(in.location, 1, GL_FALSE, m.m);
                break;
            }
            case InputKind::Texture: {
                const TextureValue t = v ? asTexture(*v).value_or(TextureValue{}) : TextureValue{};
                // The packet maps texture pointers to GPU references. A pointer it does not list
                // yields an empty reference, and the GPU resources decide what to bind for that.
                const auto found = packet.textures.find(t.texture.get());
                const TextureRef ref = found != packet.textures.end() ? found->second : TextureRef{};
                bindTexture(in.unit, gpu_.texture(ref));
                // For the main texture this writes the same value to the location setVector used
                // above, so the remembered scale and offset stay true.
                glUniform4f(in.scaleOffset, t.scale.x, t.scale.y, t.offset.x, t.offset.y);
                glUniform1f(in.isDepth, ref.kind == TextureRef::Kind::TargetDepth ? 1.0f : 0.0f);
                break;
            }
        }
    }
}

void GlFrameDrawer::applyState(const DrawState& state, bool mirrored) {
    // States are compared by value, so two programs with equal settings switch without any GL
    // calls. The kept pointer refers to a state inside a program, which lives as long as this
    // drawer.
    if (state_ && *state_ == state && mirrored_ == mirrored) return;
    state_ = &state;
    mirrored_ = mirrored;
    state.blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(state.depthWrite ? GL_TRUE : GL_FALSE);
    glDepthFunc(state.depthFunc);
    state.cullBack ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Faces wind clockwise as the viewer sees them; a mirroring transform turns that round.
    glFrontFace(mirrored ? GL_CCW : GL_CW);
}

void GlFrameDrawer::draw(const FramePacket& packet, const PassPacket& pass, std::size_t index,
                         const PassSetup& setup) {
    const DrawBatch& batch = pass.pass.batches[index];
    const BatchInputs& inputs = pass.inputs[index];
    const GpuMesh* mesh = inputs.hasMesh ? gpu_.mesh(inputs.mesh) : nullptr;
    // A batch whose mesh is not on the GPU, or lacks the wanted submesh, is skipped before any
    // state changes. drawMesh relies on this check when it indexes the submeshes.
    if (inputs.hasMesh && (!mesh || batch.subMesh >= static_cast<int>(mesh->subMeshes.size()))) return;
    const GlProgram& program = batch.texture == BatchTexture::Shared
                                   ? use(programs_.byName(kSharedTransparentProgram), setup)
                                   : use(batch.shader, setup);
    // Id 0 marks the empty placeholder that GlPrograms supplies when even the fallback shader
    // could not be built.
    if (program.id == 0) return;
    applyState(batch.fading ? program.fadingState : program.state, batch.mirrored);
    bindInputs(packet, program, batch, inputs, setup);
    if (mesh) {
        drawMesh(pass, index, *mesh);
    } else {
        // Stream geometry is in world space already and carries its colours: the plain instance it reads
        // is the generic attribute value, set once (see setPlainInstance).
        glBindVertexArray(streamVao_);
        // With an element buffer bound, the pointer argument is a byte offset: firstIndex 6 with
        // four-byte indices gives 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(batch.firstIndex * sizeof(std::uint32_t)));
    }
}

void GlFrameDrawer::drawMesh(const PassPacket& packet, std::size_t index, const GpuMesh& mesh) {
    const PreparedPass& pass = packet.pass;
    const DrawBatch& batch = pass.batches[index];
    if (BakedDraws::worthBaking(mesh, batch.instanceCount)) {
        const auto instances = std::span(pass.instances).subspan(batch.firstInstance, batch.instanceCount);
        const BakedDraws::Draw baked =
            baked_.prepare({packet.bakeOwner, index}, mesh, batch.subMesh, instances);
        glDrawElements(GL_TRIANGLES, baked.indexCount, GL_UNSIGNED_INT, nullptr);
        return;
    }
    // Sent on first need: baked draws, most of a level's, read their instances from their bakes.
    if (!instancesSent_) {
        streamData(GL_ARRAY_BUFFER, instanceBuffer_, pass.instances);
        instancesSent_ = true;
    }
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // GL 3.3 has no draw call with a first instance, so the instance attributes are pointed at the
    // batch's first instance instead. This must follow both binds: the pointers capture the array
    // buffer and are stored in the mesh's vertex array.
    bindInstanceLayout(batch.firstInstance * sizeof(GpuInstance));
    const GpuMesh::Range& range = mesh.subMeshes[static_cast<std::size_t>(batch.subMesh)];
    glDrawElementsInstanced(GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(range.firstByte),
                            static_cast<GLsizei>(batch.instanceCount));
}

void GlFrameDrawer::blit(const FramePacket& packet, const BlitCommand& command) {
    const GpuTarget* target = command.destination ? gpu_.target(command.destination) : nullptr;
    if (target) {
        glBindFramebuffer(GL_FRAMEBUFFER, target->fbo);
        glViewport(0, 0, target->width, target->height);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, frame_.fbo);
        glViewport(0, 0, frame_.width, frame_.height);
    }
    DrawBatch batch;
    batch.shader = command.shader;
    // Override makes bindInputs take the main texture from the inputs, where the source picture is
    // put below. The inputs are copied because the command is const.
    batch.texture = BatchTexture::Override;
    BatchInputs inputs = command.inputs;
    inputs.mainTexture = command.source;
    const PassSetup setup{nullptr, packet.time};
    // The program may still hold a camera's matrices from an earlier pass, so it has to be
    // configured again with the identity.
    configured_.clear();
    current_ = nullptr;
    state_ = nullptr;
    const GlProgram& program = use(batch.shader, setup);
    applyState(program.state, false);
    bindInputs(packet, program, batch, inputs, setup);
    glBindVertexArray(quadVao_);
    setPlainInstance();
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
    glUseProgram(0);
    current_ = nullptr;
}

void GlFrameDrawer::present() {
    // Drawn as a screen-filling picture rather than blitted: Mesa's software renderer copies a blit on
    // this thread, while a draw is shared out to its raster threads. Point sampling at the pixel centres
    // of an equal-sized output copies it exactly.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The viewport has the frame's size, so each texel lands on exactly one pixel.
    glViewport(0, 0, frame_.width, frame_.height);
    const GlProgram& program = programs_.byName("blit");
    glUseProgram(program.id);
    // Forgetting the state makes applyState send everything, whatever the last command left set.
    state_ = nullptr;
    applyState(program.state, false);
    setVector(program.mainTexScaleOffset, Vec4(1.0f, 1.0f, 0.0f, 0.0f), program.lastScaleOffset,
              program.scaleOffsetKnown);
    // findInputs gives a program's first sampler unit 0, which is where this picture goes. The
    // bind bypasses bindTexture, so the remembered unit is reset by hand below.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, frame_.color);
    glBindVertexArray(quadVao_);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
    // The frame must not stay bound for sampling while the next frame draws into it.
    glBindTexture(GL_TEXTURE_2D, 0);
    bound_[0] = 0;
    glUseProgram(0);
    current_ = nullptr;
}

GlFrameDrawer::Picture GlFrameDrawer::readFrame() const {
    if (!frame_.fbo) return {};
    // Widening before the multiplication keeps the pixel count from overflowing an int. The rows
    // come bottom first, as glReadPixels starts at the lower left.
    Picture picture{frame_.width, frame_.height,
                    std::vector<Color32>(static_cast<std::size_t>(frame_.width) * frame_.height)};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, frame_.width, frame_.height, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // What shows on the screen is opaque, whatever alpha the last draws left behind.
    for (Color32& p : picture.pixels) p.a = 255;
    return picture;
}

}  // namespace platform::desktop
