#include "pages/ui/PagesShowHooks.h"
#include "core/ShowModel.h"
#include "pages/SequencePages.h"
#include "pages/ui/frmSequenceShortcuts.h"
#include "platform/Prompter.h"

PagesShowHooks::PagesShowHooks(SequencePages &model, frmSequenceShortcuts &window, const ShowModel &show,
                               Prompter &prompter, HookRegistry &hooks)
    : QObject(&model),
      m_model(model),
      m_window(window),
      m_show(show),
      m_prompter(prompter),
      m_registration(hooks.install<ShowPageHooks>(*this))
{
}

// A show was loaded: its pages replace the row. A window that was open shows the new show's first page.
void PagesShowHooks::loadPageButtons()
{
    m_model.setShowName(m_show.showName);
    if (m_window.isLoaded()) {
        m_window.reopenAfterLoad();
        return;
    }
    try {
        m_model.loadPageButtons();
    } catch (const std::exception &e) {
        m_prompter.message(QStringLiteral("Error loading pages: ") + QString::fromStdString(e.what()));
    }
}

// The show file got a new name (a show's first save, Save As, a load). The pages live under the
// show's name, so they follow it at once: a show that had none (an empty start saved for the first
// time) gets its pages as a load gives them, so Add New Page and a saved sequence's button find its
// folder; a show saved under a new name carried its pages along, and the row shown stays. A load
// loads the pages itself right after.
void PagesShowHooks::followShowName()
{
    if (m_model.store().showName() == m_show.showName)
        return;
    if (m_model.store().showName().isEmpty())
        loadPageButtons();
    else
        m_model.setShowName(m_show.showName);
}

void PagesShowHooks::deleteAllPages()
{
    m_model.setShowName(m_show.showName);
    m_model.deleteAllPages();
}

void PagesShowHooks::refreshCurrentlyPlaying()
{
    m_model.refreshCurrentlyPlaying();
}

void PagesShowHooks::unloadPageWindows()
{
    m_window.unloadForm();
}

bool PagesShowHooks::backgroundOverride() const
{
    return m_window.backgroundOverride;
}

void PagesShowHooks::setBackgroundPictures(bool operatorPicture)
{
    m_window.setBackgroundPicture(operatorPicture);
}
