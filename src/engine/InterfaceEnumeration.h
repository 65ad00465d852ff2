#pragma once
// Finds every USB-to-DMX interface plugged in, opens it, reads its serial number and the universe it
// serves, hands the lot to the frame sender, and says in the main window's caption whether DMX goes
// out over USB (the main window's clkCarrowDmxDongle_Click).
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

class DmxUsbDriver;
class DongleUniverseStore;
class FrameSender;
class MainState;
class QTimer;
class ShowModel;
class clsCarrowDongle;

class InterfaceEnumeration : public QObject
{
    Q_OBJECT
public:
    // A device that is present but will not open is tried this often before the search ends.
    static constexpr int MaxOpenAttempts = 3;
    static inline const QString ActivatingCaption = QStringLiteral("Activating USB to DMX Interface:");

    InterfaceEnumeration(DmxUsbDriver &driver, FrameSender &sender, ShowModel &show, MainState &state,
                         QObject *parent = nullptr);

    // The master frame clock, switched off for the run and on again after it (none: nothing to
    // pause). The console passes the playback manager's nested pause, so a search inside another
    // pause (a show load) never starts the clock early.
    void setClockSwitch(std::function<void(bool on)> clockSwitch) { m_clockSwitch = std::move(clockSwitch); }
    void setClock(QTimer *clock)
    {
        setClockSwitch([clock](bool on) { on ? clock->start() : clock->stop(); });
    }
    void setUniverseStore(const DongleUniverseStore *store) { m_store = store; }
    // Where the interfaces report their own failures.
    void setReporter(std::function<void(const QString &)> reporter) { m_reporter = std::move(reporter); }

    void clkCarrowDmxDongle_Click();

    // The caption after a run: the edition's text, the version, the show's name. activated: a USB
    // interface was found; without one, an output that runs is output too: runningOutput, its status
    // text ("Art-Net Output "), stands in place of "No DMX Output ".
    static QString statusTitle(const MainState &state, bool activated, const QString &showFilePath,
                               const QString &runningOutput = {});
    // The main window's caption again, for the output and the show as they are now (an output
    // switched, another show loaded or named); the status line keeps what it shows.
    void refreshMainCaption();

signals:
    // A search begins (the clock is already off): whoever holds an interface lets go of it now.
    void searchStarting();
    // The main window's caption.
    void mainCaptionChanged(const QString &caption);
    // The title the search ends with, for the status line.
    void statusTitleChanged(const QString &title);

private:
    // The status text of the first switched output that runs, empty when none does.
    QString runningOutputText() const;
    void search();
    // An interface whose universe lies beyond the show serves the show's last universe.
    void fitUniverseToShow(clsCarrowDongle &dongle) const;
    // The show changed size: every interface serves its memory's universe again, as far as it fits.
    void followShowSize();

    DmxUsbDriver &m_driver;
    FrameSender &m_sender;
    ShowModel &m_show;
    MainState &m_state;
    std::function<void(bool on)> m_clockSwitch;
    const DongleUniverseStore *m_store = nullptr;
    std::function<void(const QString &)> m_reporter;
    QString m_lastTitle;
};
