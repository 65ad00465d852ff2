#pragma once
// The patch window "Load Fixture": one universe as 512 channel boxes beside the inputs of a patch
// (start channel, number of fixtures, view, matrix, fade, invert and ZID-Iziva options) and the
// "Load / Patch Fixtures" button. Opened with myState 1 or more it is the "Dmx Configuration" view,
// where only the boxes and the universe list can be used. Its state lives in PatchWindowModel.
#include <QWidget>

class ChannelGrid;
class PatchService;
class Prompter;
class PatchWindowModel;
class ProfileEditorModel;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ScrollPage;
class WindowPositionStore;

class NewWhat : public QWidget
{
    Q_OBJECT
public:
    NewWhat(PatchService &service, ProfileEditorModel *editor, WindowPositionStore *positions,
            QWidget *parent = nullptr);
    ~NewWhat() override;

    PatchWindowModel &model() const { return *m_model; }
    // The window's activation: the configuration view disables all but the boxes and the list.
    void Form_Activate();

    ChannelGrid *channel;
    QComboBox *cmgUniverseComboListBox;
    QPushButton *cmdAddUniverse;
    QLineEdit *Text1_0, *Text1_1;
    QLabel *Label1_1;
    QPushButton *cmdSelectView;
    QCheckBox *chkMatrix;
    QLineEdit *txtX, *txtY, *txtMatrixName;
    QCheckBox *Motionfadecheck, *motionfadeColorCheck, *motionFadeDimmerCheck;
    QCheckBox *Inversepancheck, *InverseTiltcheck, *dmxpilotall;
    QLabel *lblChangeStartChannel;
    QPushButton *newOKbutton, *Cancel;

signals:
    void cancelled();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildInputs(QWidget *panel);
    void buildOptions(QWidget *panel);
    void connectInputs();
    void keepInputsInSight(const ScrollPage &body, const QWidget &panel, int spacing);
    void refresh();
    QWidget *upDown(QLineEdit *box, QString *text);

    PatchWindowModel *m_model;
    WindowPositionStore *m_positions;
    Prompter &m_prompter;
};
