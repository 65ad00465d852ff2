#pragma once
// The strobe controller window ("Strobe Controller"): the rate, intensity and chase-speed faders,
// the chase-mode buttons "Intensity" and " Rate", the action buttons "Chase" and "Strobe  ALL" and
// the " BlackOut " label. It shows the StrobeController and turns its presses into the
// controller's calls; its keys go through the button pages to the keyboard commands, so the space
// bar strobes here as in the main window.
#include <QWidget>
#include <array>
#include <memory>

class ButtonPlus;
class QLabel;
class StrobeController;
class VSlider;
class clsSizeFormControls;

class frmStrobe : public QWidget
{
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("Strobe Controller");

    frmStrobe(StrobeController &controller, QWidget *parent = nullptr);
    ~frmStrobe() override;

    ButtonPlus *StrobeButton(int index) const { return m_strobeButton.at(size_t(index)); }
    ButtonPlus *btnChase(int index) const { return m_btnChase.at(size_t(index)); }
    VSlider *rate() const { return m_rate; }
    VSlider *intensity() const { return m_intensity; }
    VSlider *VSlider1() const { return m_chaseSpeed; }
    QLabel *ratelabel() const { return m_rateLabel; }
    QLabel *Intensitylabel() const { return m_intensityLabel; }
    QLabel *chasespeed() const { return m_chaseSpeedLabel; }
    QLabel *blackOutLabel() const { return m_blackOut; }
    int blackOutTextColour() const;

    // The window's load: the design layout, the kept settings, the place below the fixture list.
    void Form_Load();
    void blackOutLabel_Click();

signals:
    // A right press on the window's title "Strobe Control": the operator asks to reset the minimums.
    void minimumsResetRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void makeControls();
    void connectControls();
    void showController();
    void placeBelowFixtureList();

    StrobeController &m_controller;
    std::array<ButtonPlus *, 2> m_strobeButton{};
    std::array<ButtonPlus *, 2> m_btnChase{};
    VSlider *m_rate = nullptr;
    VSlider *m_intensity = nullptr;
    VSlider *m_chaseSpeed = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_rateLabel = nullptr;
    QLabel *m_intensityLabel = nullptr;
    QLabel *m_chaseSpeedLabel = nullptr;
    QLabel *m_chaseSpeedTitle = nullptr;
    QLabel *m_blackOut = nullptr;
    int m_shownBlackOutColour = -1;
    bool m_loaded = false;
    bool m_showing = false;
    std::unique_ptr<clsSizeFormControls> m_sizer;
};
