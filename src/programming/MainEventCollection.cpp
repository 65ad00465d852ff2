/*
 * Holds the preset events being edited behind a shared pointer and writes them out with a
 * sequence. A second pointer keeps the last loaded events with their path; after an undamaged load
 * both can share one object, so edits show through either.
 */
#include "programming/MainEventCollection.h"
#include "core/ShowModel.h"
#include "platform/Prompter.h"
#include "programming/PresetEventFile.h"

MainEventCollection::MainEventCollection(ShowModel &show, Prompter &prompter, QObject *parent)
    : QObject(parent), m_show(show), m_prompter(prompter)
{
    setObjectName(QStringLiteral("MainEventCollection"));
}

EventCollection &MainEventCollection::eventCollection()
{
    return *sharedEventCollection();
}

SharedEventCollection MainEventCollection::sharedEventCollection()
{
    if (!m_events)
        m_events = std::make_shared<EventCollection>();
    return m_events;
}

bool MainEventCollection::saveAsFixtureData(const QString &sequenceFilename, int stepCount)
{
    m_show.setCurrentFilePath(sequenceFilename);
    QString error;
    if (!PresetEventFile::write(sequenceFilename, eventCollection(), stepCount, &error)) {
        // Not quiet even for a name the system refuses: the sequence would look saved without its
        // events.
        m_prompter.message(QStringLiteral("Error Saving File ") + error);
        return false;
    }
    // A new object instead of emptying the old one: whoever still shares the saved collection
    // keeps its events.
    m_events = std::make_shared<EventCollection>();
    return true;
}

void MainEventCollection::setLoadedEvents(const QString &uqfPath, SharedEventCollection events)
{
    m_loadedFrom = uqfPath;
    m_loaded = std::move(events);
}

SharedEventCollection MainEventCollection::loadedEvents(const QString &uqfPath) const
{
    // The path must match exactly as it was given to setLoadedEvents, letter case included.
    return uqfPath == m_loadedFrom ? m_loaded : nullptr;
}
