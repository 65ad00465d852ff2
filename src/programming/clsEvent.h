#pragma once
// One preset or movement-shape event on a step of a sequence: on step eventStepNumber, the preset
// (or shape) eventName of kind eventType was applied to the fixtures eventFixtureNumbers. A sequence
// keeps its events in a companion file beside it (PresetEventFile). A plain record: numbers start
// at 0, texts empty.
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class clsEvent
{
public:
    // Only asks the receiving playback to remove its matching events; never added itself.
    bool justDelete = false;

    // Movement shape: size, direction, speed, offsets and centre; the shape shortcut's position.
    int32_t theYSize = 0;
    int32_t theXSize = 0;
    int32_t shapeDirection = 0;
    int32_t shapeSpeed = 0;
    int32_t fixtureOffset = 0; // not kept in the companion file
    int32_t shapeOffset = 0;
    int32_t yCenter = 0;
    int32_t xCenter = 0;
    float shortcutLeft = 0;
    float shortcutTop = 0;

    QString eventChannelName; // not kept in the companion file
    QString eventType;        // a palette category ("Color", "Gobo", ...), "m-fx" or "shapes"
    QString eventName;
    int32_t eventStepNumber = 0; // from 1

    // "1,4,7," : kept without leading and trailing blanks.
    QString eventFixtureNumbers() const { return m_fixtureNumbers; }
    void setEventFixtureNumbers(const QString &numbers) { m_fixtureNumbers = numbers.trimmed(); }

private:
    QString m_fixtureNumbers;
};

// The events of one sequence, in the order they were collected. Shared: the collection being edited
// (Main.eventCollection) is the same object as the playback's own after a load.
using EventCollection = std::vector<clsEvent>;
using SharedEventCollection = std::shared_ptr<EventCollection>;
