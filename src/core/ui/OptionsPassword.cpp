// The Password section: the user mode behind the password, and changing the password.
#include "core/Console.h"
#include "core/ShowFileFlows.h"
#include "core/ShowHooks.h"
#include "core/ui/Options.h"
#include "core/UserModeLock.h"
#include "platform/Prompter.h"
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// The mode box is created empty here. Picking a mode goes through cmbSelectMode_Click, which asks
// for the password, stores the choice and hands it to applyUserMode; the button leads to
// cmdChangePassword_Click.
QWidget *Options::buildPasswordPane()
{
    auto *pane = new QWidget(this);
    auto *layout = new QVBoxLayout(pane);
    layout->addWidget(new QLabel(QStringLiteral("Usermode And Password "), pane));
    cmbSelectMode = new QComboBox(pane);
    cmbSelectMode->setObjectName(QStringLiteral("cmbSelectMode"));
    layout->addWidget(cmbSelectMode);
    cmdChangePassword = new QPushButton(QStringLiteral("Change Password"), pane);
    cmdChangePassword->setObjectName(QStringLiteral("cmdChangePassword"));
    layout->addWidget(cmdChangePassword);
    auto *explain = new QLabel(
        QStringLiteral("In \"User Only\" mode the save option will be disabled. This will eliminate the possibilty "
                       "for a user to save changes to the configuration or sequences. User mode is recomended "
                       "where the programer will not be running the software."),
        pane);
    explain->setObjectName(QStringLiteral("lblExplain"));
    explain->setWordWrap(true);
    layout->addWidget(explain);
    layout->addStretch();
    // activated is the operator's choice only; showing the mode in force at load is none.
    connect(cmbSelectMode, &QComboBox::textActivated, this, &Options::cmbSelectMode_Click);
    connect(cmdChangePassword, &QPushButton::clicked, this, &Options::cmdChangePassword_Click);
    return pane;
}

// The password is checked before anything is written or switched, so a wrong answer leaves the
// stored mode, the main state and the locks as they were.
void Options::cmbSelectMode_Click(const QString &chosen)
{
    MainState &state = m_console.mainState();
    const QString answer = m_console.prompter()
                               .input(QStringLiteral("Please Enter Password"), QStringLiteral("Password"),
                                      MainState::DefaultPassWord)
                               .value_or(QString());
    if (answer != state.passWord) {
        message(QStringLiteral("Password Incorrect, Please try again"));
        return;
    }
    writeSetting(QStringLiteral("Status"), QStringLiteral("currentMode"), chosen);
    // The answer equals the password in force at this point, so this stores the current password
    // beside the mode.
    writeSetting(QStringLiteral("Status"), QStringLiteral("theThing"), answer);
    state.userMode = chosen;
    applyUserMode(chosen);
}

// Sets both locks on every call, so each mode also undoes what the previous one set.
// ModeProgrammerUser disables the save menu and leaves programming enabled; ModePlaybackOnly does
// the reverse; any other mode leaves both available.
void Options::applyUserMode(const QString &mode)
{
    UserModeLock &lock = UserModeLock::of(m_console);
    lock.disableSaveMenu(mode == MainState::ModeProgrammerUser);
    if (mode == MainState::ModePlaybackOnly) {
        // The switch to playback comes before programming is disabled, so the console isn't left
        // in programming mode with the way into it locked.
        m_console.hooks().get<ShowTopBarHooks>().cmdPlaybackMode_Click();
        lock.setProgrammingModeEnabled(false);
    } else {
        lock.setProgrammingModeEnabled(true);
    }
}

// A wrong current password or two new entries that differ end the change without a message, and
// the old password stays in force.
void Options::cmdChangePassword_Click()
{
    Prompter &prompter = m_console.prompter();
    MainState &state = m_console.mainState();
    if (prompter.input(QStringLiteral("Please enter current Password")).value_or(QString()) != state.passWord)
        return;
    const QString fresh = prompter.input(QStringLiteral("Please new password")).value_or(QString());
    const QString again = prompter.input(QStringLiteral("Please confirm new password")).value_or(QString());
    if (fresh != again)
        return;
    // The main state is changed first, so the new password counts from now on even if writing it
    // to ruz.ini fails; writeSetting reports such a failure.
    state.passWord = fresh;
    writeSetting(QStringLiteral("Status"), QStringLiteral("theThing"), fresh);
}
