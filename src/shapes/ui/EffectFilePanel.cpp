/*
 * Fills the palette's preset panel with one button for each file of a folder that matches a
 * pattern. A first pass creates, places and labels the buttons with their pictures hidden; a
 * second lets the panel react to each caption and shows the result. Button 0, the create-new
 * button, gets its caption last.
 */
#include "shapes/ui/EffectFilePanel.h"
#include "core/Console.h"
#include "palette/PresetPanel.h"
#include "palette/ui/PalettePresetPanel.h"
#include "palette/ui/PresetFrame.h"
#include "palette/ui/frmPalettes.h"
#include "triggers/ControlWingPorts.h"
#include <QFileInfo>
#include <QLabel>

namespace EffectFilePanel {

int build(frmPalettes &window, const Texts &texts)
{
    window.console().hooks().get<WingPalettePort>().showActiveWheels(QStringLiteral("palettes"));
    PalettePresetPanel &panel = window.presetPanel();
    panel.setFileList(texts.folder, {texts.pattern});
    const QStringList files = panel.fileListNames();
    window.clearPresetPanel();
    const double width = window.widthTwips();
    for (const QString &file : files) {
        // Only the last extension is dropped: "a.b.ASH" gives the name "a.b".
        const QString base = QFileInfo(file).completeBaseName().trimmed();
        const int i = panel.addButton();
        // Each place is worked out from the button before it, so the buttons must be added in
        // order; the first file's button follows button 0.
        const PresetPanel::Place place = PresetPanel::flowPlace(panel.buttonPlace(i - 1), false, width);
        panel.placeButton(i, place.left, place.top, PresetPanel::FlowFrameOffset);
        panel.setPresetName(i, base);
        QLabel *caption = panel.imgProperty(i);
        QLabel *picture = panel.Image1(i);
        caption->setText(texts.prefix + base + QStringLiteral(".bmp"));
        caption->setToolTip(texts.prefix + base);
        picture->setToolTip(texts.prefix + base);
        caption->setEnabled(true);
        picture->setEnabled(true);
        picture->hide();
        PresetFrame *frame = panel.shapeHighLight(i);
        frame->setFillStyle(1);
        frame->setBorderColor(PresetFrame::Orange);
    }
    const int n = int(files.size());
    // Takes the new buttons to be 1 .. n, which rests on the panel having been cleared before the
    // first was added.
    for (int i = 1; i <= n; ++i) {
        panel.imgProperty_Change(i);
        panel.imgProperty(i)->show();
        panel.shapeHighLight(i)->show();
    }
    panel.showCreateNew(texts.createTooltip);
    panel.imgProperty(0)->setText(texts.createCaption);
    panel.drawPresetButtonLabels();
    return n;
}

} // namespace EffectFilePanel
