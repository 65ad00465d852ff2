#pragma once
// "L.E.D. / RGB Editor": the colour chase editor's window, kept on top. It shows RgbEditorModel and
// runs its handlers: "+ COLOR" (the colour dialog), a click on a swatch (the colour removed), the
// three sliders with their value labels, "Create Chase" (red while the chase shown is not built,
// green once it is), and the profile commands "Clear Profile", "Load Profile " and "Save Profile To
// Palette". Every activation sets the sliders' ranges again.
#include <QWidget>

class QLabel;
class QPushButton;
class QSlider;
class RgbChaseView;
class RgbEditorModel;
class RgbProfileCommands;

class frmRGBEditor : public QWidget
{
    Q_OBJECT
public:
    frmRGBEditor(RgbEditorModel &model, RgbProfileCommands &profiles, QWidget *parent = nullptr);

    // Shows the window on top (loaded on first use).
    void showEditor();

    RgbChaseView *view = nullptr;
    QSlider *VSlider1 = nullptr;
    QSlider *hsldrNumberOfSteps = nullptr;
    QSlider *hsldrPhaseOffset = nullptr;
    QSlider *hsldrFixtureOffset = nullptr;
    QLabel *lblSteps = nullptr;
    QLabel *lblPahseOffsetNumber = nullptr;
    QLabel *lblFixtureOffset = nullptr;
    QPushButton *cmdAddColor = nullptr;
    QPushButton *cmdCreateChase = nullptr;

signals:
    // The window was closed: the palette shows its RGB effects afresh.
    void unloaded();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void buildMenus();
    QSlider *addSliderRow(class QGridLayout *grid, int row, const QString &caption, QLabel *&value);
    void showModel();

    RgbEditorModel &m_model;
    RgbProfileCommands &m_profiles;
    bool m_loaded = false;
};
