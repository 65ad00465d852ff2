#pragma once
// What the profile tests share: a data root in a temporary folder, a show, a scripted prompter, the
// editor model, a patch link that records what it was asked, and a writer of raw .FIX records.
#include "core/ClsFixture.h"
#include "core/ShowModel.h"
#include "platform/Cp1252.h"
#include "platform/Prompter.h"
#include "profiles/FixtureProfileRecord.h"
#include "profiles/ProfileCommands.h"
#include "profiles/ProfileEditorModel.h"
#include "profiles/ProfilePatchLink.h"
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

class RecordingPatchLink : public ProfilePatchLink
{
public:
    std::vector<Opening> opened;
    int updates = 0;
    int iconRefreshes = 0;
    int unloads = 0;
    void openPatchWindow(Opening how) override { opened.push_back(how); }
    void unloadPatchWindow() override { ++unloads; }
    void updateShowProfile() override { ++updates; }
    void refreshFixtureIcons() override { ++iconRefreshes; }
};

struct ProfileTestKit
{
    QTemporaryDir root;
    ShowModel show;
    ScriptedPrompter prompter;
    RecordingPatchLink patch;
    HookRegistry hooks;
    const HookRegistration patchRegistration = hooks.install<ProfilePatchLink>(patch);
    ProfileEditorModel editor{show, prompter, hooks, root.path()};

    ProfileTestKit()
    {
        QDir(root.path()).mkpath(QStringLiteral("Fixtures/Generic"));
        QDir(root.path()).mkpath(QStringLiteral("images/Fixture Icons"));
        editor.Form_Load();
    }

    QString path(const QString &relative) const { return root.filePath(relative); }

    // A profile typed into the editor: count, name, the grid's function names and three ranges of
    // every channel.
    void typeProfile(const QString &name, const QStringList &functions)
    {
        editor.commands().New_fixture_Click();
        editor.txtFields_Change(0, QString::number(functions.size()));
        editor.txtFields_Change(1, name);
        for (int k = 1; k <= functions.size(); ++k) {
            editor.LoadLightGrid[size_t(k - 1)].function = functions[k - 1];
            for (int r = 1; r <= 3; ++r) {
                editor.currentProfile().setProperties(r, k + 1, QStringLiteral("range %1 of %2").arg(r).arg(k));
                editor.currentProfile().setFrom(r, k + 1, int16_t(r * 10));
                editor.currentProfile().setToo(r, k + 1, int16_t(r * 10 + 9));
            }
        }
        editor.txtBeamAngle = QStringLiteral("20");
        editor.txtPanRange = QStringLiteral("360");
        editor.txtTiltRange = QStringLiteral("270");
        editor.comboFixtureType = QStringLiteral("Moving Yoke");
    }

    // Saves through the editor's command, the save dialog answering with relative.
    void save(const QString &relative)
    {
        prompter.files.push_back(path(relative));
        editor.commands().Save_Fixture_Click();
    }
};

inline QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

inline void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A profile file of n channel records (function "dimmer" etc. as given) followed by metadata,
// written plainly as an earlier writer would.
inline QByteArray plainProfileFile(int statedChannels, const QStringList &functions, const QString &marker)
{
    QByteArray bytes;
    FixtureProfileRecord record;
    for (int k = 1; k <= functions.size(); ++k) {
        record = FixtureProfileRecord();
        record.setProfileName(QStringLiteral("Plain"));
        record.setProfileChannels(int16_t(statedChannels));
        record.setChannelNameForTest(functions[k - 1]);
        for (int r = 1; r <= FixtureProfileRecord::Ranges; ++r)
            record.setRangeName(r, QString());
        record.setIconFile(QString());
        bytes += record.bytes();
    }
    record.setRangeName(1, QStringLiteral("15"));
    record.setRangeName(2, QStringLiteral("0"));
    record.setRangeName(3, QStringLiteral("0"));
    record.setRangeName(4, QStringLiteral("Par 64"));
    record.setRangeName(5, marker);
    bytes += record.bytes();
    return bytes;
}
