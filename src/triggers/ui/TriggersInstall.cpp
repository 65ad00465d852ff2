#include "triggers/ui/TriggersInstall.h"
#include "core/Console.h"
#include "core/MainHookRegistry.h"
#include "core/OptionsPorts.h"
#include "core/ui/Main.h"
#include "engine/PlaybackManager.h"
#include "pages/SequencePages.h"
#include "pages/ui/frmSequenceShortcuts.h"
#include "triggers/ButtonPresses.h"
#include "triggers/EngineTriggerPlaybacks.h"
#include "triggers/ui/PressWindowActions.h"
#include <QPointer>
#include <memory>

namespace {
// Owns the presses and what they talk to; a child of the console, so it goes with it. The
// preferences' web-remote switch runs the buttons' restore through it.
class ButtonTriggers : public QObject, public OptionsPageRestorePort
{
public:
    ButtonTriggers(Console &console, SequencePages &pages, PlaybackManager &manager, frmSequenceShortcuts &window)
        : QObject(&console), playbacks(manager), actions(console, window),
          presses(pages, playbacks, actions, console.prompter(), console.mainState(), console.dataRoot().ruzIni()),
          m_pages(&pages)
    {
        setObjectName(QStringLiteral("buttonTriggers"));
        actions.setPresses(&presses);
        pages.ports().setTriggers(&presses);
        MainHookRegistry::of(console).install<OptionsPageRestorePort>(this, this);
    }
    ~ButtonTriggers() override
    {
        if (m_pages)
            m_pages->ports().setTriggers(nullptr);
    }

    void startUpSequencesFromIniFile() override { presses.startUpSequencesFromIniFile(); }

    EngineTriggerPlaybacks playbacks;
    PressWindowActions actions;
    ButtonPresses presses;

private:
    QPointer<SequencePages> m_pages;
};
} // namespace

void installTriggers(Console &console, Main &main)
{
    auto *pages = console.find<SequencePages>();
    auto *manager = console.find<PlaybackManager>();
    auto *window = main.findChild<frmSequenceShortcuts *>(QStringLiteral("frmSequenceShortcuts"));
    if (!pages || !manager || !window)
        return;
    auto *triggers = new ButtonTriggers(console, *pages, *manager, *window);
    ButtonPresses *presses = &triggers->presses;
    QObject::connect(manager, &PlaybackManager::fadeDoneCheckDue, triggers, [presses] { presses->checkDoneWithFadeDelay(); });
    const QPointer<ButtonTriggers> alive(triggers);
    manager->runHooks().doneWithFade = [alive](bool bypass) {
        if (alive)
            alive->presses.doneWithFade(bypass);
    };
}
