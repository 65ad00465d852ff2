// The Web Server and MIDI Settings sections: the web remote's switch, port and address, and the
// MIDI input device by name.
#include "core/Console.h"
#include "core/HookRegistry.h"
#include "core/OptionsPorts.h"
#include "core/OptionsRules.h"
#include "core/PageKeyHandling.h"
#include "core/ui/Options.h"
#include "platform/Prompter.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

// The device menu is created empty and filled by fillMidiDeviceList. A choice is passed on as the
// entry's text, because devices are remembered by name and not by their position in the list.
QWidget *Options::buildMidiPane()
{
    auto *pane = new QWidget(this);
    auto *layout = new QVBoxLayout(pane);
    layout->addWidget(new QLabel(QStringLiteral("MIDI Input Settings"), pane));
    cmdSelectMidi = new QToolButton(pane);
    cmdSelectMidi->setObjectName(QStringLiteral("cmdSelectMidi"));
    cmdSelectMidi->setText(QStringLiteral("Midi In Device List"));
    cmdSelectMidi->setPopupMode(QToolButton::InstantPopup);
    cmdSelectMidi->setMenu(new QMenu(cmdSelectMidi));
    cmdSelectMidi->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout->addWidget(cmdSelectMidi);
    layout->addStretch();
    connect(cmdSelectMidi->menu(), &QMenu::triggered, this,
            [this](QAction *entry) { cmdSelectMidi_Click(entry->text()); });
    return pane;
}

QWidget *Options::buildRemotePane()
{
    auto *pane = new QWidget(this);
    auto *layout = new QGridLayout(pane);
    auto *misc = new QLabel(QStringLiteral("Smart Phone/ IPhone / IPad Remote"), pane);
    misc->setObjectName(QStringLiteral("lblwebMisc"));
    layout->addWidget(misc, 0, 0, 1, 2);
    chkEnableWebServer = new QCheckBox(QStringLiteral("Enable Web Server"), pane);
    chkEnableWebServer->setObjectName(QStringLiteral("chkEnableWebServer"));
    layout->addWidget(chkEnableWebServer, 1, 0, 1, 2);
    auto *portLabel = new QLabel(QStringLiteral("Port Number"), pane);
    portLabel->setObjectName(QStringLiteral("lblPort"));
    layout->addWidget(portLabel, 2, 0);
    txtPortNumber = new QLineEdit(QStringLiteral("8080"), pane);
    txtPortNumber->setObjectName(QStringLiteral("txtPortNumber"));
    layout->addWidget(txtPortNumber, 2, 1);
    // Empty until the remote listens: an address shown before then is one nobody can reach.
    lblWebAdress = new QLineEdit(pane);
    lblWebAdress->setObjectName(QStringLiteral("lblWebAdress"));
    lblWebAdress->setReadOnly(true);
    layout->addWidget(lblWebAdress, 3, 0, 1, 2);
    auto *instructions = new QLabel(
        QStringLiteral("Enable the WebServer then enter the address below into your web browser. If you cannot "
                       "connect enter a different port number and try again."),
        pane);
    instructions->setObjectName(QStringLiteral("lblRemoteIntructions"));
    instructions->setWordWrap(true);
    layout->addWidget(instructions, 4, 0, 1, 2);
    layout->setRowStretch(5, 1);
    // The box acts on the operator's click only; setting it from ruz.ini starts nothing.
    connect(chkEnableWebServer, &QCheckBox::clicked, this, &Options::chkEnableWebServer_MouseUp);
    // textChanged also fires when the program sets the text, unlike textEdited.
    // chkEnableWebServer_MouseUp relies on this: putting the port actually opened into the box
    // also stores it.
    connect(txtPortNumber, &QLineEdit::textChanged, this, &Options::txtPortNumber_Change);
    return pane;
}

// --- web remote ------------------------------------------------------------------------------------------------

void Options::showWebServerSection()
{
    // The port goes into the box before the address is shown, because showWebAddress builds the
    // address from the box.
    txtPortNumber->setText(readSetting(QStringLiteral("Webserver"), QStringLiteral("Port"), QStringLiteral("8080")));
    // Ticked only while the remote listens: a remote enabled in ruz.ini whose start failed (its port
    // taken) shows as off, and ticking the box tries again.
    const bool enabled = readSetting(QStringLiteral("Webserver"), QStringLiteral("Enabled"), QStringLiteral("False"))
                             == QLatin1String("True")
                         && webRemote().getPort() > 0;
    chkEnableWebServer->setChecked(enabled);
    if (enabled)
        showWebAddress();
}

void Options::txtPortNumber_Change()
{
    // Runs after each keystroke. Text that gives no storable port writes nothing, so ruz.ini keeps
    // the last good port while the box is empty or holds something else.
    if (const auto port = OptionsRules::storedPortText(txtPortNumber->text()))
        writeSetting(QStringLiteral("Webserver"), QStringLiteral("Port"), *port);
}

void Options::showWebAddress()
{
    // The port is taken from the box and not from the remote, so the box must already show the
    // port in use when this is called.
    lblWebAdress->setText(QStringLiteral("http://") + webRemote().getIP() + QLatin1Char(':') + txtPortNumber->text());
}

// Starts or stops the remote to match the box. "True" is written to ruz.ini only once the remote
// listens, so a failed attempt isn't stored as enabled.
void Options::chkEnableWebServer_MouseUp()
{
    OptionsWebRemotePort &remote = webRemote();
    if (!chkEnableWebServer->isChecked()) {
        writeSetting(QStringLiteral("Webserver"), QStringLiteral("Enabled"), QStringLiteral("False"));
        remote.StopServer();
        lblWebAdress->setText(RemoteDisabled);
        return;
    }
    // 0 (no number) starts on the stored port; any other text must hold the port it would store.
    const QString typed = txtPortNumber->text();
    const std::optional<int> port = OptionsRules::webPort(typed);
    // A typed 8080 is passed to StartServer as it is. Text without a leading number passes 0. A
    // number that is no valid port, such as 70000, never reaches StartServer and gives the error
    // text instead.
    const QString failure =
        port || OptionsRules::leadingNumber(typed) == 0
            ? remote.StartServer(port.value_or(0))
            : QStringLiteral("Error starting the web remote: ") + typed.trimmed() +
                  QStringLiteral(" is not a port number (1 to 65535)");
    // An empty failure text alone isn't taken as success: the remote must also report a port above
    // 0.
    if (!failure.isEmpty() || remote.getPort() <= 0) {
        // Nothing listens: the box, the address and ruz.ini say so.
        remote.StopServer();
        // setChecked doesn't emit clicked, so clearing the box here doesn't run this method again.
        chkEnableWebServer->setChecked(false);
        writeSetting(QStringLiteral("Webserver"), QStringLiteral("Enabled"), QStringLiteral("False"));
        lblWebAdress->setText(RemoteDisabled);
        message(failure.isEmpty() ? QStringLiteral("Error starting the web remote: no port could be opened") : failure);
        return;
    }
    writeSetting(QStringLiteral("Webserver"), QStringLiteral("Enabled"), QStringLiteral("True"));
    // The remote may have opened another port than the box shows, for instance after 0 was passed,
    // so the box takes the real one before the address is built from it.
    txtPortNumber->setText(QString::number(remote.getPort()));
    showWebAddress();
    m_console.hooks().get<OptionsPageRestorePort>().startUpSequencesFromIniFile();
    m_console.hooks().get<PageKeyHandling>().pressActivePageButton();
}

// --- MIDI input ------------------------------------------------------------------------------------------------

void Options::fillMidiDeviceList()
{
    // Rebuilds the menu with the disabling entry first, then puts the stored name on the button if
    // the menu has it. A stored device that is not connected leaves the button's text as it was
    // and its name in ruz.ini.
    QMenu *list = cmdSelectMidi->menu();
    list->clear();
    list->addAction(DisableMidiInput);
    for (const QString &device : midi().GetMIDIInDevice())
        list->addAction(device);
    const QString stored = readSetting(QStringLiteral("Midi Input Device"), QStringLiteral("Device Name"), {});
    for (QAction *entry : list->actions())
        if (entry->text() == stored)
            cmdSelectMidi->setText(entry->text());
}

void Options::cmdSelectMidi_Click(const QString &entry)
{
    // The name is stored before MIDI is closed and opened again, since initMidi isn't handed the
    // choice. Picking the disabling entry takes the same path and stores that entry's text as the
    // device name.
    writeSetting(QStringLiteral("Midi Input Device"), QStringLiteral("Device Name"), entry);
    cmdSelectMidi->setText(entry);
    midi().closeMIDI();
    midi().initMidi();
}
