#pragma once
// What saving a sequence asks of the sequence-button pages and the shortcut window (built later):
// the page shown, its buttons, and the button for a new sequence. The pages register theirs on
// PlaybackProgramming when they are installed; until then there are no buttons and the sequences
// go straight into the show's folder.
#include <QString>
#include <QStringList>
#include <string_view>

class SequencePagesPort
{
public:
    static constexpr std::string_view answeredBy = "pages";
    virtual ~SequencePagesPort() = default;
    // The name of the page shown (frmSequenceShortcuts.currentPage); empty: no page.
    virtual QString currentPage() const { return {}; }
    // The buttons on that page: the name hint of a new sequence counts on from them.
    virtual int buttonCountOnCurrentPage() const { return 0; }
    // Places a button for a newly saved sequence on the page (base name of its file).
    virtual void saveNewButtonPosition(const QString & /*name*/) {}
    // Flashes the "New Button Area" until the operator places the new button.
    virtual void setFlashButton(bool /*flash*/) {}
    virtual void refreshCurrentPage() {}
    // Offers the control-wing key for the button of that name (only when a wing is in use).
    virtual void assignBrionneWing(const QString & /*name*/) {}
    // The sequence files of every page's buttons, below the Sequences folder ("Club\Page 1\Intro.ASQ").
    virtual QStringList pageSequenceFiles() const { return {}; }
};
