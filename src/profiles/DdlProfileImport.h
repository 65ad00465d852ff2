#pragma once
// Reads a DDL text profile (one keyword line after another) into the profile editor's blank
// profile: the channels with their function names, the value ranges of each channel (named values,
// colour wheels as colour numbers, gobo wheels as pictures of the images folder), the fixture's
// name, and its pan range, tilt range and beam angle from three metadata comments. Unknown lines
// are skipped; a channel with more ranges than a profile holds ends with a warning.
//
// One object serves one import: its state starts afresh with it.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

class ClsFixture;
class ProfileEditorForm;

class DdlProfileImport
{
public:
    // Where the operator is sent for a better profile when one did not import whole.
    static inline const QString ContactAddress = QStringLiteral("profiles@calvero-console.example");
    static QString incompleteMessage();

    explicit DdlProfileImport(ProfileEditorForm &editor);

    // Every line in order, then the editor's fields and grid are filled from the profile.
    void run(const QStringList &lines);

    // The text that becomes a range's name: a colour number on a colour channel, a picture file of
    // the images folder on a gobo channel, otherwise the name trimmed.
    QString rangeNameToValue(const QString &rangeName, const QString &functionName) const;

private:
    static constexpr int LastChannel = 36; // its ranges sit in the profile's last slot, 37
    static constexpr int LastRange = 50;

    void line(const QString &t);
    bool applyRule(const QString &t);
    void comment(const QString &t);
    void trait(const QString &argument);
    void indexEntry(const QString &t, const QString &argument);
    void channelLine(const QString &argument);
    void sizeLine(const QString &argument);
    void endUnion();
    void setRangeBound(const QString &argument, bool start);
    void finish();

    // Channel C exists in the profile (lines for channel 0 or beyond the profile are skipped).
    bool channelValid() const { return m_channel >= 1 && m_channel <= LastChannel; }
    bool rangeOpen() const { return channelValid() && m_range >= 1; }
    void advanceRange();
    int slot() const { return m_channel + 1; }
    ClsFixture &profile();

    ProfileEditorForm &m_editor;
    int m_channel = 0;
    int m_range = 0;
    QString m_trait;
    bool m_traitPending = false;
    bool m_inUnion = false;
    bool m_sixteenBitPending = false;
    bool m_incomplete = false;
    bool m_metadataSeen = false;
    int m_highestChannel = 0;
    std::array<int, LastChannel + 1> m_rangeCounts{}; // per channel, its last range number
};
