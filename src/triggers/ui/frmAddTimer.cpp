/*
 * Edits the on and off timers of one button in a modeless dialog that loads when shown and saves
 * when closed. The caller names the page and button with update() before showing, because
 * Form_Load reads both. The shown days and times then live only in the widgets until reject()
 * checks the times, collects both sides and writes them. The settings object made at load is also
 * the one that saves, so both use the same path.
 */
#include "triggers/ui/frmAddTimer.h"
#include "platform/Prompter.h"
#include "triggers/ButtonTimers.h"
#include "triggers/ui/TimeOfDayBox.h"
#include <QCheckBox>
#include <QShowEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmAddTimer::frmAddTimer(std::function<QString()> iniPath, Prompter &prompter, QWidget *parent)
    : QDialog(parent), m_iniPath(std::move(iniPath)), m_prompter(prompter)
{
    setObjectName(QStringLiteral("frmAddTimer"));
    setWindowTitle(QStringLiteral("Add Timer"));
    setModal(false);
    auto *layout = new QVBoxLayout(this);
    for (int side = 0; side < 2; ++side) {
        // The first pass builds the "on" half and the second the "off" half, each filling its own
        // picker and day boxes.
        const bool on = side == 0;
        auto *row = new QHBoxLayout;
        row->addWidget(new QLabel(on ? QStringLiteral("Turn On At:") : QStringLiteral("Turn OFF At:"), this));
        auto *picker = new TimeOfDayBox(this);
        picker->setObjectName(on ? QStringLiteral("DTPickerON") : QStringLiteral("DTPickeroff"));
        (on ? DTPickerON : DTPickeroff) = picker;
        row->addWidget(picker);
        layout->addLayout(row);
        auto *days = new QGroupBox(QStringLiteral("Days"), this);
        auto *grid = new QGridLayout(days);
        auto &boxes = on ? chkDailyOn : chkDailyOff;
        for (int i = 0; i < ButtonTimerSettings::DayCount; ++i) {
            boxes[size_t(i)] = new QCheckBox(ButtonTimers::dayNames()[i], days);
            // Four boxes to a row: index 5 lands in row 1, column 1.
            grid->addWidget(boxes[size_t(i)], i / 4, i % 4);
        }
        layout->addWidget(days);
    }
    cmdAddTimer = new QPushButton(QStringLiteral("Done / SaveTimer Settings"), this);
    layout->addWidget(cmdAddTimer);
    connect(cmdAddTimer, &QPushButton::clicked, this, &frmAddTimer::cmdAddTimer_Click);
}

void frmAddTimer::update(const QString &pageName, const QString &buttonName)
{
    m_page = pageName;
    m_button = buttonName;
}

void frmAddTimer::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Loading then would overwrite edits not yet saved.
    if (!event->spontaneous())
        Form_Load();
}

void frmAddTimer::Form_Load()
{
    setWindowTitle(QStringLiteral(" Add timer to: ") + m_button);
    m_settings = ButtonTimerSettings(m_iniPath());
    QStringList errors;
    // Entries that cannot be read do not stop the load: both sides are shown first, then the
    // skipped entries are listed in one message.
    const ButtonTimerSettings::Choice choice = m_settings.load(m_page, m_button, &errors);
    showSide(choice.on, chkDailyOn, DTPickerON);
    showSide(choice.off, chkDailyOff, DTPickeroff);
    if (!errors.isEmpty())
        m_prompter.message(LoadError + QStringLiteral("\n\nNot a time, skipped: ") + errors.join(QStringLiteral(", ")));
}

void frmAddTimer::showSide(const ButtonTimerSettings::Side &side,
                           std::array<QCheckBox *, ButtonTimerSettings::DayCount> &boxes, TimeOfDayBox *picker)
{
    for (int i = 0; i < ButtonTimerSettings::DayCount; ++i)
        boxes[size_t(i)]->setChecked(side.days[size_t(i)]);
    picker->setTime(side.time);
}

ButtonTimerSettings::Side frmAddTimer::side(const std::array<QCheckBox *, ButtonTimerSettings::DayCount> &boxes,
                                            const TimeOfDayBox *picker) const
{
    ButtonTimerSettings::Side side;
    for (int i = 0; i < ButtonTimerSettings::DayCount; ++i)
        side.days[size_t(i)] = boxes[size_t(i)]->isChecked();
    // Minutes are the finest unit of the file.
    side.time = QTime(picker->time().hour(), picker->time().minute());
    return side;
}

void frmAddTimer::save()
{
    QString error;
    if (!m_settings.save(m_page, m_button, {side(chkDailyOn, DTPickerON), side(chkDailyOff, DTPickeroff)}, &error)) {
        m_prompter.message(QStringLiteral("Error saving timer settings: ") + error);
        return;
    }
    emit saved();
}

void frmAddTimer::cmdAddTimer_Click()
{
    // QDialog's close event calls reject(), which does the checking and saving. Saving here as
    // well would write the timers twice.
    close();
}

// A box left with text that is no time would save the time shown before it: the operator is told
// and the dialog stays open until the time reads.
bool frmAddTimer::timesReadable()
{
    // Stops at the first box that cannot be read, the "on" time before the "off" time, so each
    // attempt to close gives one message at most.
    for (TimeOfDayBox *picker : {DTPickerON, DTPickeroff})
        if (!picker->holdsTime()) {
            const QString label = picker == DTPickerON ? QStringLiteral("Turn On At: ") : QStringLiteral("Turn OFF At: ");
            m_prompter.message(NotATime + label + QLatin1Char('"') + picker->text() +
                               QStringLiteral("\"\nType it as 08:30 PM or 20:30."));
            picker->setFocus();
            return false;
        }
    return true;
}

// Every way of closing (the close box, Escape, the button) ends here.
void frmAddTimer::reject()
{
    // Returning without the base call leaves the dialog visible, and QDialog then ignores the
    // close event too.
    if (!timesReadable())
        return;
    save();
    QDialog::reject();
}
