#pragma once
// What show loading, clearing and the re-patch ask of the button pages, answered by the pages model
// and its window. A child of the pages model, installed on the hooks while it lives.
#include "core/HookRegistry.h"
#include "core/ShowHooks.h"
#include <QObject>

class Prompter;
class SequencePages;
class ShowModel;
class frmSequenceShortcuts;

class PagesShowHooks : public QObject, public ShowPageHooks
{
public:
    PagesShowHooks(SequencePages &model, frmSequenceShortcuts &window, const ShowModel &show, Prompter &prompter,
                   HookRegistry &hooks);
    void loadPageButtons() override;
    void deleteAllPages() override;
    void refreshCurrentlyPlaying() override;
    void unloadPageWindows() override;
    bool backgroundOverride() const override;
    void setBackgroundPictures(bool operatorPicture) override;
    // The show file's name changed (ShowFileFlows::showFileChanged): the pages follow it.
    void followShowName();

private:
    SequencePages &m_model;
    frmSequenceShortcuts &m_window;
    const ShowModel &m_show;
    Prompter &m_prompter;
    HookRegistration m_registration;
};
