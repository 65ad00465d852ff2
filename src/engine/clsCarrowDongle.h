#pragma once
// One USB-to-DMX interface: opens the device, sends output frames, reads the serial number, the
// universe kept in the user memory and the DMX timing, and switches to DMX input.
//
// The writer thread of the interface calls sendDmxData while the window thread may set the timing or
// read the user memory: every exchange with the device holds the interface's lock, so a frame never
// lands in the middle of another command.
#include "platform/DmxUsbDriver.h"
#include <QByteArray>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

class DongleUniverseStore;

class clsCarrowDongle
{
public:
    static constexpr int FrameSlots = 512;
    static constexpr int FrameBytes = FrameSlots + 3;
    static constexpr int IoErrorLimit = 25;
    static constexpr int UserMemoryBytes = 16;
    // No answer, drain or timing reply is read beyond this many bytes.
    static constexpr int MaxAnswerBytes = 3001;
    static constexpr int MaxDrainBytes = 5001;

    explicit clsCarrowDongle(DmxUsbDriver &driver);
    ~clsCarrowDongle();
    clsCarrowDongle(const clsCarrowDongle &) = delete;
    clsCarrowDongle &operator=(const clsCarrowDongle &) = delete;

    // --- properties --------------------------------------------------------------------------------
    int32_t myInterByteDelay = 0;
    int32_t myRepeatDataTime = 0;
    bool doNotUseConfigData = false;
    int32_t myBreakTime = 0;
    int32_t myMarkAfterBreak = 0;
    int32_t myBreakToBreakTime = 0;
    int32_t myStartCode = 0;
    // Set on the window thread, read by the writer thread.
    std::atomic<bool> myReadMode{false};
    QString mySerialNumber;
    int32_t myUniverseNumber = 0;
    // The universe the user memory named when readUserMemory last succeeded (0: never read). A show
    // too small for it serves its last universe instead; a larger show brings it back.
    int32_t universeInMemory = 0;
    int32_t myChannelsOutCount = 0;
    int32_t myBufferSize = 0;
    QString sendStringArray;

    int32_t myPortNumber() const { return m_portNumber; }
    void setMyPortNumber(int32_t handle) { m_portNumber = handle; }
    bool dongleEnabled() const { return m_dongleEnabled; }
    void setDongleEnabled(bool enabled) { m_dongleEnabled = enabled; }

    // --- operations --------------------------------------------------------------------------------
    // Levels at dataPointer[1 .. 512]. The driver's write status, 0 when nothing was written.
    int sendDmxData(const int32_t *dataPointer);
    // The writer thread's send: sendDmxData, but nothing once the interface is in read mode. Decided
    // under the lock that switches the mode, so no output frame reaches a device after its switch to
    // input (the output command would take it out of read mode again).
    int sendOutputFrame(const int32_t *levels);
    QString dmxReadSerialNumber();
    int getBufferSize() const { return 0; }
    int openPort(int ThePortToOpen);
    int dmxSendString(const QString &stringToSend, int portNumber);
    int getSizeOfUserMemory();
    QString readUserMemory();
    int writeToUserMemory(const QString &dataToWrite);
    // Fills array1[1 ..] from one input frame; always an empty text.
    QString readBuffer(std::vector<int32_t> &array1);
    void Class_Terminate();
    void closeUSB();
    void switchToReadMode();
    void getMyConfigurationSettings();
    void setMyConfigurationData(int ignoreThem = 0);
    void resetMe();
    void purgeData();

    // --- wiring -------------------------------------------------------------------------------------
    // Called, from whichever thread sent the frame, each time the device reports an I/O error once
    // the limit is passed. The receiver must not act inside the call: it queues the reaction.
    void setIoErrorReaction(std::function<void()> reaction) { m_ioErrorReaction = std::move(reaction); }
    // Where the universe text goes when the EEPROM cannot be used (not owned; may be null).
    void setUniverseStore(const DongleUniverseStore *store) { m_universeStore = store; }
    // Open failures are reported here (not a modal box: the enumeration runs on timer paths).
    void setReporter(std::function<void(const QString &)> reporter) { m_reporter = std::move(reporter); }
    int ioErrorCount() const { return m_ioErrors; }

    // --- the bytes of the protocol -----------------------------------------------------------------
    // 0x02 0x00 0x02 and the 512 slot bytes: 1 .. 255 as they are, anything else 0.
    static QByteArray buildFrame(const int32_t *levels);
    // The 11-byte timing record of the current properties; values whose byte would not fit are
    // clamped to what the interface can hold.
    QByteArray timingRecord() const;
    // Takes the first eight bytes of a timing reply into the properties. False (nothing changed)
    // when the reply is shorter.
    bool applyTimingReply(const QByteArray &reply);
    // The serial text of an answer: the decimal numbers of its bytes one after the other, at most 10.
    static QString serialText(const QByteArray &answer);
    // The leading decimal number of a user area, 0 when it has none.
    static double leadingNumber(const QByteArray &area);

private:
    // Reads bytes one at a time until a read brings none or limit bytes were read.
    QByteArray readAnswer(int limit, bool *overflow = nullptr);
    uint32_t writeBytes(const QByteArray &bytes, int *status = nullptr);
    void report(const QString &text) const;

    DmxUsbDriver &m_driver;
    mutable std::recursive_mutex m_io;
    std::atomic<int32_t> m_portNumber{0};
    std::atomic<bool> m_dongleEnabled{false};
    std::atomic<int> m_ioErrors{0};
    uint32_t m_rxQueue = 0, m_txQueue = 0, m_eventStatus = 0, m_bytesTransferred = 0;
    std::function<void()> m_ioErrorReaction;
    std::function<void(const QString &)> m_reporter;
    const DongleUniverseStore *m_universeStore = nullptr;
};
