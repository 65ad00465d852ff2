#pragma once
// The playback submaster panel ("Playback Sub-Master Panel"): a column per playback with its fader,
// "Menu" and "GO!", the level, the playback's number and name, in a scrolling area. It shows the
// SubmasterPanel; closing only hides it, its columns stay.
#include <QWidget>
#include <vector>

class ButtonPlus;
class QFrame;
class QLabel;
class QScrollArea;
class SubmasterPanel;
class VSlider;
class WindowPositionStore;

class Submaster : public QWidget
{
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("Playback Sub-Master Panel");

    Submaster(SubmasterPanel &panel, WindowPositionStore &positions, QWidget *parent = nullptr);

    struct ColumnControls {
        QFrame *shpPlayBackground = nullptr;
        VSlider *VSlider1 = nullptr;
        ButtonPlus *cmdPlayPause = nullptr;
        ButtonPlus *cmdGo = nullptr;
        QLabel *Chmastelabel = nullptr;
        QLabel *Label1 = nullptr;
        QLabel *chasernamelbl = nullptr;
    };
    // The controls of playback n's column (null members when there is none).
    ColumnControls columnControls(int n) const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void addColumn(int n);
    void showColumn(int n);

    SubmasterPanel &m_panel;
    WindowPositionStore &m_positions;
    QScrollArea *m_scroll;
    QWidget *m_content;
    std::vector<ColumnControls> m_columns;
    bool m_showing = false;
};
