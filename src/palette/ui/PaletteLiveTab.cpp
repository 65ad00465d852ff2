/*
 * Draws the live-mode switch and the buttons of the live playbacks, and undoes live changes when
 * they are pressed. loadLivePanel clears the shared preset panel, takes the list from the playback
 * queries and writes each playback's name and number into the caption and tag of a button.
 * clearLivePresets reads them back from there, so the panel itself is the only record of which
 * button stands for which playback. After a clearing the tab is built again, which also redraws
 * the switch from PaletteState::liveMode.
 */
#include "palette/ui/PaletteLiveTab.h"
#include "core/Console.h"
#include "core/ShowModel.h"
#include "core/ui/FormControls.h"
#include "engine/PlaybackCommands.h"
#include "engine/PlaybackQueries.h"
#include "palette/PaletteState.h"
#include "palette/PresetPanel.h"
#include "palette/ui/PalettePresetPanel.h"
#include "palette/ui/PresetFrame.h"
#include "palette/ui/PaletteTabBar.h"
#include "palette/ui/PaletteWheelRow.h"
#include "palette/ui/PaletteWindow.h"
#include "platform/Prompter.h"
#include "platform/Twips.h"
#include <QFont>
#include <QLabel>
#include <QPainter>
#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>
#include <vector>

namespace
{
// The two pictures of the live-mode button, drawn once: a red lamp with "LIVE ON", a grey one with
// "LIVE OFF".
QPixmap livePicture(int size, bool on)
{
    QPixmap picture(size, size);
    picture.fill(QColor(0x20, 0x20, 0x20));
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // The lamp fills the upper part and the text the bottom third. With size 48 the lamp is 24
    // wide at x 12, y 6, so it ends at 30, and the text strip begins at 32.
    const int lamp = size / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(on ? QColor(0xFF, 0x20, 0x20) : QColor(0x70, 0x70, 0x70));
    p.drawEllipse(QRect((size - lamp) / 2, size / 8, lamp, lamp));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(std::max(7, size / 6));
    font.setBold(true);
    p.setFont(font);
    p.setPen(on ? QColor(0xFF, 0xFF, 0xFF) : QColor(0xA0, 0xA0, 0xA0));
    p.drawText(QRect(0, size - size / 3, size, size / 3), Qt::AlignCenter,
               on ? QStringLiteral("LIVE ON") : QStringLiteral("LIVE OFF"));
    return picture;
}
} // namespace

PaletteLiveTab::PaletteLiveTab(PaletteWindow &window) : QObject(&window.widget()), m_window(window)
{
    setObjectName(QStringLiteral("PaletteLiveTab"));
    const int size = Twips::toPixels(PalettePresetPanel::ButtonSize);
    m_imgLiveOn = livePicture(size, true);
    m_imgLiveOff = livePicture(size, false);
}

void PaletteLiveTab::cmdMisc4_Click()
{
    m_window.tabBar().markTab(PaletteWindow::cmdMisc4);
    loadLivePanel();
    m_window.wheelRow().showAttributeWheels(false);
    m_window.fitScrollBars();
}

void PaletteLiveTab::loadLivePanel()
{
    m_window.clearPresetPanel();
    PalettePresetPanel &panel = m_window.presetPanel();
    const PlaybackQueries *manager = PlaybackQueries::of(m_window.console());
    const std::vector<clsLivePlayback> live = manager ? manager->returnLivePlaybacks() : std::vector<clsLivePlayback>{};
    const double width = m_window.widthTwips();
    for (const clsLivePlayback &entry : live) {
        const int i = panel.addButton();
        // Each place is worked out from the button before it, beginning at the switch in element
        // 0, so the buttons have to be added and placed in order.
        const PresetPanel::Place place = PresetPanel::flowPlace(panel.buttonPlace(i - 1), false, width);
        panel.placeButton(i, place.left, place.top, PresetPanel::FlowFrameOffset);
        panel.Image1(i)->setEnabled(true);
        panel.shapeHighLight(i)->show();
        QLabel *caption = panel.imgProperty(i);
        caption->setText(entry.myPlaybackName());
        // clearLivePresets takes the playback number from this tag and the name from the text;
        // changing either here changes what a press clears.
        FormControls::setTag(caption, QString::number(entry.myPlaybackNumber()));
        caption->show();
    }
    panel.shapeHighLight(0)->show();
    setLiveMode(m_window.state().liveMode);
}

void PaletteLiveTab::setLiveMode(bool mode)
{
    m_window.state().liveMode = mode;
    QLabel *button = m_window.presetPanel().Image1(0);
    button->setPixmap(mode ? m_imgLiveOn : m_imgLiveOff);
    button->setProperty("picture", mode ? LiveOnPicture : LiveOffPicture);
    button->setToolTip(Tooltip);
    button->setEnabled(true);
    button->show();
}

void PaletteLiveTab::toggleLiveMode()
{
    if (!m_window.state().liveMode) {
        setLiveMode(true);
        return;
    }
    // The flag goes off before the clearing, because clearLivePresets rebuilds the tab and
    // loadLivePanel draws the switch from the flag.
    setLiveMode(false);
    clearLivePresets(0, true);
}

void PaletteLiveTab::clearOne(const QString &name, int playback)
{
    PlaybackCommands *manager = PlaybackCommands::of(m_window.console());
    if (!manager)
        return;
    // An altered playback that takes its channels back goes on running as it was.
    if (manager->refreshAlteredPlayback(name))
        return;
    // Reached when the playback had no channels to take back: it is emptied and then hidden. The
    // display is refreshed once by clearLivePresets after the last target, not here.
    manager->clearSequenceInChaser(playback);
    manager->hidePlayback(playback);
}

void PaletteLiveTab::clearLivePresets(int index, bool all)
{
    Console &console = m_window.console();
    try {
        // Taken from the buttons first: clearing a playback may rebuild the panel under the loop.
        PalettePresetPanel &panel = m_window.presetPanel();
        std::vector<std::pair<QString, int>> targets;
        // Element 0 is the switch and is left out of a full clearing: with four buttons, k runs
        // from 1 to 3. With the switch alone, last is 0 and nothing is collected.
        const int last = all ? panel.count() - 1 : index;
        for (int k = all ? 1 : index; k <= last; ++k) {
            const QLabel *caption = panel.imgProperty(k);
            // Thrown while the targets are still being collected, so a wrong index ends in the
            // message below with no playback cleared.
            if (!caption)
                throw std::runtime_error(
                    QStringLiteral("Control array element '%1' doesn't exist").arg(k).toStdString());
            targets.emplace_back(caption->text(), FormControls::tagOf(caption).toInt());
        }
        for (const auto &[name, playback] : targets)
            clearOne(name, playback);
        console.showModel().setCurrentPlayback(1);
        if (PlaybackCommands *manager = PlaybackCommands::of(console)) {
            manager->refreshVisiblePlaybacks();
            manager->UpdateMainDisplay(1);
        }
        m_window.cmdMisc4_Click();
    } catch (const std::exception &e) {
        console.prompter().message(ClearError + QString::fromStdString(e.what()));
    }
}
