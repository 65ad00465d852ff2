#pragma once
// Copying or moving a button to another page (the "Move/Copy  Button" dialog's work): the button's
// file, with a sequence's preset events, goes into the destination page's folder; the operator
// says whether the source goes (a move) and the copy waits in the destination page's "New Button
// Area", flashing. A copy onto its own page makes a numbered copy ("Intro 2"). A button of the same
// name on the destination page is replaced only when the operator says so.
#include <QString>

class SequencePages;

class ButtonCopy
{
public:
    static inline const QString SequenceQuestion =
        QStringLiteral("WOuld you like to DELETE the copy of the shortcut on this page");
    static inline const QString OtherQuestion =
        QStringLiteral("Would you like to DELETE the copy of the shortcut on this page");

    explicit ButtonCopy(SequencePages &pages) : m_pages(pages) {}

    // Copies the button `name` of page `fromPage` to page `toPage`. False when nothing was done and
    // the dialog stays open (a refused name, a failed copy, a replacement declined).
    bool copy(const QString &fromPage, const QString &toPage, const QString &name);
    static QString replaceQuestion(const QString &fileName, const QString &page);

private:
    bool copyFiles(const QString &fromPage, const QString &toPage, const QString &name, const QString &newName);
    void offerToDeleteSource(const QString &fromPage, const QString &name, bool sequence, const QString &source);
    void report(const QString &text);

    SequencePages &m_pages;
};
