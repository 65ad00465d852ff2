/*
 * Forwards each read to the playback the view points at without testing the pointer, so a caller
 * must check the view with its bool operator before asking it for anything.
 */
#include "engine/PlaybackView.h"
#include "engine/Playback.h"

int PlaybackView::number() const { return m_playback->myPlaybackNumber; }
QString PlaybackView::sequenceFile() const { return m_playback->theSequenceFilename; }
QString PlaybackView::currentSequence(bool overRide) const { return m_playback->returnCurrentSequence(overRide); }
bool PlaybackView::running() const { return m_playback->getTimerStatus(); }
bool PlaybackView::visible() const { return m_playback->isVisible(); }
bool PlaybackView::ranSinceLoad() const { return m_playback->hasRunSinceLoad(); }
QString PlaybackView::alias() const { return m_playback->PlaybackAlias; }
