/*
 * Lays a block of label pairs over the show's channel levels, with the scroll value as offset:
 * pair i stands for channel value + i. Scrolling runs arrangeLabels, which renumbers the pairs and
 * marks their levels as unset in m_shown; the timer then reads the show and writes the labels
 * whose level differs from that mark. Text put into a value label by any other route needs the
 * same mark, or the timer may leave it standing.
 */
#include "engine/ui/frmDmxOutDisplay.h"
#include "platform/EngineLock.h"
#include "core/ShowModel.h"
#include "platform/Twips.h"
#include <QLabel>
#include <QScrollBar>

namespace {
int px(int twips)
{
    return Twips::toPixels(twips);
}
} // namespace

frmDmxOutDisplay::frmDmxOutDisplay(ShowModel &show, QWidget *parent) : QWidget(parent, Qt::Window), m_show(show)
{
    setObjectName(QStringLiteral("frmDmxOutDisplay"));
    setWindowTitle(QStringLiteral("DMX Output"));
    setAttribute(Qt::WA_DeleteOnClose);
    EngineLock::tearDownAsWindowWork(this);
    // Index 0 is an extra pair that Form_Load hides; the visible pairs count from 1, as the
    // channels do.
    for (int i = 0; i <= DmxOutLayout::Pairs; ++i) {
        m_values[size_t(i)] = new QLabel(i == 0 ? QStringLiteral("1") : QString(), this);
        m_channels[size_t(i)] = new QLabel(i == 0 ? QStringLiteral("512") : QString(), this);
        m_values[size_t(i)]->setObjectName(QStringLiteral("lblDMXValue_%1").arg(i));
        m_channels[size_t(i)]->setObjectName(QStringLiteral("lblChannelNumber_%1").arg(i));
        m_channels[size_t(i)]->setStyleSheet(QStringLiteral("color: gray"));
        m_values[size_t(i)]->setAutoFillBackground(true);
        // Each level stands centred over its own channel number; left-aligned, a short level sat
        // between two numbers.
        m_values[size_t(i)]->setAlignment(Qt::AlignCenter);
        m_channels[size_t(i)]->setAlignment(Qt::AlignCenter);
    }
    m_shown.fill(-2);
    m_scroll = new QScrollBar(Qt::Vertical, this);
    m_scroll->setObjectName(QStringLiteral("vscrDmxChannels"));
    m_scroll->setSingleStep(1);
    m_scroll->setPageStep(DmxOutLayout::Pairs);
    connect(m_scroll, &QScrollBar::valueChanged, this, &frmDmxOutDisplay::vscrDmxChannels_Change);
    connect(m_scroll, &QScrollBar::sliderMoved, this, &frmDmxOutDisplay::vscrDmxChannels_Scroll);
    connect(&m_show, &ShowModel::channelsResized, this, &frmDmxOutDisplay::followChannelCount);
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(50);
    connect(&m_timer, &QTimer::timeout, this, &frmDmxOutDisplay::HiResTimer1_Timer);
    Form_Load();
}

void frmDmxOutDisplay::Form_Load()
{
    const int width = DmxOutLayout::WindowWidth;
    const int height = m_layout.windowHeight();
    setFixedSize(px(width), px(height));
    const QSize label(px(600), px(255));
    for (int i = 0; i <= DmxOutLayout::Pairs; ++i) {
        m_values[size_t(i)]->resize(label);
        m_channels[size_t(i)]->resize(label);
        m_values[size_t(i)]->setVisible(i > 0);
        m_channels[size_t(i)]->setVisible(i > 0);
    }
    arrangeLabels();
    // The 17 and the 2 are pixels already, unlike the layout's twips: the bar is 17 wide and ends
    // 2 short of the right edge.
    m_scroll->setGeometry(px(width) - 17 - 2, 0, 17, px(m_layout.scrollBarHeight()));
    m_scroll->setRange(0, DmxOutLayout::scrollMaximum(m_show.channelCount));
}

void frmDmxOutDisplay::arrangeLabels()
{
    const int v = m_scroll->value();
    for (int i = 1; i <= DmxOutLayout::Pairs; ++i) {
        const DmxOutLayout::Place &place = m_layout.place(i);
        const QString channel = QString::number(v + i);
        m_values[size_t(i)]->setText(channel);
        // The value label holds the channel number for the moment. The mark -2 makes the next
        // refresh replace it even when the new channel has the same level as the one shown before.
        m_shown[size_t(i)] = -2;
        m_channels[size_t(i)]->setText(channel);
        m_values[size_t(i)]->move(px(place.valueLeft), px(place.valueTop));
        m_channels[size_t(i)]->move(px(place.channelLeft), px(place.channelTop));
    }
}

void frmDmxOutDisplay::HiResTimer1_Timer()
{
    const int v = m_scroll->value();
    for (int i = 1; i <= DmxOutLayout::Pairs; ++i) {
        const size_t channel = size_t(v + i);
        // Outside either limit the label goes blank: with 80 channels and the bar at 0, labels 81
        // to 100 show nothing. The size test also keeps the index on the next line within the
        // vector.
        const bool inShow = channel < m_show.channelValues.size() && int(channel) <= m_show.channelCount;
        const int level = inShow ? m_show.channelValues[channel] : -1;
        if (level == m_shown[size_t(i)])
            continue;
        m_shown[size_t(i)] = level;
        m_values[size_t(i)]->setText(inShow ? QString::number(level) : QString());
    }
}

void frmDmxOutDisplay::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Refreshing before the timer starts keeps the channel numbers left by arrangeLabels from
    // standing in the value labels for the first 50 ms.
    HiResTimer1_Timer();
    m_timer.start();
}

void frmDmxOutDisplay::hideEvent(QHideEvent *event)
{
    m_timer.stop();
    QWidget::hideEvent(event);
}

void frmDmxOutDisplay::vscrDmxChannels_Change()
{
    arrangeLabels();
}

void frmDmxOutDisplay::vscrDmxChannels_Scroll()
{
    arrangeLabels();
}

void frmDmxOutDisplay::followChannelCount()
{
    // If the bar stands beyond the new maximum, Qt pulls its value back and raises valueChanged,
    // which renumbers the labels; otherwise the shown channels stay.
    m_scroll->setMaximum(DmxOutLayout::scrollMaximum(m_show.channelCount));
}
