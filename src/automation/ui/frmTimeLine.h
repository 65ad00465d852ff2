#pragma once
// "Calvero Timeline Show Tool": a schedule file shown as boxes on a track, one per row, placed by its
// start time (a hundredth of a second per twip), 20 seconds wide, labelled with what the row executes
// (the whole text in its tool tip). A view only: nothing on it can be edited or started. The file is
// read once, when the window opens.
#include "automation/TimelineBoxes.h"
#include <QWidget>
#include <vector>

class Prompter;
class QGroupBox;
class QLabel;
class QScrollArea;

class frmTimeLine : public QWidget
{
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("Calvero Timeline Show Tool");
    // The template box (cmdTrack(0)) inside the track, in twips.
    static constexpr int BoxLeft = 45, BoxTop = 45, BoxHeight = 645;

    // programFolder: where the open dialog starts.
    frmTimeLine(Prompter &prompter, QString programFolder, QWidget *parent = nullptr);

    // The window's load: asks for the schedule file and shows its rows.
    void Form_Load() { loadschedule(QString()); }
    // The rows of the file as boxes; an empty name asks for the file. A cancelled dialog, a missing
    // file or one that cannot be read leaves the track empty, without a message.
    void loadschedule(const QString &fileName);

    const std::vector<TimelineBox> &boxes() const { return m_boxes; }
    // cmdTrack(1 .. N), in row order.
    const std::vector<QLabel *> &cmdTrack() const { return m_trackBoxes; }

    QScrollArea *scrollArea = nullptr;
    QGroupBox *Frame1 = nullptr;
    QGroupBox *media = nullptr;
    QLabel *lblSecong = nullptr;

private:
    void showBoxes();

    Prompter &m_prompter;
    QString m_programFolder;
    std::vector<TimelineBox> m_boxes;
    std::vector<QLabel *> m_trackBoxes;
    QWidget *m_track = nullptr;
};
