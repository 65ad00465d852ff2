/*
 * Appends a text line to one shared list for each overridden call, the method name followed by
 * chosen arguments, and passes the call on to the scene model. The scene is therefore built as
 * usual, and return values come from the model itself. Most overrides write the line first, but
 * addObject forwards first because its line holds the outcome. Tests read the list with take or
 * named, or clear it directly.
 */
#pragma once
// The scene model with every call the window makes written down ("setPan 3 25500"), for tests that
// check what the scene build and the levels tick send.
#include "visual/VisualiserSceneModel.h"
#include <QStringList>

// A scene model method with no override here still runs but leaves no line. The base is called by
// its qualified name, as an unqualified call would come back to the override and recurse without
// end.
class RecordingVisualizerControl : public VisualiserSceneModel
{
public:
    QStringList calls;

    QStringList take()
    {
        // Copied before the clear, so a second take returns only the calls made since the first.
        QStringList taken = calls;
        calls.clear();
        return taken;
    }
    QStringList named(const QString &operation) const
    {
        QStringList found;
        for (const QString &c : calls)
            if (c.section(QLatin1Char(' '), 0, 0) == operation)
                found << c;
        return found;
    }

    QString addFixture(float x, float &y, float z, float a, float b, int16_t &f, const QString &name, int32_t pan,
                       int32_t tilt, float c, float d, float e, bool g, int model) override
    {
        // y and f are references, so noting them before the base runs records what the caller
        // passed in. The arguments a to e and g are left out of the line.
        note(QStringLiteral("addFixture %1 %2 %3 %4 %5 %6 %7 %8").arg(f).arg(x).arg(y).arg(z).arg(name).arg(pan).arg(tilt).arg(model));
        return VisualiserSceneModel::addFixture(x, y, z, a, b, f, name, pan, tilt, c, d, e, g, model);
    }
    void setFixtureScale(int16_t f, float sx, float sy, float sz) override
    {
        note(QStringLiteral("setFixtureScale %1 %2").arg(f).arg(sx));
        VisualiserSceneModel::setFixtureScale(f, sx, sy, sz);
    }
    void setPan(int16_t f, int32_t v) override { note2(QStringLiteral("setPan"), f, v); VisualiserSceneModel::setPan(f, v); }
    void setTilt(int16_t f, int32_t v) override { note2(QStringLiteral("setTilt"), f, v); VisualiserSceneModel::setTilt(f, v); }
    void setIntensity(int16_t f, int16_t v) override
    {
        note2(QStringLiteral("setIntensity"), f, v);
        VisualiserSceneModel::setIntensity(f, v);
    }
    void setShutter(int16_t f, int16_t v) override
    {
        note2(QStringLiteral("setShutter"), f, v);
        VisualiserSceneModel::setShutter(f, v);
    }
    void setBeamAngle(int16_t f, int16_t v) override
    {
        note2(QStringLiteral("setBeamAngle"), f, v);
        VisualiserSceneModel::setBeamAngle(f, v);
    }
    void setColor(int16_t f, int32_t v) override { note2(QStringLiteral("setColor"), f, v); VisualiserSceneModel::setColor(f, v); }
    void setGobo(int16_t f, int v) override { note2(QStringLiteral("setGobo"), f, v); VisualiserSceneModel::setGobo(f, v); }
    void setGoboRotation(int16_t f, float v) override
    {
        note(QStringLiteral("setGoboRotation %1 %2").arg(f).arg(v));
        VisualiserSceneModel::setGoboRotation(f, v);
    }
    void setFixtureRotX(int16_t f, float v) override
    {
        note(QStringLiteral("setFixtureRotX %1 %2").arg(f).arg(v));
        VisualiserSceneModel::setFixtureRotX(f, v);
    }
    bool loadTexture(const QString &path) override
    {
        // Noted before the outcome is known, so a load that fails leaves the same line as one that
        // works.
        note(QStringLiteral("loadTexture ") + path);
        return VisualiserSceneModel::loadTexture(path);
    }
    bool setWallTexture(int surface, int texture) override
    {
        note(QStringLiteral("setWallTexture %1 %2").arg(surface).arg(texture));
        return VisualiserSceneModel::setWallTexture(surface, texture);
    }
    void setRoomHeight(float v) override { note(QStringLiteral("setRoomHeight %1").arg(v)); VisualiserSceneModel::setRoomHeight(v); }
    void setRoomWidth(float v) override { note(QStringLiteral("setRoomWidth %1").arg(v)); VisualiserSceneModel::setRoomWidth(v); }
    void setRoomDepth(float v) override { note(QStringLiteral("setRoomDepth %1").arg(v)); VisualiserSceneModel::setRoomDepth(v); }
    void setViewAngleY(float v) override { note(QStringLiteral("setViewAngleY %1").arg(v)); VisualiserSceneModel::setViewAngleY(v); }
    QString addObject(float x, float y, float z, float rx, float ry, float rz, float sx, float sy, float sz, float r,
                      float g, float b, const QString &path, const QString &alias, int16_t &id, bool t) override
    {
        const QString answer = VisualiserSceneModel::addObject(x, y, z, rx, ry, rz, sx, sy, sz, r, g, b, path, alias, id, t);
        // alias and answer go in through a single arg call, so a percent sign and digit inside the
        // alias is not mistaken for the place of the answer.
        note(QStringLiteral("addObject %1 %2 %3").arg(id).arg(alias, answer));
        return answer;
    }
    void setBeamQuality(int16_t f, int16_t v) override { note2(QStringLiteral("setBeamQuality"), f, v); VisualiserSceneModel::setBeamQuality(f, v); }
    void setShadows(int on) override { note(QStringLiteral("setShadows %1").arg(on)); VisualiserSceneModel::setShadows(on); }
    void Refresh() override
    {
        note(QStringLiteral("Refresh"));
        VisualiserSceneModel::Refresh();
    }
    bool removeObject(int16_t id) override
    {
        note(QStringLiteral("removeObject %1").arg(id));
        return VisualiserSceneModel::removeObject(id);
    }

private:
    void note(const QString &line) { calls << line; }
    // Serves the whole-number setters, whose int16_t values widen without loss. Float setters use
    // note, because a fraction would be cut off here.
    void note2(const QString &operation, int f, int32_t v) { calls << QStringLiteral("%1 %2 %3").arg(operation).arg(f).arg(v); }
};
