#include "engine/PlaybackView.h"
#include "engine/Playback.h"

int PlaybackView::number() const { return m_playback->myPlaybackNumber; }
QString PlaybackView::sequenceFile() const { return m_playback->theSequenceFilename; }
QString PlaybackView::currentSequence(bool overRide) const { return m_playback->returnCurrentSequence(overRide); }
bool PlaybackView::running() const { return m_playback->getTimerStatus(); }
bool PlaybackView::visible() const { return m_playback->isVisible(); }
bool PlaybackView::ranSinceLoad() const { return m_playback->hasRunSinceLoad(); }
int PlaybackView::step() const { return m_playback->currentStep; }
int PlaybackView::stepCount() const { return m_playback->stepCount; }
int PlaybackView::priority() const { return m_playback->playbackPriority; }
QStringList PlaybackView::shortcutFiles() const { return m_playback->shortcutFiles; }
QString PlaybackView::alias() const { return m_playback->PlaybackAlias; }
