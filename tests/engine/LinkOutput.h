#pragma once
// A made-up output, "Test Link", added to the frame sender as any further protocol would be: a port
// with a settings face of its own (ruz.ini [TestLink] "Enabled" and "Target", its boxes, its switch,
// its caption text). It records what reaches it, so that a test sees the preferences, the restore at
// start-up, the stop at exit and the caption treat it as they treat Art-Net, with nothing outside
// this file naming it.
#include "core/OutputSettings.h"
#include "engine/OutputPort.h"
#include <QString>
#include <vector>

class LinkOutput : public OutputPort, public OutputSettings
{
public:
    static inline const QString Section = QStringLiteral("TestLink");
    static inline const QString TargetKey = QStringLiteral("Target");

    int starts = 0, stops = 0, resumes = 0, ends = 0;
    bool on = false;
    QString target = QStringLiteral("stage-left");
    int frames = 0;
    int firstSlot = -1; // universe 1, slot 1 of the last frame

    // --- OutputPort ------------------------------------------------------------------------------
    void open() override { start(); }
    void close() override { stop(); }
    State state() const override { return on ? State::Open : State::Closed; }
    bool takesBlindLevels() const override { return true; }
    void beginFrame(int) override { ++frames; }
    bool wantsUniverse(int universe) const override { return universe == 1; }
    void writeUniverse(int, const Universe &levels) override { firstSlot = levels[1]; }
    void endFrame() override {}
    OutputSettings *settings() override { return this; }

    // --- OutputSettings --------------------------------------------------------------------------
    QString name() const override { return QStringLiteral("Test Link"); }
    IniKeys iniKeys() const override { return {Section, QStringLiteral("Enabled"), TargetKey}; }
    PaneTexts paneTexts() const override
    {
        return {QStringLiteral("Enable Test Link"),   QStringLiteral("chkEnableTestLink"),
                QStringLiteral("Test Link Target"),   QStringLiteral("txtTestLinkTarget"),
                QStringLiteral("Where the link goes"), QStringLiteral("Error setting the test link target: ")};
    }
    QString destination() const override { return target; }
    QString setDestination(const QString &text) override
    {
        if (text.contains(QLatin1Char(' ')) || text.isEmpty())
            return QStringLiteral("\"%1\" is no target name").arg(text);
        target = text;
        return {};
    }
    void start() override
    {
        ++starts;
        switchTo(true);
    }
    void stop() override
    {
        ++stops;
        switchTo(false);
    }
    void resume() override
    {
        ++resumes;
        switchTo(true);
    }
    void end() override { ++ends; }
    bool running() const override { return on; }
    QString captionText() const override { return QStringLiteral("Test Link Output "); }

private:
    void switchTo(bool running)
    {
        on = running;
        tellRunningChanged();
    }
};
