#include "engine/ui/DmxOutputInstall.h"
#include "core/Console.h"
#include "core/MainState.h"
#include "core/miscGlobalFunctions.h"
#include "core/ui/Formontop.h"
#include "core/ui/Main.h"
#include "core/ui/WheelHookFilter.h"
#include "core/ui/modMouseWheel.h"
#include "engine/ArtNetOutput.h"
#include "engine/DeviceArrivalHandler.h"
#include "engine/DmxOutput.h"
#include "engine/FrameSender.h"
#include "engine/InterfaceEnumeration.h"
#include "engine/PlaybackManager.h"
#include "engine/clsCarrowDongle.h"
#include "engine/ui/frmDmxOutDisplay.h"
#include "engine/ui/frmDmxTiming.h"
#include "platform/FtdiDmxUsbDriver.h"
#include "platform/IniFile.h"
#include "platform/DatagramSocket.h"
#include "platform/DmxUsbDriver.h"
#include "platform/BatchDatagramSocket.h"
#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QTimer>

namespace {
// The main window's clkViewDmxOutWindow_Click: one monitor, shown top-most.
void showOutputMonitor(Console &console, Main &main)
{
    static QPointer<frmDmxOutDisplay> monitor;
    if (!monitor)
        monitor = new frmDmxOutDisplay(console.showModel(), &main);
    monitor->show();
    Formontop::setFormOnTop(monitor.data(), true);
}

QPointer<frmDmxTiming> &timingDialog()
{
    static QPointer<frmDmxTiming> timing;
    return timing;
}

// Until the preferences window offers its "DMX time" button, the timing of the first interface is
// reached from the menu.
void showTiming(DmxOutput &output, Main &main)
{
    QPointer<frmDmxTiming> &timing = timingDialog();
    delete timing;
    const auto &interfaces = output.sender().dmxDongleCollection();
    timing = new frmDmxTiming(output.driver(), 1, interfaces.empty() ? nullptr : interfaces.front(), &main);
    timing->show();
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
    QObject::connect(&output->enumeration(), &InterfaceEnumeration::mainCaptionChanged, &main,
                     &QWidget::setWindowTitle);
    // A lost interface is told in the playback manager's caption.
    QPointer<QWidget> managerWindow = main.findChild<QWidget *>(QStringLiteral("frmPlayBackManager"));
    QObject::connect(&output->sender(), &FrameSender::managerCaptionChanged, output,
                     [managerWindow](const QString &caption) {
                         if (managerWindow)
                             managerWindow->setWindowTitle(caption);
                         else
                             miscGlobalFunctions::showStatusText(caption);
                     });

    // "Advanced" > "Dmx View": the output monitor, and beside it, until the preferences window
    // offers them, the interface timing, search and Art-Net switch.
    main.setMenuCommand(QStringLiteral("clkViewDmxOutWindow"), [&console, &main] { showOutputMonitor(console, main); });
    QMenu *view = main.popupMenu(QStringLiteral("Dmx View"));
    QObject::connect(view->addAction(QStringLiteral("DMX512 Timing")), &QAction::triggered, &main,
                     [output, &main] { showTiming(*output, main); });
    QObject::connect(view->addAction(QStringLiteral("Detect DMX Interfaces")), &QAction::triggered, output,
                     &DmxOutput::clkCarrowDmxDongle_Click);

    // Until the preferences window offers its "Enable Artnet Output" box, the menu switches Art-Net
    // and keeps the choice the way that box does.
    QAction *artNet = view->addAction(QStringLiteral("Enable Artnet Output"));
    artNet->setCheckable(true);
    QObject::connect(artNet, &QAction::triggered, output, [&console, output, artNet](bool on) {
        if (on)
            output->artNet().startArtNet();
        else
            output->artNet().stopArtnet();
        artNet->setChecked(console.mainState().artNetEnabled);
        IniFile::write(console.dataRoot().ruzIni(), QStringLiteral("ArtNet"), QStringLiteral("Enabled"),
                       console.mainState().artNetEnabled ? QStringLiteral("True") : QStringLiteral("False"));
    });

    // The tick follows whoever switched Art-Net (the restore starts it when it was kept on).
    QObject::connect(view, &QMenu::aboutToShow, artNet,
                     [&console, artNet] { artNet->setChecked(console.mainState().artNetEnabled); });

    // The dialog holds its interface open, and a device held open cannot be opened by the search:
    // it lets go before every search.
    QObject::connect(&output->enumeration(), &InterfaceEnumeration::searchStarting, output,
                     [] { delete timingDialog(); });

    // Start-up runs the first search (MainStartup); from then on, new interfaces are taken up as
    // they are plugged in. The arrival watch reconnects the interfaces itself and tells the message
    // hook, whose other listeners reconnect their devices; it only ever hears of the interfaces'
    // vendor, so a memory stick stops nothing.
    output->watchForArrivals();
    QObject::connect(&output->arrivals(), &DeviceArrivalHandler::deviceNoticed, modMouseWheel::hooks(),
                     &WheelHookFilter::reportDeviceArrival, Qt::UniqueConnection);
    // Art-Net kept on from the last run is started by the buttons' start-up restore, right after the
    // buttons that were on run again: an unattended restart after a power cut sends light without a
    // click. What it tells goes to the status line once start-up is over, never to a box.
    output->artNet().setStatusReporter([output](const QString &text) {
        QTimer::singleShot(0, output, [text] { miscGlobalFunctions::showStatusText(text); });
    });
}
