#include "pages/ButtonCopy.h"
#include "core/miscGlobalFunctions.h"
#include "pages/SequencePages.h"
#include "platform/Prompter.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString Uqf = QStringLiteral(".UQF");
} // namespace

QString ButtonCopy::replaceQuestion(const QString &fileName, const QString &page)
{
    return QStringLiteral("The page ") + page + QStringLiteral(" already has ") + fileName +
           QStringLiteral(". Would you like to replace it?");
}

void ButtonCopy::report(const QString &text)
{
    m_pages.prompter().message(text);
}

bool ButtonCopy::copy(const QString &fromPage, const QString &toPage, const QString &name)
{
    QString error;
    if (!PageStore::checkNewName(name, &error) || !PageStore::checkNewName(fromPage, &error) ||
        !PageStore::checkNewName(toPage, &error)) {
        report(QStringLiteral("Error in Move/copy Button: ") + error);
        return false;
    }
    const PageStore &store = m_pages.store();
    // Onto its own page the copy takes the next number of the name.
    const bool samePage = QDir(store.pageFolder(fromPage)) == QDir(store.pageFolder(toPage));
    const QString newName = samePage ? name + QLatin1Char(' ') + QString::number(m_pages.returnNameCount(name)) : name;
    PageStore::Kind kind{};
    QString source;
    // A name edited to one the source page has no button of copies nothing: the destination is left
    // alone too (a button of that name there would be taken to the New Button Area).
    if (!store.buttonFileKind(fromPage, name, kind, &source)) {
        report(QStringLiteral("Error in Move/copy Button: the page ") + fromPage + QStringLiteral(" has no button ") + name);
        return false;
    }
    if (!copyFiles(fromPage, toPage, name, newName))
        return false;
    const bool sequence = kind == PageStore::Kind::Sequence;
    if (m_pages.prompter().message(sequence ? SequenceQuestion : OtherQuestion, Prompter::Buttons::YesNo) ==
        Prompter::Answer::Yes)
        offerToDeleteSource(fromPage, name, sequence, source);
    const QString placed = newName.trimmed();
    m_pages.pressPageButton(toPage);
    m_pages.mouse().saveNewButtonPosition(placed, true);
    m_pages.pressActivePageButton();
    // The rebuild walked every button: the one flashing is the copy.
    m_pages.selectedButtonName = placed;
    m_pages.mouse().setFlashButton();
    return true;
}

// The button's file, and a sequence's preset events; a replaced sequence's old events go with it,
// so the copy never runs with another sequence's events.
bool ButtonCopy::copyFiles(const QString &fromPage, const QString &toPage, const QString &name, const QString &newName)
{
    const PageStore &store = m_pages.store();
    PageStore::Kind kind{};
    QString source;
    store.buttonFileKind(fromPage, name, kind, &source);
    const QString extension = QLatin1Char('.') + QFileInfo(source).suffix();
    const QDir to(store.pageFolder(toPage));
    const QString existing = store.existingFile(toPage, newName + extension);
    if (!existing.isEmpty() &&
        m_pages.prompter().message(replaceQuestion(QFileInfo(existing).fileName(), toPage), Prompter::Buttons::YesNo) !=
            Prompter::Answer::Yes)
        return false;
    const QString target = to.filePath(newName + extension);
    QString error;
    if ((!existing.isEmpty() && existing != target && !QFile::remove(existing)) ||
        !miscGlobalFunctions::copyFileReplacing(source, target, &error)) {
        report(QStringLiteral("Error in Move/copy Button: ") + (error.isEmpty() ? existing : error));
        return false;
    }
    if (kind != PageStore::Kind::Sequence)
        return true;
    const QString events = store.existingFile(fromPage, name + Uqf);
    const QString oldEvents = store.existingFile(toPage, newName + Uqf);
    if (!oldEvents.isEmpty() && (events.isEmpty() || oldEvents != to.filePath(newName + Uqf)))
        QFile::remove(oldEvents);
    if (!events.isEmpty() && !miscGlobalFunctions::copyFileReplacing(events, to.filePath(newName + Uqf), &error)) {
        report(QStringLiteral("Error in Move/copy Button: ") + error);
        return false;
    }
    return true;
}

// A move: the source goes to the trash, and its preset events only once it has gone.
void ButtonCopy::offerToDeleteSource(const QString &fromPage, const QString &name, bool sequence, const QString &source)
{
    QString error;
    if (!m_pages.sendToRecycleBin(source, &error)) {
        report(QStringLiteral("Error in Move/copy Button: ") + error + QStringLiteral(". The button stays on page ") +
               fromPage + QLatin1Char('.'));
        return;
    }
    if (!sequence)
        return;
    const QString events = m_pages.store().existingFile(fromPage, name + Uqf);
    if (!events.isEmpty())
        QFile::remove(events);
}
