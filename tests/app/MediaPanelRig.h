#pragma once
// The palette's Media tab and the video output in the running program on the shipped data (the demo
// show, its media folder Palettes/Demo/Misc3), and the files a test puts there.
#include "StartupRig.h"
#include "palette/ui/PalettePresetPanel.h"
#include "palette/ui/frmPalettes.h"
#include "visual/VideoLayers.h"
#include "visual/ui/MediaPanel.h"
#include "visual/ui/frmMediaPlayer.h"
#include <QImage>
#include <QLabel>
#include <QTest>

class MediaPanelStartup : public StartupRig
{
protected:
    frmPalettes *palette = nullptr;
    MediaPanel *media = nullptr;
    frmMediaPlayer *output = nullptr;
    QTemporaryDir source;

    void open()
    {
        startWithShippedData();
        palette = main->findChild<frmPalettes *>();
        ASSERT_NE(palette, nullptr);
        media = palette->findChild<MediaPanel *>();
        output = main->findChild<frmMediaPlayer *>();
        ASSERT_NE(media, nullptr);
        ASSERT_NE(output, nullptr);
        output->setPreviewTimeLimitMsForTest(3000);
        palette->cmdMisc3_Click();
    }
    QString misc3(const QString &name = {}) const { return root + QStringLiteral("/Palettes/Demo/Misc3/") + name; }
    // The buttons' pictures and the output's layers are read beside: the loop runs until they came.
    void settled() const
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !media->picturesComing() && !output->layers().picturesComing(); }, 10000));
    }
    // An import runs in steps (copies beside, thumbnails made by the output): the loop runs until it ended.
    void importEnded() const
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !media->importing(); }, 30000));
    }
    void importFiles(const QString &folder, const QStringList &names) const
    {
        media->importMediaFiles(folder, names);
        importEnded();
    }
    void picture(const QString &name, const char *format)
    {
        QImage image(20, 10, QImage::Format_RGB32);
        image.fill(Qt::yellow);
        ASSERT_TRUE(image.save(source.filePath(name), format));
    }
    // The Media tab's button of an imported file (0: none).
    int mediaButton(const QString &file) const
    {
        PalettePresetPanel &panel = palette->presetPanel();
        for (int i = 1; i < panel.count(); ++i)
            if (panel.imgProperty(i)->toolTip() == QStringLiteral("\\Misc3\\") + file)
                return i;
        return 0;
    }
    QStringList tooltips() const
    {
        QStringList tips;
        PalettePresetPanel &panel = palette->presetPanel();
        for (int i = 1; i < panel.count(); ++i)
            if (!panel.imgProperty(i)->toolTip().isEmpty())
                tips << panel.imgProperty(i)->toolTip();
        return tips;
    }
    QStringList messages() const
    {
        QStringList texts;
        for (const auto &s : prompter.shown)
            texts << s.text;
        return texts;
    }
};

