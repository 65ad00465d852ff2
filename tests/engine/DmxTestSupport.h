#pragma once
// Interfaces on the fake USB driver, opened the way the search opens them.
#include "engine/clsCarrowDongle.h"
#include "platform/FakeDmxUsbDriver.h"
#include <QByteArray>
#include <memory>

// A user area holding the universe as the preferences window writes it ("0002"), rest erased.
inline QByteArray userAreaFor(int universe)
{
    QByteArray area = QByteArray::number(universe).rightJustified(4, '0');
    return area + QByteArray(16 - area.size(), char(0xFF));
}

inline FakeDmxUsbDriver::Device deviceServing(int universe, const QByteArray &serialAnswer = "\x0c\x03\x2d")
{
    FakeDmxUsbDriver::Device d;
    d.userArea = userAreaFor(universe);
    d.serialAnswer = serialAnswer;
    return d;
}

inline std::shared_ptr<clsCarrowDongle> openedDongle(FakeDmxUsbDriver &driver, int index, int universe)
{
    auto dongle = std::make_shared<clsCarrowDongle>(driver);
    dongle->openPort(index);
    dongle->myUniverseNumber = universe;
    return dongle;
}

// A frame of levels [0 .. 512], every slot the same.
inline std::vector<int32_t> levelsOf(int32_t level)
{
    return std::vector<int32_t>(513, level);
}
