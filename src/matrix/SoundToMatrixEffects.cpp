/*
 * Keeps a map from playback number to effect and passes the port's calls on to the right one.
 * startAudioMatrix creates the effect on demand, sets it up and switches it on; spectra then reach
 * it through recieveAudioData until it is stopped or cleared. Signals of the show model refresh
 * all the effects at once.
 */
#include "matrix/SoundToMatrixEffects.h"
#include "core/ShowModel.h"

SoundToMatrixEffects::SoundToMatrixEffects(ShowModel &show, const BeatDetector &sensitivity, ConsoleClock &clock,
                                           HookRegistry &hooks, QObject *parent)
    : QObject(parent), m_show(show), m_sensitivity(sensitivity), m_clock(clock),
      m_port(hooks.install<SoundToMatrixPort>(*this))
{
    setObjectName(QStringLiteral("soundToMatrixEffects"));
    for (auto signal : {&ShowModel::fixturePatchChanged, &ShowModel::fixtureAdded, &ShowModel::fixtureRemoved,
                        &ShowModel::fixturePlaceChanged})
        connect(&show, signal, this, &SoundToMatrixEffects::patchChanged);
    connect(&show, &ShowModel::showReplaced, this, &SoundToMatrixEffects::patchChanged);
    connect(&show, &ShowModel::channelsResized, this, &SoundToMatrixEffects::patchChanged);
}

clsSoundToMatrix *SoundToMatrixEffects::effectOf(int playback) const
{
    const auto found = m_effects.find(playback);
    return found == m_effects.end() ? nullptr : found->second.get();
}

clsSoundToMatrix &SoundToMatrixEffects::soundToMatrix(int playback)
{
    // operator[] adds a null entry for a new number, filled just below; effectOf uses find
    // instead, so asking never creates an effect.
    std::unique_ptr<clsSoundToMatrix> &effect = m_effects[playback];
    if (!effect)
        effect = std::make_unique<clsSoundToMatrix>(m_show, m_sensitivity, m_clock);
    return *effect;
}

void SoundToMatrixEffects::startAudioMatrix(int playback, const QString &matrixName, int frontColor, int backColor,
                                            int mode)
{
    clsSoundToMatrix &effect = soundToMatrix(playback);
    effect.setMyMatixName(matrixName);
    // The mode goes in before the front colour, because setFrontColor looks at the display mode
    // and ignores the colour in the two random modes.
    effect.setMode(mode);
    effect.setFrontColor(frontColor);
    effect.setBackColor(backColor);
    effect.setMyPlayback(playback);
    // Switched on last, so that no spectrum is drawn with half of the settings.
    effect.setIsActive(true);
    emit captureWanted();
}

// A playback that never had an effect has nothing to stop or forget.
void SoundToMatrixEffects::stopActiveSoundToMatrix(int playback)
{
    if (clsSoundToMatrix *effect = effectOf(playback))
        effect->setIsActive(false);
}

bool SoundToMatrixEffects::returnAudioToMatrixStatus(int playback) const
{
    const clsSoundToMatrix *effect = effectOf(playback);
    return effect && effect->isActive();
}

void SoundToMatrixEffects::recieveAudioData(int playback, AudioSpectrumView theData)
{
    if (clsSoundToMatrix *effect = effectOf(playback))
        effect->recieveAudioData(theData);
}

void SoundToMatrixEffects::clearSoundToMatrix(int playback)
{
    if (clsSoundToMatrix *effect = effectOf(playback)) {
        // Switching off an active effect also darkens the channels no playback owns, except pan
        // and tilt. The empty name then leaves it without pixels, while its entry stays in the
        // map.
        effect->setIsActive(false);
        effect->setMyMatixName(QString());
    }
}

void SoundToMatrixEffects::patchChanged()
{
    for (auto &[number, effect] : m_effects)
        effect->patchChanged();
}
