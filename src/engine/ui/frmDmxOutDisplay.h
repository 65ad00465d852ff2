#pragma once
// "DMX Output": the levels of 100 consecutive channels of the output frame, each above its channel
// number, refreshed every 50 ms; the scroll bar walks through all channels of the show. Shows the
// frame as the playbacks left it, before inversion and blind values. A label is set only when its
// level changed, paints its own background (a new level repaints the label alone), and the refresh
// stops while the window is hidden.
#include "engine/DmxOutLayout.h"
#include <QTimer>
#include <QWidget>
#include <array>

class QLabel;
class QScrollBar;
class ShowModel;

class frmDmxOutDisplay : public QWidget
{
    Q_OBJECT
public:
    explicit frmDmxOutDisplay(ShowModel &show, QWidget *parent = nullptr);

    QLabel *lblDMXValue(int i) const { return m_values[size_t(i)]; }
    QLabel *lblChannelNumber(int i) const { return m_channels[size_t(i)]; }
    QScrollBar *vscrDmxChannels() const { return m_scroll; }
    QTimer &HiResTimer1() { return m_timer; }
    const DmxOutLayout &layout() const { return m_layout; }

    void HiResTimer1_Timer();
    void vscrDmxChannels_Change();
    void vscrDmxChannels_Scroll();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void Form_Load();
    void arrangeLabels();
    void followChannelCount();

    ShowModel &m_show;
    DmxOutLayout m_layout;
    std::array<QLabel *, DmxOutLayout::Pairs + 1> m_values{};
    std::array<QLabel *, DmxOutLayout::Pairs + 1> m_channels{};
    QScrollBar *m_scroll = nullptr;
    QTimer m_timer;
    // The level each value label shows (-1: blank, -2: not yet set).
    std::array<int, DmxOutLayout::Pairs + 1> m_shown{};
};
