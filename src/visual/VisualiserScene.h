#pragma once
// Builds the visualiser's scene from the show each time its window loads (the textures, the patched
// fixtures at their plan place and height, the props, the room and its surface pictures), writes the
// fixtures' placements back into the show's position and rotation arrays when the window loses the
// focus or closes, and keeps the room size and the camera views. It talks to any IVisualizerControl:
// the OpenGL view in the window, the scene model alone in tests and where OpenGL is missing.
//
// Plan to room: x = (plan across − W/2) / 700 − 8, y = height / 100 (15 when 0), z = plan down / 200
// − 8, rotations in degrees from hundredths (x rotations held 0.03 above); W is the screen's width in
// twips. That is the frame shows store 3D positions in (props too); the view's room stands around its
// origin, so each position goes through VisualiserSceneModel::fromStored on its way in and toStored
// on its way back, at the room's size. The write-back takes the same mapping backwards, so an
// untouched fixture keeps its values.
//
// The scene build from the show, room size, camera views, the write-back. Beside it:
// `VisualiserLevels` (the 45 ms live levels against tables read once per build), `VisualiserState`
// (what outlives the window), `ThreeDModelFile` / `ThreeDMesh` (props' `.3ds` models through
// assimp, from memory, bounded), `VisualiserRoom` (the room dialog's surfaces, pictures and size
// texts), `ThreeDFolderCopy` (a picture or model chosen elsewhere copied into `3dObjects/`, asking
// before replacing another), `VisualiserObjects` (props: the preview, the insert with colour and
// scale, the deletion), `VisualiserCoordinates` (the coordinate panel: picks, Enter with the x
// spread, the steps).
#include <QString>
#include <cstdint>

class IVisualizerControl;
class MainState;
class ShowModel;
struct VisualiserState;

class VisualiserScene
{
public:
    static constexpr float FogLow = 0.45f, FogMedium = 0.65f, FogDense = 1.0f;
    static constexpr float RoomSizeFallback = 20.0f;
    // A stored room side, or 20 for one ≤ 0 or ≥ 1000.
    static float roomSide(float value);

    VisualiserScene(ShowModel &show, MainState &main, VisualiserState &state, QString dataRoot);

    // The load: sizes the remembered levels, then textures, fixtures, objects, surfaces, low fog, no
    // shadows, and every mixer colour remembered as 255. Answers the first picture that could not be
    // read (empty when all were).
    QString load(IVisualizerControl &control, int32_t screenWidthTwips);

    QString loadTextures(IVisualizerControl &control);
    void addFixturesToScene(IVisualizerControl &control, int32_t screenWidthTwips);
    void addObjectsToScene(IVisualizerControl &control);
    void applyWallTextures(IVisualizerControl &control);
    // ≤ 0 or ≥ 1000 becomes 20, in the caller's variables too; the room takes the size and the show
    // keeps it.
    void changeRoomSize(IVisualizerControl &control, float &height, float &width, float &length);
    // Removes every object from the view, deletes the selected one from the show, adds the rest
    // again under their new positions.
    void refreshObjectCollection(IVisualizerControl &control);
    // True when a stored value changed.
    bool writeBack(const IVisualizerControl &control, int32_t screenWidthTwips);

    // A fog choice: the factor, and every dimmer sent again at the next tick.
    void applyFogDensity(float density);
    void setShadows(IVisualizerControl &control, bool on);
    // Beam detail 6, 8 or 18 for every fixture, gobos shown and every level sent again at the next
    // tick. True when there was a fixture to set (only then do the menu's check marks move).
    bool setBeamQuality(IVisualizerControl &control, int16_t detail);
    // Plain beams: no gobo picture on any fixture, and none passed on by the levels tick.
    void hideGobos(IVisualizerControl &control);
    static constexpr int16_t BeamNormal = 6, BeamMedium = 8, BeamHigh = 18;

    static void setCameraView(IVisualizerControl &control, float first, float second, float third);
    static int fixtureTypeCode(const QString &fixtureType);

private:
    QString texturePath(const QString &imageName) const;
    QString loadablePicture(const QString &path, const QString &fallbackFolder) const;

    ShowModel &m_show;
    MainState &m_main;
    VisualiserState &m_state;
    QString m_dataRoot;
};
