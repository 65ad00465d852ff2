#pragma once
// The page commands of the page menu and the top bar: rename, duplicate and delete the page shown,
// move the page to its next release mode, and clean it back to grid placement. Every command acts on
// the current page (currentPage: the page shown, or the page right-clicked for the page menu) and ends
// by rebuilding what it changed (the page row, the page, the web remote's model). The key and MIDI
// bindings follow a renamed page and the buttons of its folder.
#include <QString>

class SequencePages;

class PageCommands
{
public:
    static inline const QString RenamePrompt = QStringLiteral("Please Enter New Name For Page");
    static inline const QString DeleteQuestion = QStringLiteral(
        "Are you sure you Would like to DELETE the current Page. THIS WILL DELETE ALL SEQUECES ON THIS PAGE FOREVER!!!");
    static inline const QString ResetQuestion = QStringLiteral(
        "Are you sure you want to clean this page. This action will reset all button positions and delete button groups.");

    explicit PageCommands(SequencePages &pages) : m_pages(pages) {}

    void clkRenamePage_Click();
    void clkDuplicatePage_Click();
    void clkDeletePage_Click();
    // "Default" -> "Release" -> "Stack" -> "Default"; any other (also none yet) -> "Default".
    void cmdLockorStack_Click();
    void cmdReset_Click();

private:
    void deletePageShortcuts();
    void carryButtonBindings(const QString &oldPage, const QString &newPage);
    void report(const QString &text);

    SequencePages &m_pages;
};
