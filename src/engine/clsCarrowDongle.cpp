/*
 * Drives one USB-to-DMX interface through DmxUsbDriver with one-byte commands: 0x02 leads an
 * output frame, 0x03 switches to input, 0x04 asks for the serial number, 0x08 reads the timing and
 * 0x09 writes it. m_io is recursive because the methods that hold it call one another; writeBytes
 * and readAnswer take no lock themselves and count on their caller to hold it. A handle of 0 in
 * m_portNumber means that nothing is open. The universe text lives in the device's EEPROM or,
 * failing that, in the universe store under mySerialNumber, so the serial number has to be read
 * before the store can be used.
 */
#include "engine/clsCarrowDongle.h"
#include "core/Rounding.h"
#include "engine/DongleUniverseStore.h"
#include "core/NumberText.h"
#include "platform/Cp1252.h"
#include <algorithm>
#include <climits>

namespace {
constexpr uint32_t ReadTimeoutMs = 100;
constexpr uint32_t WriteTimeoutMs = 100;
// Three bytes short of a whole frame, so a frame still waiting in full holds back the next one.
constexpr uint32_t FullTransmitQueue = 512;
constexpr uint32_t PendingInputLimit = 515;

// A halved timing offset as the record holds it: whole, and negative ones folded up by 255. Only
// -126 .. 128 read back as they were sent, and no time is negative, so the time is held to
// 0 .. standard + 256 first.
uint8_t foldedHalf(int32_t microseconds, int32_t standard)
{
    // Clamping before the subtraction also keeps an extreme value from overflowing it.
    microseconds = std::clamp(microseconds, 0, standard + 256);
    int half = int(roundHalfEven((microseconds - standard) / 2.0));
    // -127 would fold to 128, the same byte as +128, so the range ends at -126. With a standard of
    // 176, a time of 100 gives -38, stored as 217.
    half = std::clamp(half, -126, 128);
    return uint8_t(half < 0 ? half + 255 : half);
}

int32_t unfoldedHalf(uint8_t byte, int32_t standard)
{
    // Bytes 129 .. 255 stand for -126 .. 0: 217 is -38, and with a standard of 176 that gives back
    // 100.
    const int half = byte > 128 ? int(byte) - 255 : int(byte);
    return half * 2 + standard;
}

uint8_t byteOf(int32_t value)
{
    // Held at the ends and not wrapped: 300 becomes 255, where a plain cast would give 44.
    return uint8_t(std::clamp(value, 0, 255));
}
} // namespace

// The driver is kept by reference and used again by the destructor to close the device, so it must
// outlive this object.
clsCarrowDongle::clsCarrowDongle(DmxUsbDriver &driver) : m_driver(driver) {}

clsCarrowDongle::~clsCarrowDongle()
{
    Class_Terminate();
}

void clsCarrowDongle::report(const QString &text) const
{
    if (m_reporter)
        m_reporter(text);
}

uint32_t clsCarrowDongle::writeBytes(const QByteArray &bytes, int *status)
{
    uint32_t written = 0;
    const int result = m_driver.write(m_portNumber, reinterpret_cast<const uint8_t *>(bytes.constData()),
                                      uint32_t(bytes.size()), &written);
    m_bytesTransferred = written;
    if (status)
        *status = result;
    return written;
}

QByteArray clsCarrowDongle::readAnswer(int limit, bool *overflow)
{
    QByteArray answer;
    for (;;) {
        uint8_t byte = 0;
        uint32_t got = 0;
        m_driver.read(m_portNumber, &byte, 1, &got);
        if (got == 0)
            break;
        // Tested after the read: an answer of exactly limit bytes is no overflow, and the one byte
        // beyond it is read and dropped.
        if (answer.size() >= limit) {
            if (overflow)
                *overflow = true;
            break;
        }
        answer.append(char(byte));
    }
    return answer;
}

int clsCarrowDongle::openPort(int ThePortToOpen)
{
    std::lock_guard lock(m_io);
    DmxUsbDriver::Handle handle = 0;
    const int status = m_driver.open(ThePortToOpen, &handle);
    if (status == DmxUsbDriver::Ok && handle > 0) {
        // The index may now name another device (ours was pulled and the rest moved up): the
        // handle of the old one is let go, not forgotten open.
        if (m_dongleEnabled && m_portNumber > 0 && m_portNumber != handle)
            m_driver.close(m_portNumber);
        m_portNumber = handle;
    }
    // A handle from an earlier open counts too: if this open failed, that one is prepared again
    // and the failed status is still returned.
    if (m_portNumber > 0)
        m_dongleEnabled = true;
    else
        return status; // nothing open to prepare
    m_driver.setTimeouts(m_portNumber, ReadTimeoutMs, WriteTimeoutMs);
    for (int i = 0; i < 10; ++i)
        writeBytes(QByteArray(1, '\0'));
    // Whatever the device had waiting, or sent in answer to the zeros, is thrown away here and by
    // the drain below, so that the next command's answer starts with its own first byte.
    m_driver.purge(m_portNumber, DmxUsbDriver::PurgeRx | DmxUsbDriver::PurgeTx);
    bool overflow = false;
    readAnswer(MaxDrainBytes, &overflow);
    // The device was still sending after MaxDrainBytes. The return value remains the status of the
    // open; the trouble goes to the reporter.
    if (overflow) {
        purgeData();
        report(QStringLiteral("Open Failed purging data, Please try again"));
    }
    return status;
}

QByteArray clsCarrowDongle::buildFrame(const int32_t *levels)
{
    QByteArray frame(FrameBytes, '\0');
    frame[0] = 0x02;
    frame[1] = char(FrameSlots & 0xFF);
    frame[2] = char(FrameSlots >> 8);
    // Slot 1 lands in byte 3, behind the three header bytes, and slot 512 in byte 514, the last.
    // levels[0] is not read.
    for (int slot = 1; slot <= FrameSlots; ++slot) {
        const int32_t level = levels[slot];
        frame[2 + slot] = char(level >= 1 && level <= 255 ? level : 0);
    }
    return frame;
}

int clsCarrowDongle::sendDmxData(const int32_t *dataPointer)
{
    if (m_portNumber == 0)
        return 0;
    const QByteArray frame = buildFrame(dataPointer);
    std::lock_guard lock(m_io);
    // Asked again under the lock, because closeUSB may have run while the frame was being built.
    // The first test merely saves building a frame for no device.
    if (m_portNumber == 0)
        return 0;
    const int status = m_driver.getStatus(m_portNumber, &m_rxQueue, &m_txQueue, &m_eventStatus);
    // The count rises even with no reaction set, and a good frame does not reset it: 25 errors
    // pass quietly and the 26th calls the reaction, with m_io held by this thread.
    if (status == DmxUsbDriver::IoError && ++m_ioErrors > IoErrorLimit && m_ioErrorReaction)
        m_ioErrorReaction();
    // Never queue a frame behind an earlier one: a full queue drops this frame.
    if (m_txQueue >= FullTransmitQueue)
        return 0;
    int result = 0;
    writeBytes(frame, &result);
    return result;
}

int clsCarrowDongle::sendOutputFrame(const int32_t *levels)
{
    // sendDmxData takes the same lock again, which the recursive mutex allows.
    std::lock_guard lock(m_io);
    return myReadMode ? 0 : sendDmxData(levels);
}

QString clsCarrowDongle::serialText(const QByteArray &answer)
{
    QString text;
    // The cast keeps bytes above 127 positive: 0xFF adds "255", not "-1". Bytes 1, 23 and 4 give
    // "1234".
    for (char byte : answer)
        text += QString::number(uint8_t(byte));
    return text.left(10);
}

QString clsCarrowDongle::dmxReadSerialNumber()
{
    std::lock_guard lock(m_io);
    writeBytes(QByteArray(256, '\0'));
    m_driver.purge(m_portNumber, DmxUsbDriver::PurgeRx | DmxUsbDriver::PurgeTx);
    writeBytes(QByteArray(1, '\x04'));
    // This text is also the key of the universe store; when no answer comes it is empty, and
    // writeToUserMemory then leaves the store alone.
    mySerialNumber = serialText(readAnswer(MaxAnswerBytes));
    return mySerialNumber;
}

int clsCarrowDongle::dmxSendString(const QString &stringToSend, int /*portNumber*/)
{
    const QByteArray bytes = Cp1252::fromUnicode(stringToSend);
    // myBufferSize decides how much of the text goes out: a negative size sends no bytes, one
    // beyond the text sends all of it. The port argument is ignored in favour of the open handle.
    const int count = std::clamp(myBufferSize, 0, int(bytes.size()));
    std::lock_guard lock(m_io);
    int status = 0;
    writeBytes(bytes.left(count), &status);
    return status;
}

int clsCarrowDongle::getSizeOfUserMemory()
{
    std::lock_guard lock(m_io);
    uint32_t size = 0;
    if (m_driver.eeUserAreaSize(m_portNumber, &size) == DmxUsbDriver::Ok)
        return int(std::min<uint32_t>(size, INT_MAX));
    // Without a readable EEPROM, a text kept in the store counts as an area of the store's fixed
    // size; -1 means there is neither.
    if (m_universeStore && m_universeStore->read(mySerialNumber))
        return DongleUniverseStore::AreaSize;
    return -1;
}

double clsCarrowDongle::leadingNumber(const QByteArray &area)
{
    // The number stops at the first byte that is not part of it, the zero padding included.
    return NumberText::leadingNumber(QString::fromLatin1(area));
}

QString clsCarrowDongle::readUserMemory()
{
    std::lock_guard lock(m_io);
    uint8_t buffer[UserMemoryBytes] = {};
    uint32_t got = 0;
    QByteArray area;
    if (m_driver.eeUserAreaRead(m_portNumber, buffer, UserMemoryBytes, &got) == DmxUsbDriver::Ok) {
        area = QByteArray(reinterpret_cast<const char *>(buffer), int(std::min<uint32_t>(got, UserMemoryBytes)));
    } else {
        const std::optional<QByteArray> kept =
            m_universeStore ? m_universeStore->read(mySerialNumber) : std::nullopt;
        // Neither source could be read: "-1" is returned and both universe properties keep their
        // values.
        if (!kept)
            return QStringLiteral("-1");
        area = *kept;
    }
    const double number = leadingNumber(area);
    // An empty area or a text without a number counts as 0 and ends up as universe 1 below.
    if (number > 0) {
        myUniverseNumber = roundToIntClamped<int32_t>(number);
        universeInMemory = myUniverseNumber;
        return QString::number(myUniverseNumber);
    }
    myUniverseNumber = 1;
    universeInMemory = 1;
    return QStringLiteral("1");
}

// Returns the number of bytes written, 0 when the text was not accepted, or -1 when a write was
// tried and failed. The store is used when the EEPROM's size cannot be read; an area that is too
// small or a failed EEPROM write does not fall back to it.
int clsCarrowDongle::writeToUserMemory(const QString &dataToWrite)
{
    const QByteArray bytes = Cp1252::fromUnicode(dataToWrite);
    // The console reads 16 bytes back: a longer text could never be read, so it is not written.
    if (bytes.size() > UserMemoryBytes)
        return 0;
    const int length = int(bytes.size());
    {
        std::lock_guard lock(m_io);
        uint32_t size = 0;
        if (m_driver.eeUserAreaSize(m_portNumber, &size) == DmxUsbDriver::Ok) {
            if (size < uint32_t(length))
                return 0;
            const int status = m_driver.eeUserAreaWrite(m_portNumber,
                                                        reinterpret_cast<const uint8_t *>(bytes.constData()),
                                                        uint32_t(length));
            return status == DmxUsbDriver::Ok ? length : -1;
        }
    }
    // The file is written without the device's lock: a save waits for the disk, and the writer thread
    // need not wait with it (nor the engine lock, which the save lets go, be taken back under it).
    if (m_universeStore && !mySerialNumber.isEmpty())
        return m_universeStore->write(mySerialNumber, bytes) ? length : -1;
    return 0;
}

QString clsCarrowDongle::readBuffer(std::vector<int32_t> &array1)
{
    std::lock_guard lock(m_io);
    auto readByte = [this](uint8_t &byte) {
        uint32_t got = 0;
        m_driver.read(m_portNumber, &byte, 1, &got);
        return got == 1;
    };
    uint8_t low = 0, high = 0, skipped = 0;
    if (!readByte(low) || !readByte(high))
        return {};
    // The length would be 32768 or more, so these two bytes cannot be the start of a frame.
    if (high >= 128) {
        purgeData();
        return {};
    }
    const int length = low + high * 256;
    int total = 2;
    // The length counts the byte skipped here, which does not reach array1. A length of 513 (low
    // 1, high 2) therefore brings 512 slots, and a length of 0 skips nothing.
    if (total < length + 2) {
        if (!readByte(skipped))
            return {};
        ++total;
    }
    for (size_t k = 1; total < length + 2; ++k, ++total) {
        uint8_t slot = 0;
        if (!readByte(slot))
            return {};
        // Entry 0 is not filled, so 512 slots need an array of 513. Slots stored before a frame
        // breaks off stay in the array.
        if (k >= array1.size()) {
            purgeData();
            return {};
        }
        array1[k] = slot;
    }
    return {};
}

void clsCarrowDongle::Class_Terminate()
{
    std::lock_guard lock(m_io);
    if (m_portNumber == 0)
        return;
    m_driver.close(m_portNumber);
    m_dongleEnabled = false;
}

void clsCarrowDongle::closeUSB()
{
    std::lock_guard lock(m_io);
    // The handle is set to 0 only afterwards, because Class_Terminate needs it to close the
    // device.
    Class_Terminate();
    m_portNumber = 0;
}

void clsCarrowDongle::switchToReadMode()
{
    std::lock_guard lock(m_io);
    if (m_portNumber == 0)
        openPort(0);
    int status = 0;
    const uint32_t written = writeBytes(QByteArray(1, '\x03'), &status);
    purgeData();
    // Read mode is on only if the command byte really went out; a failed switch also clears a mode
    // set earlier.
    myReadMode = status == DmxUsbDriver::Ok && written == 1;
}

bool clsCarrowDongle::applyTimingReply(const QByteArray &reply)
{
    if (reply.size() < 8)
        return false;
    // Without the cast, bytes above 127 could turn negative where char is signed.
    auto at = [&reply](int i) { return uint8_t(reply[i]); };
    doNotUseConfigData = at(0) != 0;
    myStartCode = at(1);
    // High byte first, in steps of 2 above 1204: bytes 1 and 244 make 500, which gives 2204.
    myBreakToBreakTime = (at(2) * 256 + at(3)) * 2 + 1204;
    myBreakTime = unfoldedHalf(at(4), 176);
    myMarkAfterBreak = unfoldedHalf(at(5), 20);
    myRepeatDataTime = at(6);
    myInterByteDelay = at(7);
    return true;
}

QByteArray clsCarrowDongle::timingRecord() const
{
    // The reverse of applyTimingReply: 2204 gives 500, sent as 1 and 244. Times below 1204 are
    // sent as 0 steps, and 65535 steps, or 132274, is the most the two bytes hold.
    const int n = std::clamp(int(roundHalfEven((myBreakToBreakTime - 1204) / 2.0)), 0, 0xFFFF);
    QByteArray record(11, '\0');
    // The command byte leads, so each field sits one place later than in the reply that
    // applyTimingReply reads.
    record[0] = 0x09;
    record[1] = char(doNotUseConfigData ? 0xFF : 0x00);
    record[2] = char(byteOf(myStartCode));
    record[3] = char(n / 256);
    record[4] = char(n % 256);
    record[5] = char(foldedHalf(myBreakTime, 176));
    record[6] = char(foldedHalf(myMarkAfterBreak, 20));
    record[7] = char(byteOf(myRepeatDataTime));
    record[8] = char(byteOf(myInterByteDelay));
    record[9] = 0x00;
    record[10] = 0x20;
    return record;
}

void clsCarrowDongle::getMyConfigurationSettings()
{
    std::lock_guard lock(m_io);
    if (m_portNumber < 1)
        openPort(0);
    // Input left over from before would be taken for the start of the timing reply.
    readAnswer(MaxAnswerBytes);
    writeBytes(QByteArray(1, '\x08'));
    applyTimingReply(readAnswer(MaxAnswerBytes));
}

void clsCarrowDongle::setMyConfigurationData(int /*ignoreThem*/)
{
    std::lock_guard lock(m_io);
    // All fields go out together, so read the settings before changing one: properties never
    // filled are still 0, and a break time of 0, for example, is sent as 167.
    writeBytes(timingRecord());
}

void clsCarrowDongle::resetMe()
{
    std::lock_guard lock(m_io);
    m_driver.resetDevice(m_portNumber);
}

void clsCarrowDongle::purgeData()
{
    std::lock_guard lock(m_io);
    m_driver.getStatus(m_portNumber, &m_rxQueue, &m_txQueue, &m_eventStatus);
    // Up to 515 waiting bytes are left for the next read. Only the receive side is purged, so an
    // output frame still in the queue is not cut off.
    if (m_rxQueue > PendingInputLimit)
        m_driver.purge(m_portNumber, DmxUsbDriver::PurgeRx);
}
