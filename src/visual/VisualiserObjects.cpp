/*
 * Previews, inserts and deletes props, keeping the 3D view and the show's objectList in step. A
 * prop's id is its place in that list counted from 1, so an insert takes the next number and
 * appends, while a delete has VisualiserScene rebuild all the props under new ids. The preview has
 * a fixed id outside the list and is never stored. The pick to delete is passed through
 * selectedObjectId in the shared state.
 */
#include "visual/VisualiserObjects.h"
#include "core/MainState.h"
#include "core/ShowModel.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include "visual/IVisualizerControl.h"
#include "visual/ThreeDFolderCopy.h"
#include "visual/VisualiserRoom.h"
#include "visual/VisualiserScene.h"
#include "visual/VisualiserSceneModel.h"
#include "visual/VisualiserState.h"
#include <QDir>
#include <algorithm>

VisualiserObjects::VisualiserObjects(MainState &main, ShowModel &show, VisualiserState &state, Prompter &prompter,
                                     QString dataRoot)
    : m_main(main), m_show(show), m_state(state), m_prompter(prompter), m_dataRoot(std::move(dataRoot))
{
}

QString VisualiserObjects::objectsFolder() const
{
    const QString folder = Paths::resolveIn(m_dataRoot, QStringLiteral("3dObjects"));
    QDir().mkpath(folder);
    return folder;
}

float VisualiserObjects::scaleNumber(const QString &text)
{
    return VisualiserRoom::sizeFromText(text);
}

// Judges the leading number but returns the text as typed: "12 cm" stays, while "1000", "-5" and
// "abc" become "0".
QString VisualiserObjects::checkedScaleText(const QString &text)
{
    const float value = scaleNumber(text);
    return value >= 1000.0f || !(value > 0.0f) ? QStringLiteral("0") : text;
}

void VisualiserObjects::preview(IVisualizerControl &control, const QString &modelPath)
{
    int16_t id = PreviewId;
    control.removeObject(id);
    control.Refresh();
    control.addObject(0, 0, 0, 0, 0, 0, 40, 40, 40, 1, 0, 0, modelPath, QString::number(PreviewId), id, true);
}

bool VisualiserObjects::insertObject(IVisualizerControl &control, const QString &modelPath,
                                     const std::array<QString, 3> &scaleTexts, int32_t colour)
{
    std::array<float, 3> scale{};
    for (size_t k = 0; k < 3; ++k)
        scale[k] = scaleNumber(scaleTexts[k]);
    // Checked before anything is touched, so a refusal leaves the preview standing. It also keeps
    // zero out of the divisions below.
    if (std::any_of(scale.begin(), scale.end(), [](float s) { return !(s > 0.0f && s < 1000.0f); })) {
        m_prompter.message(ZeroScaleText);
        return false;
    }
    int16_t preview = PreviewId;
    control.removeObject(preview);
    control.Refresh();
    // The preview is already gone at this point, and an empty path ends the insert without a
    // message.
    if (modelPath.trimmed().isEmpty())
        return false;
    const std::optional<QString> inside = ThreeDFolderCopy::intoFolder(modelPath.trimmed(), objectsFolder(), m_prompter);
    if (!inside)
        return false;
    // The show keeps the path relative to the data root, with backslashes, while the view gets the
    // path in the models' folder. addObjectsToScene() resolves the stored form against the data
    // root again.
    const QString rel = QLatin1Char('\\') + QDir(m_dataRoot).relativeFilePath(*inside).replace(QLatin1Char('/'), QLatin1Char('\\'));
    clsThreeDObject object;
    object.fileNamePath = rel;
    // Has to equal the object's place after push_back(): with two props in the list the new one is
    // 3.
    auto id = int16_t(m_main.objectList.size() + 1);
    // Red is the lowest byte: 0x0000FF gives red 1, green 0, blue 0.
    const float red = float(colour & 0xFF) / 255, green = float((colour >> 8) & 0xFF) / 255,
                blue = float((colour >> 16) & 0xFF) / 255;
    // The scale works as a divisor: 100 gives 33.3 and 200 gives 16.65. objectScale() in
    // VisualiserScene uses the same formula, and the two must agree or a prop would change size at
    // the next rebuild.
    const QString answer = control.addObject(0, 0, 0, 0, 0, 0, 33.3f / scale[0] * 100, 33.3f / scale[1] * 100,
                                             33.3f / scale[2] * 100, red, green, blue, *inside,
                                             QStringLiteral("object") + QString::number(id), id, true);
    control.Refresh();
    // Put at the view's origin, the middle of the room's floor: kept in the frame shows store.
    const QVector3D stored = VisualiserSceneModel::toStored(QVector3D(0, 0, 0), control.roomWidth(), control.roomDepth());
    object.x = stored.x();
    object.Y = stored.y();
    object.z = stored.z();
    object.ObjectColor = colour;
    object.ScaleX = scale[0];
    object.ScaleY = scale[1];
    object.Scalez = scale[2];
    object.objectAlias = object.fileNamePath;
    // The view is asked first and the list grows only on success, so a model it refuses neither
    // enters the show nor marks it changed.
    if (answer != Success) {
        m_prompter.message(answer);
        return false;
    }
    m_main.objectList.push_back(object);
    m_show.setShowChanged(true);
    return true;
}

bool VisualiserObjects::deleteSelectedObject(IVisualizerControl &control, VisualiserScene &scene,
                                             DeleteStatus *status)
{
    const int16_t picked = m_state.selectedObjectId;
    // Only a prop of the show is deleted: never the insert preview or a pick that went stale.
    const bool listed = picked >= 1 && size_t(picked) <= m_main.objectList.size();
    bool deleted = false;
    // With nothing picked (0) the question still appears, but Yes deletes nothing. A pick outside
    // the list, such as the preview's 32000, is passed over without a question.
    if (picked == 0 || listed) {
        const Prompter::Answer answer = m_prompter.message(DeleteQuestion + QString::number(picked),
                                                           Prompter::Buttons::YesNo, Prompter::Icon::Question);
        if (answer == Prompter::Answer::Yes && listed) {
            if (status)
                status->showStatus();
            // Reads selectedObjectId itself to find the prop to erase, so the pick must not be
            // cleared before this call.
            scene.refreshObjectCollection(control);
            if (status)
                status->hideStatus();
            // The next prop has now taken over the deleted id; a pick left standing would point at
            // it.
            m_state.selectedObjectId = 0;
            deleted = true;
        }
    }
    control.Refresh();
    return deleted;
}
