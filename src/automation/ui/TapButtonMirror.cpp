/*
 * Repaints the pages' tap button from the beat detector: its flash signal drives flashChanged,
 * which weighs the new flash against the remembered one before it touches the button.
 */
#include "automation/ui/TapButtonMirror.h"
#include "core/Edition.h"
#include "core/ui/Main.h"
#include "pages/ui/PageButton.h"
#include "pages/ui/frmSequenceShortcuts.h"

TapButtonMirror::TapButtonMirror(BeatDetector &detector, const MainState &state, Main &main, QObject *parent)
    : QObject(parent), m_detector(detector), m_state(state), m_main(main)
{
    setObjectName(QStringLiteral("tapButtonMirror"));
    connect(&detector, &BeatDetector::flashChanged, this, &TapButtonMirror::flashChanged);
}

PageButton *TapButtonMirror::tapButton()
{
    // m_tap is a QPointer, so it reads null again once the button is destroyed and the search is
    // repeated.
    if (!m_tap)
        if (const auto *pages = m_main.findChild<frmSequenceShortcuts *>())
            m_tap = pages->cmdTap;
    return m_tap;
}

void TapButtonMirror::flashChanged()
{
    const BeatDetector::Flash flash = m_detector.flash();
    const BeatDetector::Flash last = m_last;
    // Remembered before the early returns, so the next Black is still judged against the flash
    // just before it, even when the edition or a hidden button stops the painting.
    m_last = flash;
    const Edition edition = editionOf(m_state);
    if (edition != Edition::Brionne && edition != Edition::Morvell)
        return;
    PageButton *tap = tapButton();
    if (!tap || !tap->isVisible())
        return;
    // A beat lights it; the end of a beat's flash (not of a press) turns it brown.
    if (flash == BeatDetector::Flash::Blue)
        tap->setBackColour(Blue);
    else if (flash == BeatDetector::Flash::Black && last == BeatDetector::Flash::Blue)
        tap->setBackColour(Brown);
    else
        return;
    tap->setText(m_detector.tempoCaption());
}
