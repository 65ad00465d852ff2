/*
 * Draws the visualiser scene held by the inherited scene model. initializeGL builds three shader
 * programs and uploads the fixed shapes. paintGL then draws the solid things first (room, props,
 * fixtures), then the shadows, and the additive beams last, because blended light needs the
 * finished depth buffer. Prop meshes and pictures are uploaded the first time a frame needs them
 * and stay cached until releaseGl. All shapes share one vertex layout and attribute locations 0
 * and 1, so any buffer can be drawn by setting the same two pointers. Mouse and keyboard handlers
 * only pass moves to the model.
 */
#include "visual/ui/ThreeDView.h"
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>
#include <cmath>

namespace {
// Every vertex: position (3), then the normal, or the picture coordinates and the distance along
// a beam (3).
constexpr int Stride = 6 * sizeof(float);

// The light direction is fixed, and 0.35 of ambient light keeps faces turned away from it visible.
// A face looking straight up gets about 0.35 + 0.65 * 0.86 = 0.91, one looking down gets 0.35.
const char *const LitVertex = R"(#version 120
attribute vec3 position;
attribute vec3 extra;
uniform mat4 mvp;
uniform mat3 normalMatrix;
varying float shade;
void main() {
    vec3 n = normalize(normalMatrix * extra);
    shade = 0.35 + 0.65 * max(dot(n, normalize(vec3(0.3, 1.0, 0.5))), 0.0);
    gl_Position = mvp * vec4(position, 1.0);
})";
const char *const LitFragment = R"(#version 120
uniform vec4 colour;
varying float shade;
void main() { gl_FragColor = vec4(colour.rgb * shade, colour.a); })";

const char *const TexturedVertex = R"(#version 120
attribute vec3 position;
attribute vec3 extra;
uniform mat4 mvp;
uniform vec2 tiling;
varying vec2 uv;
void main() {
    uv = extra.xy * tiling;
    gl_Position = mvp * vec4(position, 1.0);
})";
const char *const TexturedFragment = R"(#version 120
uniform sampler2D picture;
uniform vec3 tint;
varying vec2 uv;
void main() { gl_FragColor = vec4(texture2D(picture, uv).rgb * tint, 1.0); })";

// The gobo picture turns with the gobo; the light fades along the beam (the haze).
const char *const BeamVertex = R"(#version 120
attribute vec3 position;
attribute vec3 extra;
uniform mat4 mvp;
uniform mat4 model;
uniform float turn;
varying vec2 uv;
varying float along;
varying vec3 world;
void main() {
    vec2 c = extra.xy - 0.5;
    float s = sin(turn), k = cos(turn);
    uv = vec2(c.x * k - c.y * s, c.x * s + c.y * k) + 0.5;
    along = extra.z;
    world = (model * vec4(position, 1.0)).xyz;
    gl_Position = mvp * vec4(position, 1.0);
})";
// The brightest channel of the gobo picture serves as a mask, and the hue comes from the beam
// colour alone. The fade leaves 30 % of the light at the rim. With clip on, fragments outside the
// room box are discarded; the 0.01 margin keeps those lying exactly on a surface from flickering
// away through rounding.
const char *const BeamFragment = R"(#version 120
uniform sampler2D gobo;
uniform vec3 colour;
uniform float strength;
uniform vec3 roomLow;
uniform vec3 roomHigh;
uniform float clip;
varying vec2 uv;
varying float along;
varying vec3 world;
void main() {
    if (clip > 0.5 && (any(lessThan(world, roomLow - 0.01)) || any(greaterThan(world, roomHigh + 0.01))))
        discard;
    vec3 g = texture2D(gobo, uv).rgb;
    float light = max(max(g.r, g.g), g.b);
    gl_FragColor = vec4(colour * strength * light * (1.0 - 0.7 * along), 1.0);
})";

// The lowest byte is red: 0xFF8000 gives red 0, green 128 / 255 = 0.5 and blue 1.
QVector3D colourOf(int32_t bgr)
{
    return QVector3D(float(bgr & 0xFF), float((bgr >> 8) & 0xFF), float((bgr >> 16) & 0xFF)) / 255.0f;
}

// Six floats per vertex in exactly this order; Stride and the attribute offsets used when drawing
// depend on it.
void addVertex(std::vector<float> &v, float x, float y, float z, float a, float b, float c)
{
    v.insert(v.end(), {x, y, z, a, b, c});
}
} // namespace

ThreeDView::ThreeDView(QWidget *parent) : QOpenGLWidget(parent), VisualiserSceneModel(this)
{
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(200, 150);
}

ThreeDView::~ThreeDView()
{
    // The base class destroys the context later, when this class's members are already gone, so
    // its aboutToBeDestroyed signal must no longer reach releaseGl. The release is done by hand
    // below, while the members still exist.
    if (QOpenGLContext *own = context())
        disconnect(own, nullptr, this, nullptr);
    releaseGl();
}

bool ThreeDView::openGLAvailable()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal") ||
        qEnvironmentVariableIsSet("CALVERO_NO_OPENGL"))
        return false;
    // The platform name alone proves nothing, so a real context is created and made current on an
    // offscreen surface. The shaders need desktop OpenGL 2 or later; OpenGL ES is accepted in any
    // version.
    QOpenGLContext context;
    if (!context.create())
        return false;
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface))
        return false;
    const bool enough = context.isOpenGLES() || context.format().majorVersion() >= 2;
    context.doneCurrent();
    return enough;
}

void ThreeDView::releaseGl()
{
    // Reached both from the dying context and from the destructor. Without programs and textures
    // there is nothing to free, which also makes a second call do nothing.
    if (!m_lit && m_textures.empty())
        return;
    // Deleting buffers and textures acts on the current context, so this view's own one has to be
    // current until the last reset.
    makeCurrent();
    // Zeroing the entry prevents a second delete of the same names. Shapes that were never
    // uploaded hold 0, which glDeleteBuffers ignores.
    auto drop = [this](Buffer &b) {
        glDeleteBuffers(1, &b.vertices);
        glDeleteBuffers(1, &b.indices);
        b = Buffer{};
    };
    for (Buffer *b : {&m_cube, &m_quad, &m_disc})
        drop(*b);
    for (auto &[segments, b] : m_cones)
        drop(b);
    for (auto &[mesh, b] : m_meshes)
        drop(b);
    m_cones.clear();
    m_meshes.clear();
    m_textures.clear();
    m_lit.reset();
    m_textured.reset();
    m_beam.reset();
    doneCurrent();
}

// The model reports a drag through this callback, and it leaves as a Qt signal with the fixture
// number widened to int.
void ThreeDView::fixtureMoved(float x, float y, float z, float rx, float ry, float rz, int16_t f)
{
    emit fixtureDragged(x, y, z, rx, ry, rz, f);
}

void ThreeDView::objectMoved(float x, float y, float z, float rx, float ry, float rz, int16_t id)
{
    emit objectDragged(x, y, z, rx, ry, rz, id);
}

// Needs a current context. The caller keeps the returned names, which are freed only in releaseGl;
// count is the number of indices, as glDrawElements wants it, not the number of vertices.
ThreeDView::Buffer ThreeDView::upload(const std::vector<float> &vertices, const std::vector<uint32_t> &indices)
{
    Buffer b;
    glGenBuffers(1, &b.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, b.vertices);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(float)), vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &b.indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(), GL_STATIC_DRAW);
    b.count = int(indices.size());
    return b;
}

void ThreeDView::makeShapes()
{
    std::vector<float> v;
    std::vector<uint32_t> i;
    // A cube of side 1 about the origin, four corners per face for flat normals.
    const float faces[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const auto &n : faces) {
        const QVector3D normal(n[0], n[1], n[2]);
        // Any axis not parallel to the normal will do to span the face: x for top and bottom, y
        // for the other four. The cross product gives the third direction.
        const QVector3D u = std::abs(n[1]) > 0 ? QVector3D(1, 0, 0) : QVector3D(0, 1, 0);
        const QVector3D w = QVector3D::crossProduct(normal, u);
        // Corners already stored before this face. At the third face 48 floats are in the list, so
        // base is 8 and its triangles are 8, 9, 10 and 8, 10, 11.
        const auto base = uint32_t(v.size() / 6);
        for (const auto &[a, b] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
            // For the +x face with a = b = -1 this gives (0.5, -0.5, -0.5), one corner of the unit
            // cube.
            const QVector3D p = (normal + u * float(a) + w * float(b)) * 0.5f;
            addVertex(v, p.x(), p.y(), p.z(), n[0], n[1], n[2]);
        }
        i.insert(i.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    m_cube = upload(v, i);
    // A unit square in the x-y plane facing +z, its picture coordinates 0..1.
    v.clear();
    addVertex(v, -0.5f, -0.5f, 0, 0, 0, 0);
    addVertex(v, 0.5f, -0.5f, 0, 1, 0, 0);
    addVertex(v, 0.5f, 0.5f, 0, 1, 1, 0);
    addVertex(v, -0.5f, 0.5f, 0, 0, 1, 0);
    m_quad = upload(v, {0, 1, 2, 0, 2, 3});
    // A flat disc of radius 1 facing up (shadows), and the beam cones by their detail: the tip at
    // the lens, the rim one unit down with radius 1.
    v.clear();
    i.clear();
    addVertex(v, 0, 0, 0, 0, 1, 0);
    // The loop runs to 24 inclusive, so the last rim point repeats the first and closes the
    // circle. The centre is vertex 0 and rim point s is vertex s + 1, hence the triangle 0, s, s +
    // 1 once two rim points exist.
    for (int s = 0; s <= 24; ++s) {
        const float a = float(s) / 24 * 2 * float(M_PI);
        addVertex(v, std::cos(a), 0, std::sin(a), 0, 1, 0);
        if (s > 0)
            i.insert(i.end(), {0u, uint32_t(s), uint32_t(s + 1)});
    }
    m_disc = upload(v, i);
    for (int segments : {24, 32, 72}) {
        v.clear();
        i.clear();
        addVertex(v, 0, 0, 0, 0.5f, 0.5f, 0);
        for (int s = 0; s <= segments; ++s) {
            const float a = float(s) / float(segments) * 2 * float(M_PI);
            // The rim maps to a circle of radius 0.45 round the middle of the gobo picture, so the
            // coordinates stay between 0.05 and 0.95 and, however far the gobo turns, never wrap
            // to the opposite edge. The last value is the distance along the beam, 0 at the tip
            // and 1 here.
            addVertex(v, std::cos(a), -1, std::sin(a), 0.5f + 0.45f * std::cos(a), 0.5f + 0.45f * std::sin(a), 1);
            if (s > 0)
                i.insert(i.end(), {0u, uint32_t(s), uint32_t(s + 1)});
        }
        m_cones[segments] = upload(v, i);
    }
}

const ThreeDView::Buffer &ThreeDView::cone(int16_t quality) const
{
    // Beam quality 6, 8 and 18 (normal, medium, high).
    const int segments = quality >= 18 ? 72 : quality >= 8 ? 32 : 24;
    // Values in between fall to the lower step: 10 gives 32 segments. at() throws for a missing
    // key, so these three numbers must match the list in makeShapes.
    return m_cones.at(segments);
}

// Qt calls this with the context current before the first paint, and again if the widget gets a
// new context; releaseGl has emptied everything by then, so all of it is built anew.
void ThreeDView::initializeGL()
{
    // Has to come before any gl call of this class, since it resolves the function pointers.
    initializeOpenGLFunctions();
    auto build = [this](const char *vertex, const char *fragment) {
        auto program = std::make_unique<QOpenGLShaderProgram>();
        program->addShaderFromSourceCode(QOpenGLShader::Vertex, vertex);
        program->addShaderFromSourceCode(QOpenGLShader::Fragment, fragment);
        // Locations take effect only at linking, so they are bound before it. Fixing them to 0 and
        // 1 in every program lets the drawing methods share one pointer setup.
        program->bindAttributeLocation("position", 0);
        program->bindAttributeLocation("extra", 1);
        if (!program->link())
            m_failed = true;
        return program;
    };
    m_lit = build(LitVertex, LitFragment);
    m_textured = build(TexturedVertex, TexturedFragment);
    m_beam = build(BeamVertex, BeamFragment);
    // From here on m_failed makes paintGL stop after clearing, so the shapes that are not built
    // are never asked for.
    if (m_failed) {
        emit openGLFailed();
        return;
    }
    makeShapes();
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &ThreeDView::releaseGl);
}

// QOpenGLWidget sets the viewport itself; only the scene model has to learn the new size.
void ThreeDView::resizeGL(int w, int h)
{
    setWidth(w);
    setHeight(h);
}

// Picture numbers start at 1 and an unknown number gives null, which callers must check. The
// upload happens at first use, so this may only be called with the context current.
QOpenGLTexture *ThreeDView::glTexture(int number)
{
    const Texture *picture = texture(number);
    if (!picture)
        return nullptr;
    if (m_textures.size() < textures().size())
        m_textures.resize(textures().size());
    std::unique_ptr<QOpenGLTexture> &t = m_textures[size_t(number) - 1];
    if (!t) {
        // QImage starts at the top row and OpenGL at the bottom one, so the picture is flipped
        // vertically before upload.
        t = std::make_unique<QOpenGLTexture>(picture->image.mirrored());
        t->setWrapMode(QOpenGLTexture::Repeat);
        t->setMinMagFilters(QOpenGLTexture::Linear, QOpenGLTexture::Linear);
    }
    return t.get();
}

void ThreeDView::paintGL()
{
    glClearColor(0.02f, 0.02f, 0.03f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (m_failed)
        return;
    glEnable(GL_DEPTH_TEST);
    // Both sides of every triangle are drawn: the near and the far wall of a beam cone each add
    // their light, and the winding order of the shapes does not matter.
    glDisable(GL_CULL_FACE);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    const QMatrix4x4 viewProjection = projectionMatrix() * viewMatrix();
    drawRoom(viewProjection);
    drawObjects(viewProjection);
    for (const Fixture &f : fixtures())
        if (f.present)
            drawFixture(viewProjection, f);
    if (shadows())
        drawShadows(viewProjection);
    drawBeams(viewProjection);
    glDisableVertexAttribArray(0);
    glDisableVertexAttribArray(1);
}

void ThreeDView::drawRoom(const QMatrix4x4 &viewProjection)
{
    const float w = roomWidth(), h = roomHeight(), d = roomDepth();
    const QVector3D c = roomCentre();
    struct Surface {
        // The quad faces +z; turnY and turnX rotate it to face along inward. For the left wall, 90
        // degrees about y turns +z into +x. across and up are the surface's size before that
        // rotation.
        QVector3D centre, inward;
        float turnY, turnX;
        float across, up;
    };
    // By surface number: left, right, ceiling, floor, front, back.
    const Surface surfaces[6] = {{c + QVector3D(-w / 2, 0, 0), {1, 0, 0}, 90, 0, d, h},
                                 {c + QVector3D(w / 2, 0, 0), {-1, 0, 0}, -90, 0, d, h},
                                 {c + QVector3D(0, h / 2, 0), {0, -1, 0}, 0, 90, w, d},
                                 {c + QVector3D(0, -h / 2, 0), {0, 1, 0}, 0, -90, w, d},
                                 {c + QVector3D(0, 0, d / 2), {0, 0, -1}, 180, 0, w, h},
                                 {c + QVector3D(0, 0, -d / 2), {0, 0, 1}, 0, 0, w, h}};
    const QVector3D camera = eye();
    m_textured->bind();
    m_textured->setUniformValue("picture", 0);
    glBindBuffer(GL_ARRAY_BUFFER, m_quad.vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_quad.indices);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, Stride, nullptr);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, Stride, reinterpret_cast<void *>(3 * sizeof(float)));
    for (int s = 0; s < 6; ++s) {
        const Surface &surface = surfaces[s];
        QOpenGLTexture *picture = glTexture(wallTexture(s));
        // A surface seen from outside the room is left out, so the camera looks in as into a doll's house.
        if (!picture || QVector3D::dotProduct(surface.inward, camera - surface.centre) < 0)
            continue;
        picture->bind(0);
        // The last call acts on the vertices first: the unit quad is scaled to size, then turned,
        // then moved to its place.
        QMatrix4x4 model;
        model.translate(surface.centre);
        model.rotate(surface.turnY, 0, 1, 0);
        model.rotate(surface.turnX, 1, 0, 0);
        model.scale(surface.across, surface.up, 1);
        m_textured->setUniformValue("mvp", viewProjection * model);
        // One repeat for every 5 units, but at least one: a wall 12 across shows the picture 2.4
        // times, one 3 across shows it once, squeezed to fit.
        m_textured->setUniformValue("tiling", QVector2D(std::max(1.0f, surface.across / 5), std::max(1.0f, surface.up / 5)));
        m_textured->setUniformValue("tint", s == 3 ? QVector3D(0.5f, 0.5f, 0.5f) : QVector3D(0.35f, 0.35f, 0.38f));
        glDrawElements(GL_TRIANGLES, m_quad.count, GL_UNSIGNED_INT, nullptr);
    }
}

// The caller must have bound m_lit, since uniforms go to the bound program. The normal matrix
// comes from the model matrix alone, so the light stays fixed in the room while the camera moves,
// and normals remain right under uneven scaling.
void ThreeDView::drawLit(const Buffer &shape, const QMatrix4x4 &viewProjection, const QMatrix4x4 &model,
                         const QVector3D &colour)
{
    m_lit->setUniformValue("mvp", viewProjection * model);
    m_lit->setUniformValue("normalMatrix", model.normalMatrix());
    m_lit->setUniformValue("colour", QVector4D(colour, 1));
    glBindBuffer(GL_ARRAY_BUFFER, shape.vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, shape.indices);
    // Each pointer call records the buffer bound at that moment, so it has to follow glBindBuffer.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, Stride, nullptr);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, Stride, reinterpret_cast<void *>(3 * sizeof(float)));
    glDrawElements(GL_TRIANGLES, shape.count, GL_UNSIGNED_INT, nullptr);
}

namespace {
// Stretches the unit cube to size and centres it on a point given in the units of m. At (0, 0.05,
// 0) with height 0.2 the box reaches from -0.05 to 0.15. m is a copy, so the caller's matrix stays
// as it is.
QMatrix4x4 part(QMatrix4x4 m, const QVector3D &at, const QVector3D &size)
{
    m.translate(at);
    m.scale(size);
    return m;
}
} // namespace

void ThreeDView::drawFixture(const QMatrix4x4 &viewProjection, const Fixture &f)
{
    m_lit->bind();
    const QVector3D body(0.22f, 0.22f, 0.25f);
    const QMatrix4x4 base = placement(f), moving = head(f);
    if (isMovingHead(f.model)) {
        drawLit(m_cube, viewProjection, part(base, {0, 0.05f, 0}, {0.9f, 0.2f, 0.9f}), body);
        // The two arms and the head box hang on the moving matrix, the foot plate above on the
        // fixed placement.
        for (float side : {-0.4f, 0.4f})
            drawLit(m_cube, viewProjection, part(moving, {side, -0.25f, 0}, {0.08f, 0.6f, 0.3f}), body);
        drawLit(m_cube, viewProjection, part(moving, {0, -0.4f, 0}, {0.5f, 0.65f, 0.5f}), body * 1.3f);
    } else {
        drawLit(m_cube, viewProjection, part(base, {0, -0.35f, 0}, {0.55f, 0.7f, 0.55f}), body);
    }
    // A closed shutter or zero intensity leaves only the dark grey of the lens. Full intensity
    // adds the whole beam colour; sums above 1 are cut off on output.
    const float lit = f.shutterOpen() ? float(f.intensity) / 255.0f : 0.0f;
    const QVector3D lens = QVector3D(0.15f, 0.15f, 0.15f) + colourOf(f.colour) * lit;
    drawLit(m_cube, viewProjection, part(moving, {0, lensDrop(f), 0}, {0.4f, 0.02f, 0.4f}), lens);
}

void ThreeDView::drawObjects(const QMatrix4x4 &viewProjection)
{
    m_lit->bind();
    for (const auto &[id, o] : objects()) {
        if (!o.mesh)
            continue;
        // Buffers are keyed by the mesh's address, so props sharing one mesh share one upload.
        auto known = m_meshes.find(o.mesh.get());
        if (known == m_meshes.end())
            known = m_meshes.emplace(o.mesh.get(), [this, &o] {
                std::vector<float> v;
                // Each vertex brings three position floats and gains three normal floats, hence
                // twice the size. normals must be as long as positions.
                v.reserve(o.mesh->positions.size() * 2);
                for (size_t k = 0; k < o.mesh->positions.size(); k += 3)
                    addVertex(v, o.mesh->positions[k], o.mesh->positions[k + 1], o.mesh->positions[k + 2],
                              o.mesh->normals[k], o.mesh->normals[k + 1], o.mesh->normals[k + 2]);
                return upload(v, o.mesh->indices);
            }()).first;
        // Rotation about z reaches the vertices first, then y, then x. The size values are in
        // tenths: 10 leaves the mesh at its own size.
        QMatrix4x4 model;
        model.translate(o.x, o.y, o.z);
        model.rotate(o.rx, 1, 0, 0);
        model.rotate(o.ry, 0, 1, 0);
        model.rotate(o.rz, 0, 0, 1);
        model.scale(o.sx / 10, o.sy / 10, o.sz / 10);
        drawLit(known->second, viewProjection, model, QVector3D(o.red, o.green, o.blue));
    }
}

void ThreeDView::drawShadows(const QMatrix4x4 &viewProjection)
{
    m_lit->bind();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The discs all lie at the same height. If they wrote depth, a second shadow would fail the
    // depth test where it overlaps the first instead of darkening it further.
    glDepthMask(GL_FALSE);
    for (const Fixture &f : fixtures()) {
        if (!f.present)
            continue;
        QMatrix4x4 model;
        // Lifted slightly so that the disc does not fight with a floor at height 0 for the same
        // depth. A fixture of scale 0.5 gets a radius of 0.8.
        model.translate(f.x, 0.02f, f.z);
        model.scale(0.8f * f.scale * 2, 1, 0.8f * f.scale * 2);
        m_lit->setUniformValue("mvp", viewProjection * model);
        m_lit->setUniformValue("normalMatrix", model.normalMatrix());
        m_lit->setUniformValue("colour", QVector4D(0, 0, 0, 0.55f));
        glBindBuffer(GL_ARRAY_BUFFER, m_disc.vertices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_disc.indices);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, Stride, nullptr);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, Stride, reinterpret_cast<void *>(3 * sizeof(float)));
        glDrawElements(GL_TRIANGLES, m_disc.count, GL_UNSIGNED_INT, nullptr);
    }
    // Must be switched back on: glClear obeys the depth mask, so the next frame would otherwise
    // keep the old depth.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Light adds up: beams are drawn last, without writing depth, added to what lies behind them. A beam
// from inside the room stops at its surfaces: the cone reaches them all round its rim and what lies
// past them is left out, whether a surface is drawn there or not.
void ThreeDView::drawBeams(const QMatrix4x4 &viewProjection)
{
    m_beam->bind();
    m_beam->setUniformValue("gobo", 0);
    m_beam->setUniformValue("roomLow", roomLow());
    m_beam->setUniformValue("roomHigh", roomHigh());
    glEnable(GL_BLEND);
    // Plain addition gives the same sum in any order, so the beams need no sorting by distance.
    glBlendFunc(GL_ONE, GL_ONE);
    glDepthMask(GL_FALSE);
    for (const Fixture &f : fixtures()) {
        if (!f.present || f.intensity <= 0 || !f.shutterOpen())
            continue;
        QOpenGLTexture *gobo = glTexture(f.gobo);
        if (!gobo)
            continue; // no gobo picture: no light leaves the lens
        gobo->bind(0);
        QMatrix4x4 model = head(f);
        model.translate(0, lensDrop(f), 0);
        // The length is converted to the fixture's own units by the factor scale * 2, which the
        // shadows use too: 10 units at scale 1 become 5.
        const float reach = beamLength(f) / (f.scale * 2);
        // Half the opening angle gives the radius: 60 degrees at reach 10 makes 10 * tan(30) =
        // 5.8. The clamp keeps the cone from shrinking to a line at 0 and the tangent from blowing
        // up near 180.
        const float radius = reach * std::tan(qDegreesToRadians(std::clamp(float(f.beamAngle), 1.0f, 170.0f)) / 2);
        model.scale(radius, reach, radius);
        m_beam->setUniformValue("mvp", viewProjection * model);
        m_beam->setUniformValue("model", model);
        // With the lens outside the room, clipping would cut away the stretch of beam before the
        // wall, so it is off then.
        m_beam->setUniformValue("clip", insideRoom(lens(f)) ? 1.0f : 0.0f);
        m_beam->setUniformValue("turn", qDegreesToRadians(f.goboRotation));
        m_beam->setUniformValue("colour", colourOf(f.colour));
        // A pixel usually sees two cone walls, so at full intensity one beam adds up to 0.9 near
        // the lens and keeps its colour instead of saturating.
        m_beam->setUniformValue("strength", 0.45f * float(f.intensity) / 255.0f);
        const Buffer &shape = cone(f.quality);
        glBindBuffer(GL_ARRAY_BUFFER, shape.vertices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, shape.indices);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, Stride, nullptr);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, Stride, reinterpret_cast<void *>(3 * sizeof(float)));
        glDrawElements(GL_TRIANGLES, shape.count, GL_UNSIGNED_INT, nullptr);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void ThreeDView::mousePressEvent(QMouseEvent *event)
{
    setFocus();
    if (event->button() == Qt::LeftButton)
        pressAt(event->position());
    else if (event->button() == Qt::RightButton)
        m_turnFrom = event->position().toPoint();
}

void ThreeDView::mouseMoveEvent(QMouseEvent *event)
{
    // A move event carries no single button, only the set held down, so buttons() is asked here.
    // With both held, the left one wins.
    if (event->buttons() & Qt::LeftButton) {
        dragTo(event->position());
    } else if (event->buttons() & Qt::RightButton) {
        const QPoint now = event->position().toPoint(), moved = now - m_turnFrom;
        m_turnFrom = now;
        // Steps count from the last event, not from the press. In the virtual view 10 pixels to
        // the right pass a turn of -3; in the normal view they add 4 degrees. The vertical angle
        // stops at 90 either way, so the view cannot tip over.
        if (virtualView()) {
            fly(0, 0, -float(moved.x()) * 0.3f);
        } else {
            setViewAngleY(viewAngles().y() + float(moved.x()) * 0.4f);
            setViewAngleX(std::clamp(viewAngles().x() + float(moved.y()) * 0.4f, -90.0f, 90.0f));
        }
    }
}

// Releasing any button ends a drag.
void ThreeDView::mouseReleaseEvent(QMouseEvent *)
{
    release();
}

void ThreeDView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
        toggleViewMode();
        return;
    case Qt::Key_Up:
        fly(0.5f, 0, 0);
        return;
    case Qt::Key_Down:
        fly(-0.5f, 0, 0);
        return;
    case Qt::Key_Left:
        fly(0, 0, 5);
        return;
    case Qt::Key_Right:
        fly(0, 0, -5);
        return;
    default:
        // Keys not used here go on to the base class, so that parent widgets can still react to
        // them.
        QOpenGLWidget::keyPressEvent(event);
    }
}
