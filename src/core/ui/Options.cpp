/*
 * Runs a settings window of eight sections, of which one pane shows at a time. The constructor
 * builds the buttons and panes, then Form_Load fills the shared fields from the console's state
 * and opens the password section. A button click goes through showSection(), which hides the
 * panes, shows the chosen one and has refreshSection() bring its contents up to date. Settings are
 * read from and written to one ini file through the helpers at the end, which also fetch the
 * subsystem ports from the console's hooks.
 */
#include "core/ui/Options.h"
#include "platform/EngineLock.h"
#include "core/Console.h"
#include "core/HookRegistry.h"
#include "core/OptionsPorts.h"
#include "core/OptionsRules.h"
#include "core/ShowModel.h"
#include "core/miscGlobalFunctions.h"
#include "core/ui/FormPosition.h"
#include "platform/Prompter.h"
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
struct SectionButton {
    const char *name;
    const char *caption;
    const char *pane;
};
// In the order of Options::Section: two rows of four.
constexpr SectionButton Buttons[] = {
    {"cmdPassword", "Password", "FrmPasswords"},          {"cmdDmxRefresh", "DMXRefresh", "frmDmxRefresh"},
    {"cmdStartFile", "Advanced", "frmStartupFile"},        {"cmdMidi", "MIDI Settings", "frmMidi"},
    {"cmdVideoPlayback", "Video Playback", "frmSelectVideo"}, {"cmdHardware", "Hardware", "frmHardware"},
    {"cmdDualView", "Dual View", "frmDualView"},           {"cmdRemote", "Web Server", "frmWebServer"},
};

constexpr QSize PaneSize(420, 240);

// Pads to six hex digits, since a style sheet colour needs its leading zeros: 0x0000ff becomes
// #0000ff, not #ff.
QString colourStyle(unsigned rgb)
{
    return QStringLiteral("QPushButton { background-color: #%1; color: white; padding: 3px; }")
        .arg(rgb, 6, 16, QLatin1Char('0'));
}
} // namespace

Options::Options(Console &console, QWidget *parent) : QWidget(parent, Qt::Window), m_console(console)
{
    setObjectName(QStringLiteral("Options"));
    setWindowTitle(Caption);
    // Closing destroys the window, so a pointer kept to it elsewhere dangles afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    EngineLock::tearDownAsWindowWork(this);
    // Must come before Form_Load, which fills the widgets and shows a pane.
    buildSections();
    Form_Load();
}

Options::~Options() = default;

void Options::buildSections()
{
    auto *layout = new QVBoxLayout(this);
    auto *buttons = new QGridLayout;
    auto *panes = new QVBoxLayout;
    // The position in this array is the section number, so the order has to match both Buttons and
    // Options::Section.
    const std::array<QWidget *, SectionCount> built{buildPasswordPane(), buildRefreshPane(), buildStartupPane(),
                                                    buildMidiPane(),     buildVideoPane(),   buildHardwarePane(),
                                                    buildDualViewPane(), buildRemotePane()};
    for (int s = 0; s < SectionCount; ++s) {
        auto *button = new QPushButton(QLatin1String(Buttons[s].caption), this);
        button->setObjectName(QLatin1String(Buttons[s].name));
        button->setMinimumWidth(96);
        // s is captured by value because the loop variable is gone by the time of a click.
        connect(button, &QPushButton::clicked, this, [this, s] { showSection(Section(s)); });
        // Section 5 lands in row 1, column 1.
        buttons->addWidget(button, s / 4, s % 4);
        m_buttons[s] = button;
        m_panes[s] = built[s];
        m_panes[s]->setObjectName(QLatin1String(Buttons[s].pane));
        // Every section in the same place and size, whatever its texts need.
        m_panes[s]->setMinimumSize(PaneSize);
        // The panes share one column; hidden widgets take no room in a layout, so the visible pane
        // gets the whole space.
        panes->addWidget(built[s]);
    }
    layout->addLayout(buttons);
    layout->addLayout(panes, 1);
    cmdDone = new QPushButton(QStringLiteral("Done"), this);
    cmdDone->setObjectName(QStringLiteral("cmdDone"));
    connect(cmdDone, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(cmdDone);
}

void Options::Form_Load()
{
    fixitcombo->clear();
    fixitcombo->addItems(OptionsRules::hardwareTimingEntries());
    Text2->setText(m_console.showModel().showFilePath);
    Text2->setToolTip(m_console.showModel().showFilePath);
    // Edit text can show a timing that is not among the listed entries.
    fixitcombo->setEditText(QString::number(m_console.mainState().hardwareTiming));
    fillRateList();
    cmbSelectMode->clear();
    cmbSelectMode->addItems({MainState::ModeProgrammerUser, MainState::ModeUserOnly, MainState::ModePlaybackOnly});
    // Showing the mode in force is no choice: it asks for no password.
    cmbSelectMode->setCurrentText(m_console.mainState().userMode);
    // Also hides the other seven panes, which would otherwise open stacked together.
    showSection(Password);
}

void Options::hideAllSections()
{
    for (int s = 0; s < SectionCount; ++s) {
        m_buttons[s]->setStyleSheet(colourStyle(0x000000));
        m_panes[s]->hide();
    }
}

// Hiding first resets the button colours too, so only the chosen one ends up highlighted. Clicking
// the section already shown refreshes it again.
void Options::showSection(Section section)
{
    hideAllSections();
    m_buttons[section]->setStyleSheet(colourStyle(SelectedColour));
    m_panes[section]->show();
    m_visible = section;
    refreshSection(section);
}

void Options::refreshSection(Section section)
{
    switch (section) {
    case Password:
        break;
    case DmxRefresh:
        refreshHardwareChoice();
        break;
    case StartFile:
        showStartupSection();
        break;
    case Midi:
        fillMidiDeviceList();
        break;
    case VideoPlayback:
        showVideoSection();
        break;
    case Hardware:
        showHardwareSection();
        break;
    case DualView:
        showDualViewSection();
        break;
    case Remote:
        showWebServerSection();
        break;
    // The number of sections, not a section itself; nothing to refresh.
    case SectionCount:
        break;
    }
}

void Options::closeEvent(QCloseEvent *event)
{
    // The position is saved while the window still exists; accepting the event then lets it be
    // deleted.
    saveOrRestoreFormPosition(this, QStringLiteral("SET"), {}, &m_console.windowPositions());
    event->accept();
}

// --- shared ------------------------------------------------------------------------------------------------

void Options::writeSetting(const QString &section, const QString &key, const QString &value) const
{
    // Receives the cause of a failed write for the message. The caller is not told, so it cannot
    // rely on the value having been stored.
    QString reason;
    if (!miscGlobalFunctions::writeIniValue(m_console.dataRoot().ruzIni(), section, key, value, &reason))
        message(SettingNotSaved + reason);
}

QString Options::readSetting(const QString &section, const QString &key, const QString &def) const
{
    return miscGlobalFunctions::readIniValue(m_console.dataRoot().ruzIni(), section, key, def);
}

void Options::message(const QString &text) const
{
    m_console.prompter().message(text);
}

// This and the three getters below ask the hooks at each call and keep no reference in the window.
OptionsOutputPort &Options::output() const
{
    return m_console.hooks().get<OptionsOutputPort>();
}

OptionsWebRemotePort &Options::webRemote() const
{
    return m_console.hooks().get<OptionsWebRemotePort>();
}

OptionsMidiPort &Options::midi() const
{
    return m_console.hooks().get<OptionsMidiPort>();
}

OptionsVideoPort &Options::video() const
{
    return m_console.hooks().get<OptionsVideoPort>();
}
