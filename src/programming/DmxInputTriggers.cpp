/*
 * Turns the levels received on the DMX input into show events and patched output levels. A poll
 * lets each interface write into inputFrame, then frameReceived compares that with the last
 * evaluated frame; only a difference there sends the parsed rows through patch and fire, in table
 * order. The parsed rows are a cache of the public table, so a row edited in place takes effect
 * only after rowsChanged. Failure texts from the event engine travel back up the same path, and
 * m_failureTold keeps a lasting fault from being told again on each new frame.
 */
#include "programming/DmxInputTriggers.h"
#include "core/NumberText.h"
#include "core/ShowModel.h"
#include "engine/LiveEdits.h"
#include "engine/clsCarrowDongle.h"
#include "programming/clsEventEngine.h"
#include <algorithm>

namespace
{
int wholeCell(const QString &text)
{
    return roundToIntClamped<int32_t>(NumberText::leadingNumber(text));
}

bool isSlot(int slot)
{
    return slot >= 1 && slot <= DmxInputTriggers::Slots;
}
} // namespace

const std::array<QString, 5> &DmxInputTriggers::eventTypes()
{
    static const std::array<QString, 5> types = {PatchType, QStringLiteral("Sequence Shortcut"),
                                                 QStringLiteral("Start Media File"), QStringLiteral("Submaster"),
                                                 QStringLiteral("Sub & Bump Go")};
    return types;
}

DmxInputTriggers::DmxInputTriggers(ShowModel &show, clsEventEngine &engine)
    : inputFrame(Slots + 1, 0), previousInputFrame(Slots + 1, 0), m_show(show), m_edits(LiveEdits::of(show)),
      m_engine(engine)
{
}

DmxInputTriggers::Parsed DmxInputTriggers::parse(const Row &row)
{
    Parsed p;
    const QString &type = row[0];
    if (type == PatchType)
        p.kind = Kind::Patch;
    else if (type == QLatin1String("Start Media File"))
        p.kind = Kind::StartMedia;
    else if (type == QLatin1String("Sequence Shortcut"))
        p.kind = Kind::SequenceShortcut;
    else if (type == QLatin1String("Submaster"))
        p.kind = Kind::Submaster;
    else if (type == QLatin1String("Sub & Bump Go"))
        p.kind = Kind::SubBumpGo;
    p.threshold = wholeCell(row[2]);
    p.slot = wholeCell(row[3]);
    const double n = NumberText::leadingNumber(row[4]);
    // A cell that reads as 0 stands for 1, the first playback, fader or channel.
    p.number = n == 0 ? 1 : n;
    p.numberText = QString::number(p.number);
    p.target = row[1];
    return p;
}

void DmxInputTriggers::rowsChanged()
{
    m_parsed.clear();
    m_parsed.reserve(rows.size());
    for (const Row &row : rows)
        m_parsed.push_back(parse(row));
}

bool DmxInputTriggers::addressable(const Row &row)
{
    const Parsed p = parse(row);
    if (p.kind == Kind::Patch)
        return isSlot(p.threshold) && isSlot(p.slot) && p.number >= 1;
    // Slot 0 passes for event rows; fire then sends nothing for them.
    return p.slot >= 0 && p.slot <= Slots;
}

bool DmxInputTriggers::acceptsCellNumber(const QString &text)
{
    const double n = NumberText::leadingNumber(text);
    return n > 0 && n < Slots + 1;
}

QString DmxInputTriggers::poll(const std::vector<std::shared_ptr<clsCarrowDongle>> &interfaces)
{
    for (const std::shared_ptr<clsCarrowDongle> &dongle : interfaces) {
        if (!dongle)
            continue;
        dongle->readBuffer(inputFrame);
        dongle->purgeData();
    }
    QString toTell;
    frameReceived(&toTell);
    return toTell;
}

bool DmxInputTriggers::frameReceived(QString *toTell)
{
    // Index 0 is no slot, so the comparison starts at 1.
    if (std::equal(inputFrame.begin() + 1, inputFrame.end(), previousInputFrame.begin() + 1))
        return false;
    const QString failure = evaluateInputTriggers();
    if (failure.isEmpty()) {
        m_failureTold = false;
    } else if (!m_failureTold) {
        m_failureTold = true;
        if (toTell)
            *toTell = failure;
    }
    // Kept even after a failure: a fault is not repeated on every poll of an unchanged frame.
    std::copy(inputFrame.begin(), inputFrame.end(), previousInputFrame.begin());
    return true;
}

void DmxInputTriggers::patch(const Parsed &row)
{
    if (!isSlot(row.threshold) || !isSlot(row.slot) || row.number < 1)
        return;
    const int count = m_show.channelCount;
    for (int k = row.threshold; k <= row.slot; ++k) {
        // Running playbacks leave slot k's channel alone; the input's level goes to the patched one.
        m_edits.touch(k, LiveEdit::held());
        // Slot k goes to number + k - 1, counted from slot 1 and not from the row's first slot:
        // with number 101, slots 5 to 7 reach channels 105 to 107. A target beyond the show's last
        // channel falls back to channel k.
        const int t = roundToIntClamped<int32_t>(row.number + k - 1);
        m_edits.set(t <= count ? t : k, inputFrame[size_t(k)], LiveEdit::levelOnly());
    }
}

QString DmxInputTriggers::fire(const Parsed &row)
{
    if (row.slot < 1 || row.slot > Slots)
        return {};
    const int level = inputFrame[size_t(row.slot)];
    // A threshold of 0 is met even by level 0, so such a row never sends a stop event.
    const bool above = level >= row.threshold;
    switch (row.kind) {
    case Kind::StartMedia:
        return m_engine.callEvent(above ? QStringLiteral("Start Media File") : QStringLiteral("Stop Media File"),
                                  row.numberText, row.target);
    case Kind::SequenceShortcut:
        return m_engine.callEvent(above ? QStringLiteral("Sequence Shortcut") : QStringLiteral("Stop Sequence Shortcut"),
                                  row.numberText, row.target);
    // The two fader types have no stop event: below the threshold nothing is sent. Otherwise the
    // level goes along as text in place of the row's target.
    case Kind::Submaster:
        return above ? m_engine.callEvent(QStringLiteral("Submaster"), row.numberText, QString::number(level)) : QString();
    case Kind::SubBumpGo:
        return above ? m_engine.callEvent(QStringLiteral("Sub & Go"), row.numberText, QString::number(level)) : QString();
    case Kind::Patch:
    case Kind::Other:
        break;
    }
    return {};
}

QString DmxInputTriggers::evaluateInputTriggers()
{
    // Catches rows added or removed without a rowsChanged call, before m_parsed is walked.
    if (m_parsed.size() != rows.size())
        rowsChanged();
    for (const Parsed &row : m_parsed) {
        if (row.kind == Kind::Patch)
            patch(row);
        const QString failure = fire(row);
        // Rows after the failing one are not run for this frame, and since frameReceived keeps the
        // frame, they wait until the input changes again.
        if (!failure.isEmpty())
            return failure;
    }
    return {};
}
