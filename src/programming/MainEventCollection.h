#pragma once
// The preset events being collected for a sequence (Main.eventCollection) and their writer
// (Main.saveAsFixtureData). The playback panel, the preset engine and the preset data window add to
// it; saving a sequence writes it beside the sequence file and starts a fresh one. Owned by the
// console (find<MainEventCollection>()).
#include "programming/clsEvent.h"
#include <QObject>
#include <QString>

class Prompter;
class ShowModel;

class MainEventCollection : public QObject
{
    Q_OBJECT
public:
    MainEventCollection(ShowModel &show, Prompter &prompter, QObject *parent = nullptr);

    // Created empty on first use; after a sequence load the same object as that playback's own.
    EventCollection &eventCollection();
    SharedEventCollection sharedEventCollection();
    void setEventCollection(SharedEventCollection collection) { m_events = std::move(collection); }
    // Set to nothing: the next use starts an empty collection.
    void dropEventCollection() { m_events.reset(); }

    // What the last sequence load read of its events file: every event, or those before the damage
    // of a damaged file. The preset library takes them as the loading playback's own events rather
    // than reading the file again. Nothing when the last load read another file.
    void setLoadedEvents(const QString &uqfPath, SharedEventCollection events);
    SharedEventCollection loadedEvents(const QString &uqfPath) const;

    // Writes the collection to the events file sequenceFilename (the full path of the .UQF), its
    // steps limited by stepCount, the step count of the playback whose sequence is saved. Success
    // starts a fresh collection; a failure is told ("Error Saving File ...") and keeps it.
    bool saveAsFixtureData(const QString &sequenceFilename, int stepCount);

private:
    ShowModel &m_show;
    Prompter &m_prompter;
    SharedEventCollection m_events;
    QString m_loadedFrom;
    SharedEventCollection m_loaded;
};
