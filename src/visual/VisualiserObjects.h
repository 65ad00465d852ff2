#pragma once
// Props in the room: the insert dialog's preview and insert of a .3ds model with its colour and
// scale, and the deletion of the picked prop. Models live under the data root's 3dObjects folder and
// are stored as "\3dObjects\name.3ds"; one chosen elsewhere is copied in first.
#include <QString>
#include <array>
#include <cstdint>

class IVisualizerControl;
class MainState;
class Prompter;
class ShowModel;
class VisualiserScene;
struct VisualiserState;

class VisualiserObjects
{
public:
    static constexpr int16_t PreviewId = 32000;
    static inline const QString Success = QStringLiteral("Success!");
    static inline const QString ZeroScaleText =
        QStringLiteral("Every scale must be above 0 and below 1000 before the object can be inserted.");
    static inline const QString DeleteQuestion = QStringLiteral("Are you sure you would like to delete object ");

    VisualiserObjects(MainState &main, ShowModel &show, VisualiserState &state, Prompter &prompter, QString dataRoot);

    // The models' folder, made when missing.
    QString objectsFolder() const;
    // A scale box's text after a change: "0" for a number of 1000 or more or not above 0.
    static QString checkedScaleText(const QString &text);
    static float scaleNumber(const QString &text);

    // The clicked model in red at the room's middle under the preview id, the former preview gone.
    void preview(IVisualizerControl &control, const QString &modelPath);
    // Inserts the model under the next id; true when it was appended to the show's objects.
    bool insertObject(IVisualizerControl &control, const QString &modelPath, const std::array<QString, 3> &scaleTexts,
                      int32_t colour);
    // What the window shows while a confirmed deletion rebuilds the props.
    class DeleteStatus
    {
    public:
        virtual ~DeleteStatus() = default;
        virtual void showStatus() = 0;
        virtual void hideStatus() = 0;
    };
    // The Delete key: asks, then removes the picked prop and gives the later ones their new ids.
    // True when a prop was deleted.
    bool deleteSelectedObject(IVisualizerControl &control, VisualiserScene &scene, DeleteStatus *status = nullptr);

private:
    MainState &m_main;
    ShowModel &m_show;
    VisualiserState &m_state;
    Prompter &m_prompter;
    QString m_dataRoot;
};
