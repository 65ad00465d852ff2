#pragma once
// The sequence properties dialog: names the sequence of a playback and saves it as a sequence
// button, with the crossfade in and out times, the fade-scenes option, how the sequence starts from
// its button and what the saved file keeps. Shown without blocking; saving hides it. Opened in its
// compact form ("Adjust Fade In/Fade Out times") it only changes a button's crossfade times.
#include "core/HookRegistry.h"
#include "core/ShowHooks.h"
#include <QDialog>

class PlaybackCommandRouter;
class PlaybackQueryRouter;
class PlaybackProgramming;
class ShowFileFlows;
class ShowModel;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class sequenceProperties : public QDialog
{
    Q_OBJECT
public:
    static inline const QString NameHint = QStringLiteral("Enter Sequence Button Name Here");
    static constexpr int CompactHeightTwips = 2150;

    // playback: the playback whose sequence is named and saved (the caller's `playback`).
    // hooks: the console's, where the top bar answers its mode switches. commands, queries: the
    // playbacks' by-number commands and reads (their crossfade and save settings are beyond the
    // interfaces).
    sequenceProperties(PlaybackCommandRouter &commands, const PlaybackQueryRouter &queries, ShowModel &show,
                       PlaybackProgramming &programming, ShowFileFlows *flows, HookRegistry &hooks,
                       int playback, QWidget *parent = nullptr);
    ~sequenceProperties() override;

    int playback = 0;
    bool FadeChangeMode = false;
    // The playback manager's window, a child of the main window this dialog opens on, is maximised
    // (the top bar then switches to playback mode).
    bool managerMaximised() const;

    // The compact form of the sequence-button window: only the crossfade part, its own title.
    void showCompactForm();

    void saveButton_Click();
    void CancelButton_Click();
    void fadeInCheck_MouseUp();
    void chkUseMotionfade_Click();
    void txtFadeInTimeValue_Change();
    void txtFadeOutTime_Change();
    // The four up-down pairs: seconds and hundredths of the fade-in and the fade-out box.
    void upDnSec_Click(bool up);
    void upDnMilSec_Click(bool up);
    void udFadeOutSecond_Click(bool up);
    void upFadeoutFrame_Click(bool up);

    QLineEdit *txtButtonName = nullptr;
    QCheckBox *fadeInCheck = nullptr;
    QLineEdit *txtFadeInTimeValue = nullptr;
    QLineEdit *txtFadeOutTime = nullptr;
    QCheckBox *chkUseSeqqFadetime = nullptr;
    QCheckBox *chkUseMotionfade = nullptr;
    QRadioButton *optPlayStart[3] = {};  // "Auto Start", "Audio", "Manual Start"
    QRadioButton *optSaveOption[3] = {}; // "Default", "Pan/Tilt Only", "Color/Gobo Only"
    QLineEdit *txtDefaultChaser = nullptr;
    QPushButton *saveButton = nullptr;
    QPushButton *CancelButton = nullptr;
    QLabel *lblTitle = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    QWidget *buildCrossfadePart();
    QWidget *buildStartPart();
    QWidget *buildSavePart();
    void Form_Load();
    void Form_Unload();
    void applyCrossfadeTimes();
    void stepBox(QLineEdit *box, bool up, double amount, bool always);
    void txtButtonName_Touched();
    QString startCode() const;
    int saveMode() const;
    QString sequenceName() const;
    int currentPlayback() const;

    PlaybackCommandRouter &m_commands;
    const PlaybackQueryRouter &m_queries;
    PlaybackProgramming &m_programming;
    ShowFileFlows *m_flows;
    HookSlot<ShowTopBarHooks> m_topBar;
    ShowModel &m_show;
    QString m_sequencePath;
    bool m_alreadySaved = false;
    bool m_compact = false;
    bool m_unloaded = false;
};
