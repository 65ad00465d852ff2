#include "live/MIDIEngine.h"
#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/MidiLamps.h"
#include "core/NumberText.h"
#include "live/MidiDispatchTargets.h"
#include "platform/DataRoot.h"
#include "platform/IniFile.h"
#include "platform/MidiBackend.h"
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>

// The wing's lamps go out through the engine's output port.
class MIDIEngine::LampPort : public MidiOutPort
{
public:
    explicit LampPort(MidiBackend &backend) : m_backend(backend) {}
    void send(const std::array<uint8_t, 3> &message) override { m_backend.send(message.data(), message.size()); }

private:
    MidiBackend &m_backend;
};

MIDIEngine::MIDIEngine(Console &console, MidiBackend &backend, QObject *parent)
    : QObject(parent), m_console(console), m_backend(backend), m_lampPort(std::make_unique<LampPort>(backend))
{
    setObjectName(QStringLiteral("midiEngine"));
    MidiLamps::of(console).setPort(m_lampPort.get());
}

MIDIEngine::~MIDIEngine()
{
    closeMIDI();
    MidiLamps::of(m_console).setPort(nullptr);
}

// --- ports ----------------------------------------------------------------------------------------------

QStringList MIDIEngine::GetMIDIInDevice()
{
    return m_backend.inputNames();
}

QStringList MIDIEngine::GetMIDIOutDevice()
{
    return m_backend.outputNames();
}

void MIDIEngine::fillMidiInputList()
{
    cmbMidiList = QStringList{DisableMidiInput};
    cmbMidiListIndex = 0;
    if (!m_backend.available()) {
        // Said once per run: a console without a sound system is a normal place to run.
        if (!m_toldUnavailable)
            emit report(NoMidiDevices);
        m_toldUnavailable = true;
        return;
    }
    cmbMidiList << GetMIDIInDevice();
}

QString MIDIEngine::clientName(const QString &portName)
{
    const qsizetype colon = portName.indexOf(QLatin1Char(':'));
    return (colon < 0 ? portName : portName.left(colon)).trimmed();
}

namespace {
// A port name without the sequencer's address at its end ("Wing:Wing MIDI 1 20:0" gives "Wing:Wing
// MIDI 1"): the numbers change when devices are plugged in another order.
QString withoutAddress(const QString &portName)
{
    static const QRegularExpression address(QStringLiteral("\\s+\\d+:\\d+$"));
    return QString(portName).remove(address).trimmed();
}
} // namespace

// The last entry equal to the wanted name; failing that the last of the same port, then of the same
// client. Entry 0 when none.
int MIDIEngine::selectEntry(const QString &wanted) const
{
    const std::function<bool(const QString &)> tests[] = {
        [&](const QString &entry) { return entry == wanted; },
        [&](const QString &entry) { return withoutAddress(entry) == withoutAddress(wanted); },
        [&](const QString &entry) { return clientName(entry) == clientName(wanted); },
    };
    for (const auto &same : tests)
        for (int i = int(cmbMidiList.size()) - 1; i >= 1; --i)
            if (same(cmbMidiList[i]))
                return i;
    return 0;
}

int MIDIEngine::findWingOutput()
{
    const QStringList outputs = GetMIDIOutDevice();
    for (int i = 0; i < outputs.size(); ++i) {
        const QString client = clientName(outputs[i]);
        if (client == UsbAudioDevice || client == WingDeviceName)
            return i;
    }
    return -1;
}

void MIDIEngine::initMidi()
{
    fillMidiInputList();
    closeMidiOut();
    closeMidiIn();
    const QString ruzIni = m_console.dataRoot().ruzIni();
    QString wanted = IniFile::read(ruzIni, IniSection, IniKey);
    if (wanted.isEmpty() || wanted == DisableMidiInput)
        wanted = WingDeviceName;
    if (cmbMidiList.isEmpty()) {
        emit report(SelectInputDevice);
        return;
    }
    cmbMidiListIndex = selectEntry(wanted);
    if (cmbMidiListIndex == 0)
        return;
    const int wing = findWingOutput();
    if (wing >= 0 && openMidiOut(wing))
        setBrionneControlWing();
    openMidiIn(cmbMidiListIndex - 1);
    IniFile::write(ruzIni, IniSection, IniKey, cmbMidiList[cmbMidiListIndex]);
}

void MIDIEngine::closeMIDI()
{
    closeMidiIn();
    closeMidiOut();
}

bool MIDIEngine::openMidiIn(int device)
{
    closeMidiIn();
    // Nothing of the input thread runs yet: its clock starts here.
    m_inputClockSeconds = 0;
    m_inputOpen = m_backend.openInput(
        device, [this](const uint8_t *bytes, size_t size, double delta) { received(bytes, size, delta); });
    return m_inputOpen;
}

void MIDIEngine::closeMidiIn()
{
    // Joins the input thread; messages already queued are still handled, in order.
    m_backend.closeInput();
    m_inputOpen = false;
}

bool MIDIEngine::openMidiOut(int device)
{
    closeMidiOut();
    m_outputOpen = m_backend.openOutput(device);
    return m_outputOpen;
}

void MIDIEngine::closeMidiOut()
{
    m_backend.closeOutput();
    m_outputOpen = false;
}

// --- output ---------------------------------------------------------------------------------------------

uint32_t MIDIEngine::packShortMessage(int velocity, int note, int status)
{
    return uint32_t(status & 0xFF) | uint32_t(note & 0x7F) << 8 | uint32_t(velocity & 0x7F) << 16;
}

void MIDIEngine::sendShortMessage(uint32_t message)
{
    const uint8_t bytes[3] = {uint8_t(message), uint8_t(message >> 8), uint8_t(message >> 16)};
    m_backend.send(bytes, 3);
}

void MIDIEngine::sendNoteOn(int channel, int note, int velocity)
{
    MidiLamps::of(m_console).sendNoteOn(channel, note, velocity);
}

void MIDIEngine::sendNoteOff(int channel, int note, int velocity)
{
    MidiLamps::of(m_console).sendNoteOff(channel, note, velocity);
}

void MIDIEngine::switchWingButton(const QString &theName, bool onState)
{
    if (theName != QLatin1String("autogo"))
        return;
    if (onState)
        sendNoteOn(0, 45, 64);
    else
        sendNoteOff(0, 45, 64);
}

bool MIDIEngine::BrionneControlWing() const
{
    return MidiLamps::of(m_console).BrionneControlWing();
}

void MIDIEngine::setBrionneControlWing()
{
    const bool was = BrionneControlWing();
    MidiLamps::of(m_console).setBrionneControlWing(true);
    if (!was)
        emit controlWingConnected();
}

bool MIDIEngine::skipRepeatedNote(const QString &valueText)
{
    const double v = NumberText::leadingNumber(valueText);
    const bool act = v == m_repeatLastValue && m_repeatCount >= 2;
    m_repeatCount = act ? 0 : m_repeatCount + 1;
    m_repeatLastValue = v;
    return !act;
}

// --- input ----------------------------------------------------------------------------------------------

// On the MIDI thread.
void MIDIEngine::received(const uint8_t *bytes, size_t size, double deltaSeconds)
{
    m_inputClockSeconds += deltaSeconds;
    if (size == 0)
        return;
    if (bytes[0] == 0xF1) {
        if (size >= 2)
            receivedTimeCode(bytes[1]);
        return;
    }
    Message message;
    message.size = uint8_t(std::min<size_t>(size, message.bytes.size()));
    std::copy_n(bytes, message.size, message.bytes.begin());
    message.timeMs = int64_t(m_inputClockSeconds * 1000.0 + 0.5);
    {
        std::lock_guard<std::mutex> lock(m_queueLock);
        m_queue.push_back(message);
    }
    QMetaObject::invokeMethod(this, [this] { handleQueued(); }, Qt::QueuedConnection);
}

// On the MIDI thread: decoded here, shown there.
void MIDIEngine::receivedTimeCode(uint8_t data)
{
    const MidiTimeCode::Reading reading = m_timeCode.decodeQuarterFrame(data);
    QMetaObject::invokeMethod(this, [this, reading] { showTimeCode(reading); }, Qt::QueuedConnection);
}

void MIDIEngine::showTimeCode(const MidiTimeCode::Reading &reading)
{
    midiTimeText = MidiTimeCode::timeText(reading);
    emit timeCodeChanged(midiTimeText);
    if (reading.rateRefreshed) {
        midiTimeCodeRate = MidiTimeCode::rateText(reading.rateCode);
        emit timeCodeRateChanged(midiTimeCodeRate);
    }
}

// One message at a time: a handler that opens a dialog runs a nested event loop, and the messages
// that arrive meanwhile wait for the outer call to take them, in order.
void MIDIEngine::handleQueued()
{
    if (m_handling)
        return;
    m_handling = true;
    struct Done {
        bool &flag;
        ~Done() { flag = false; }
    } done{m_handling};
    for (;;) {
        Message message;
        {
            std::lock_guard<std::mutex> lock(m_queueLock);
            if (m_queue.empty())
                return;
            message = m_queue.front();
            m_queue.pop_front();
        }
        txtMidiIn_Change(message);
    }
}

void MIDIEngine::txtMidiIn_Change(const Message &m)
{
    const uint32_t data = packShortMessage(m.bytes[2], m.bytes[1], m.bytes[0]);
    lastMessageHex = QStringLiteral("%1").arg(data, 8, 16, QLatin1Char('0')).toUpper();
    channel = channelCode(m.bytes[0]);
    note = m.bytes[1];
    velocity = m.bytes[2];
    // Each GO carries its own message: two messages within 10 ms give two GOs, each with its own.
    const int goNote = note, goChannel = channel, goVelocity = velocity;
    QTimer::singleShot(GoDelayMs, this, [this, goNote, goChannel, goVelocity] {
        if (m_targets)
            m_targets->recieveMidiGO(goNote, goChannel, goVelocity);
    });
    dispatchMidiNote(m);
}

void MIDIEngine::dispatchMidiNote(const Message &message)
{
    const int n = note, c = channel, v = velocity;
    if (m_targets) {
        MidiDispatchTargets &t = *m_targets;
        t.recieveMidi(n, c, v);
        if (BrionneControlWing())
            t.recieveMidiForWing(n, c, v);
        // The palette's answer replaces the wing's: it alone decides whether the chain goes on.
        const bool handled = t.paletteReceiveMidiNote(c, n, v) || t.pagesReceiveMidiNote(n, c, v) ||
                             t.submastersReceiveMidiNote(n, c, v) || t.mainReceiveMidiNote(n, c, v) ||
                             t.topBarReceiveMidiNote(c, n, v);
        Q_UNUSED(handled)
    }
    echo(message);
}

// Lights the wing's key: a note-on of MIDI channel 1 (velocity 0 too, which darkens it) goes back
// unchanged.
void MIDIEngine::echo(const Message &message)
{
    if (BrionneControlWing() && channel == 1 && note > 32 && note < 96)
        m_backend.send(message.bytes.data(), message.size);
}
