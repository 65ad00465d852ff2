#pragma once
// The 3D view on OpenGL 2.1 (what Mesa's software renderer gives under a virtual X server): the room
// with its six pictured surfaces, the fixtures as simple models whose heads follow pan and tilt, the
// beams as see-through cones carrying colour, intensity, shutter and the turning gobo picture, the
// props, and blob shadows on the floor when shadows are on. It is the scene model itself
// (VisualiserSceneModel) with a drawing: every operation of the window lands in the model, and a
// change that alters the picture asks for one repaint.
//
// The mouse picks and drags fixtures and props across their height (fixtureMoved, objectMoved);
// the right button turns the normal view. Space switches the normal view and the virtual one, in
// which the arrow keys walk through the room.
#include "visual/IVisualizerEvents.h"
#include "visual/VisualiserSceneModel.h"
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QPoint>
#include <map>
#include <memory>
#include <vector>

class QOpenGLShaderProgram;
class QOpenGLTexture;

class ThreeDView : public QOpenGLWidget, public VisualiserSceneModel, public IVisualizerEvents, protected QOpenGLFunctions
{
    Q_OBJECT
public:
    explicit ThreeDView(QWidget *parent = nullptr);
    ~ThreeDView() override;

    // Whether this machine can make an OpenGL context at all (false on the offscreen and minimal
    // platforms, where a GL widget would take the program down, or when CALVERO_NO_OPENGL is set).
    static bool openGLAvailable();
    // The drawing could not be set up (no shaders): the window shows its message instead.
    bool failed() const { return m_failed; }

    void fixtureMoved(float x, float y, float z, float rx, float ry, float rz, int16_t f) override;
    void objectMoved(float x, float y, float z, float rx, float ry, float rz, int16_t id) override;

signals:
    void fixtureDragged(float x, float y, float z, float rx, float ry, float rz, int f);
    void objectDragged(float x, float y, float z, float rx, float ry, float rz, int id);
    void openGLFailed();

protected:
    void sceneChanged() override { update(); }
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    struct Buffer {
        unsigned vertices = 0, indices = 0;
        int count = 0;
    };
    Buffer upload(const std::vector<float> &vertices, const std::vector<uint32_t> &indices);
    void makeShapes();
    QOpenGLTexture *glTexture(int number);
    void drawRoom(const QMatrix4x4 &viewProjection);
    void drawFixture(const QMatrix4x4 &viewProjection, const Fixture &f);
    void drawObjects(const QMatrix4x4 &viewProjection);
    void drawShadows(const QMatrix4x4 &viewProjection);
    void drawBeams(const QMatrix4x4 &viewProjection);
    void drawLit(const Buffer &shape, const QMatrix4x4 &viewProjection, const QMatrix4x4 &model, const QVector3D &colour);
    const Buffer &cone(int16_t quality) const;
    void releaseGl();

    bool m_failed = false;
    std::unique_ptr<QOpenGLShaderProgram> m_lit, m_textured, m_beam;
    Buffer m_cube, m_quad, m_disc;
    std::map<int, Buffer> m_cones; // by segment count
    std::map<const ThreeDMesh *, Buffer> m_meshes;
    std::vector<std::unique_ptr<QOpenGLTexture>> m_textures; // texture n is entry n - 1
    QPoint m_turnFrom;
};
