#pragma once
// The DMX-input window's trigger table and its evaluation. Each row names an event type (column 0),
// what it acts on (1), a threshold (2), the input slot tested (3) and a playback or fader number (4);
// a "Patch 1 To 1" row copies input slots 2 .. 3 straight into the output frame from output
// channel 4 on. The table is evaluated only when the received frame differs from the frame of the
// last evaluation, and then by level: every row at or above its threshold sends its start event
// again, every row below it its stop event.
#include "programming/DmxInputProfile.h"
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class LiveEdits;
class ShowModel;
class clsCarrowDongle;
class clsEventEngine;

class DmxInputTriggers
{
public:
    static constexpr int Slots = 512;
    using Row = DmxInputProfile::Row;
    static inline const QString PatchType = QStringLiteral("Patch 1 To 1");
    // The types the column-0 list offers, in order.
    static const std::array<QString, 5> &eventTypes();

    DmxInputTriggers(ShowModel &show, clsEventEngine &engine);

    // Trigger rows 1 .. n at 0 .. n - 1. Call rowsChanged() after changing them.
    std::vector<Row> rows;
    void rowsChanged();

    // Slot k at [k], levels 0 .. 255; both zero at first.
    std::vector<int32_t> inputFrame, previousInputFrame;

    // One poll: reads a frame from each interface in turn into inputFrame (each overwrites the
    // slots it brings), then evaluates when the frame changed. The interfaces not there are skipped.
    // Returns the failure to tell the operator (empty: none new).
    QString poll(const std::vector<std::shared_ptr<clsCarrowDongle>> &interfaces);
    // Evaluates when inputFrame differs from previousInputFrame, then keeps it; true when evaluated.
    // toTell (when given) receives a failure once, and again only after an evaluation ran clean.
    bool frameReceived(QString *toTell = nullptr);
    // Every row in order; the failure of an event ends the walk there and is returned.
    QString evaluateInputTriggers();

    // A row the input and output frames can serve: its slots lie within 1 .. 512 and, for a patch
    // row, its first output channel is at least 1.
    static bool addressable(const Row &row);
    // A number for columns 2 .. 4: above 0 and below 513.
    static bool acceptsCellNumber(const QString &text);

private:
    enum class Kind { Patch, StartMedia, SequenceShortcut, Submaster, SubBumpGo, Other };
    struct Parsed {
        Kind kind = Kind::Other;
        int threshold = 0; // A: the threshold, or the first input slot of a patch row
        int slot = 0;      // B: the slot tested, or the last input slot of a patch row
        double number = 1; // N: the playback, fader or first output channel
        QString numberText, target;
    };
    static Parsed parse(const Row &row);
    void patch(const Parsed &row);
    QString fire(const Parsed &row);

    ShowModel &m_show;
    LiveEdits &m_edits;
    clsEventEngine &m_engine;
    std::vector<Parsed> m_parsed;
    bool m_failureTold = false;
};
