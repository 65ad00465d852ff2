#include "engine/ui/DmxOutputInstall.h"
#include "core/Console.h"
#include "core/ShowFileFlows.h"
#include "core/MiscUiHooks.h"
#include "core/ui/Formontop.h"
#include "core/ui/Main.h"
#include "core/ui/WheelHookFilter.h"
#include "core/ui/WindowHelpers.h"
#include "engine/ArtNetOutput.h"
#include "engine/DeviceArrivalHandler.h"
#include "engine/DmxOutput.h"
#include "engine/FrameSender.h"
#include "engine/InterfaceEnumeration.h"
#include "engine/PlaybackManager.h"
#include "engine/clsCarrowDongle.h"
#include "engine/DmxRecorder.h"
#include "engine/outdll.h"
#include "engine/ui/Dmxrecord.h"
#include "engine/ui/frmDmxOutDisplay.h"
#include "platform/PortIo.h"
#include "engine/ui/DmxOutputSettings.h"
#include "platform/FtdiDmxUsbDriver.h"
#include "platform/DatagramSocket.h"
#include "platform/DmxUsbDriver.h"
#include "platform/BatchDatagramSocket.h"
#include "platform/EngineLock.h"
#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QTimer>

namespace {
// The output's monitor, one at a time: a plain child of the output, so it is the console's.
struct OutputWindows : QObject {
    using QObject::QObject;
    QPointer<frmDmxOutDisplay> monitor;
};

// The recorder and the port card. Nothing in the console reads the recorder's settings or calls the
// card; the recorder window opens from "Advanced" > "Dmx View".
struct RecorderPieces : QObject {
    RecorderPieces(ShowModel &show, FrameSender &sender, std::function<void(bool)> clockSwitch, QObject *parent)
        : QObject(parent), recorder(new DmxRecorder(show, sender, std::move(clockSwitch), this)), card(ports)
    {
    }
    DmxRecorder *recorder;
    NullPortIo ports; // port I/O needs root and x86: the card is never found here
    outdll card;
    QPointer<Dmxrecord> window;
};

void showRecorder(Console &console, Main &main, RecorderPieces &pieces)
{
    if (!pieces.window)
        pieces.window = new Dmxrecord(*pieces.recorder, console.prompter(), &main);
    pieces.window->Form_Load();
    pieces.window->show();
    pieces.window->raise();
}

void addRecorder(Console &console, Main &main, DmxOutput &output)
{
    PlaybackManager *manager = console.find<PlaybackManager>();
    std::function<void(bool)> clockSwitch;
    if (manager)
        clockSwitch = [manager](bool on) { manager->setFrameClockEnabled(on); };
    auto *pieces = new RecorderPieces(console.showModel(), output.sender(), clockSwitch, &output);
    if (QMenu *dmx = main.popupMenu(QStringLiteral("Dmx View")))
        dmx->addAction(Dmxrecord::Caption, pieces,
                       EngineLock::asWindowWork([&console, &main, pieces] { showRecorder(console, main, *pieces); }))
            ->setObjectName(QStringLiteral("clkDmxRecord"));
}

// The main window's clkViewDmxOutWindow_Click: one monitor, shown top-most.
void showOutputMonitor(Console &console, Main &main, OutputWindows &windows)
{
    if (!windows.monitor)
        windows.monitor = new frmDmxOutDisplay(console.showModel(), &main);
    windows.monitor->show();
    Formontop::setFormOnTop(windows.monitor.data(), true);
}
} // namespace

void installDmxOutput(Console &console, Main &main)
{
    installDmxOutput(console, main, std::make_unique<FtdiDmxUsbDriver>(),
                     std::make_unique<BatchDatagramSocket>(ArtNetOutput::Port));
}

void installDmxOutput(Console &console, Main &main, std::unique_ptr<DmxUsbDriver> driver,
                      std::unique_ptr<DatagramSocket> socket)
{
    auto *output = new DmxOutput(console, std::move(driver), std::move(socket), &console);
    if (auto *manager = console.find<PlaybackManager>())
        output->attach(*manager);
    auto *windows = new OutputWindows(output);
    QObject::connect(&output->enumeration(), &InterfaceEnumeration::mainCaptionChanged, &main,
                     &QWidget::setWindowTitle);
    // The caption names the output and the show: it follows every output's switch and the show's name.
    QObject::connect(&output->sender(), &FrameSender::outputRunningChanged, &output->enumeration(),
                     &InterfaceEnumeration::refreshMainCaption);
    if (auto *flows = console.find<ShowFileFlows>())
        QObject::connect(flows, &ShowFileFlows::showFileChanged, &output->enumeration(),
                         &InterfaceEnumeration::refreshMainCaption);
    // A lost interface is told in the playback manager's caption.
    QPointer<QWidget> managerWindow = main.findChild<QWidget *>(QStringLiteral("frmPlayBackManager"));
    QObject::connect(&output->sender(), &FrameSender::managerCaptionChanged, output,
                     [managerWindow, &console](const QString &caption) {
                         if (managerWindow)
                             managerWindow->setWindowTitle(caption);
                         else
                             console.hooks().get<StatusTextHooks>().showStatusText(caption);
                     });

    // "Advanced" > "Dmx View": the output monitor. The interfaces, their timing, the search and
    // Art-Net are the preferences window's.
    main.setMenuCommand(QStringLiteral("clkViewDmxOutWindow"),
                        [&console, &main, windows] { showOutputMonitor(console, main, *windows); });
    new DmxOutputSettings(console, *output, main);
    addRecorder(console, main, *output);

    // Start-up runs the first search (MainStartup); from then on, new interfaces are taken up as
    // they are plugged in. The arrival watch reconnects the interfaces itself and tells the message
    // hook, whose other listeners reconnect their devices; it only ever hears of the interfaces'
    // vendor, so a memory stick stops nothing.
    output->watchForArrivals();
    QObject::connect(&output->arrivals(), &DeviceArrivalHandler::deviceNoticed,
                     &WindowHelpers::of(console).wheelHooks(),
                     &WheelHookFilter::reportDeviceArrival, Qt::UniqueConnection);
    // Art-Net kept on from the last run is started by the buttons' start-up restore, right after the
    // buttons that were on run again: an unattended restart after a power cut sends light without a
    // click. A fault it tells goes to the status line once start-up is over, never to a box.
    output->artNet().setStatusReporter([output, &console](const QString &text) {
        QTimer::singleShot(0, output,
                           [text, &console] { console.hooks().get<StatusTextHooks>().showStatusText(text); });
    });
}
