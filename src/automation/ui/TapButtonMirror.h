#pragma once
// In the Brionne and Morvell editions the pages' tap button mirrors the tempo button of the
// "Audio Trigger" window: blue on every beat, brown when the flash ends, with the tempo as its
// caption. The press of the tempo button itself (dark blue) leaves the tap button alone. Runs on
// the beat detector's flashes (the capture and emulation ticks): a pointer read and, only when the
// button is shown, a repaint; the pages window is found once.
#include "automation/BeatDetector.h"
#include <QObject>
#include <QPointer>

class Main;
class MainState;
class PageButton;

class TapButtonMirror : public QObject
{
    Q_OBJECT
public:
    static constexpr int Blue = 0xFF0000;  // the console's colour numbers: blue in the high byte
    static constexpr int Brown = 0x004080; // red 128, green 64

    TapButtonMirror(BeatDetector &detector, const MainState &state, Main &main, QObject *parent = nullptr);

    void flashChanged();

private:
    PageButton *tapButton();

    BeatDetector &m_detector;
    const MainState &m_state;
    Main &m_main;
    QPointer<PageButton> m_tap;
    BeatDetector::Flash m_last = BeatDetector::Flash::Black;
};
