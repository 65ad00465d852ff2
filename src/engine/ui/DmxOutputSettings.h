#pragma once
// The DMX output's part of the preferences window: its interfaces with their serial and universe
// numbers, the interface search, the timing dialog, the switched outputs (Art-Net and any other the
// sender was given) and the master clock's interval.
#include "core/HookRegistry.h"
#include "core/OptionsPorts.h"
#include <QObject>
#include <QPointer>

class Console;
class DmxOutput;
class Main;
class clsCarrowDongle;
class frmDmxTiming;

class DmxOutputSettings : public QObject, public OptionsOutputPort
{
    Q_OBJECT
public:
    // A child of the output; registered for the preferences window while it lives.
    DmxOutputSettings(Console &console, DmxOutput &output, Main &main);

    int interfaceCount() const override;
    QString serialNumber(int n) const override;
    int32_t readUniverse(int n) override;
    int writeToUserMemory(int n, const QString &text) override;
    void clkCarrowDmxDongle_Click() override;
    bool showTiming(int n) override;
    std::vector<OutputSettings *> outputs() const override;
    int frameInterval() const override;
    void setFrameInterval(int ms) override;

private:
    clsCarrowDongle *at(int n) const;

    Console &m_console;
    DmxOutput &m_output;
    Main &m_main;
    QPointer<frmDmxTiming> m_timing;
    HookRegistration m_registration;
};
