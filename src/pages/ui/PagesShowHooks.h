#pragma once
// What show loading, clearing and the re-patch ask of the button pages, answered by the pages model
// and its window.
#include "core/ShowHooks.h"

class Prompter;
class SequencePages;
class ShowModel;
class frmSequenceShortcuts;

class PagesShowHooks : public ShowPageHooks
{
public:
    PagesShowHooks(SequencePages &model, frmSequenceShortcuts &window, const ShowModel &show, Prompter &prompter)
        : m_model(model), m_window(window), m_show(show), m_prompter(prompter)
    {
    }
    void StopServer() override;
    void loadPageButtons() override;
    void deleteAllPages() override;
    void refreshCurrentlyPlaying() override;
    void unloadPageWindows() override;
    bool backgroundOverride() const override;
    void setBackgroundPictures(bool operatorPicture) override;

private:
    SequencePages &m_model;
    frmSequenceShortcuts &m_window;
    const ShowModel &m_show;
    Prompter &m_prompter;
};
