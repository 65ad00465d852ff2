#pragma once
// "Add Timer": one button's daily timers. A row of day boxes and one time for switching the button
// on, the same for switching it off. Showing the dialog loads the button's entries; closing it in
// any way, or "Done / SaveTimer Settings", saves them and rebuilds the page so the face shows or
// drops its timer mark. Modeless: the operator keeps working while it is open.
#include "triggers/ButtonTimerSettings.h"
#include <QDialog>
#include <array>
#include <functional>

class Prompter;
class QCheckBox;
class QPushButton;
class TimeOfDayBox;

class frmAddTimer : public QDialog
{
    Q_OBJECT
public:
    static inline const QString LoadError = QStringLiteral("Error loading timer settings. Please try editing settings again");
    // Followed by the label and the text of the box that holds no time.
    static inline const QString NotATime = QStringLiteral("Timer not saved, this is no time of day: ");

    // iniPath: where the show's timers are kept, asked at every load (the show may change).
    frmAddTimer(std::function<QString()> iniPath, Prompter &prompter, QWidget *parent = nullptr);

    // The page and button of the next load and save.
    void update(const QString &pageName, const QString &buttonName);
    void cmdAddTimer_Click();
    void reject() override;

    std::array<QCheckBox *, ButtonTimerSettings::DayCount> chkDailyOn{};
    std::array<QCheckBox *, ButtonTimerSettings::DayCount> chkDailyOff{};
    TimeOfDayBox *DTPickerON = nullptr;
    TimeOfDayBox *DTPickeroff = nullptr;
    QPushButton *cmdAddTimer = nullptr;

signals:
    // After every save (the pages window rebuilds its page).
    void saved();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();
    void save();
    bool timesReadable();
    void showSide(const ButtonTimerSettings::Side &side, std::array<QCheckBox *, ButtonTimerSettings::DayCount> &boxes,
                  TimeOfDayBox *picker);
    ButtonTimerSettings::Side side(const std::array<QCheckBox *, ButtonTimerSettings::DayCount> &boxes,
                                   const TimeOfDayBox *picker) const;

    std::function<QString()> m_iniPath;
    Prompter &m_prompter;
    ButtonTimerSettings m_settings{QString()};
    QString m_page, m_button;
};
