#pragma once
// The one-line name window: renames the selected fixture ("Change Fixture Name") or a playback's
// sequence file ("Rename Sequence File"). Shown without blocking; OK or Enter runs the action of
// the mode word its opener set, Cancel closes it and changes nothing.
#include "core/NameEntryActions.h"
#include <QWidget>

class Console;
class QLabel;
class QLineEdit;
class QPushButton;

class Dialog : public QWidget
{
    Q_OBJECT
public:
    static inline const QString FixtureCaption = QStringLiteral("Change Fixture Name");
    static inline const QString FixturePrompt = QStringLiteral("Please enter new name for fixture");
    static inline const QString SequenceCaption = QStringLiteral("Rename Sequence File");
    static inline const QString SequencePrompt = QStringLiteral("Please enter new name for sequence");

    explicit Dialog(Console &console, QWidget *parent = nullptr);

    NameEntryActions &actions() { return m_actions; }
    QLabel *Label1() const { return m_label; }
    QLineEdit *Text1() const { return m_text; }
    QPushButton *OKButton() const { return m_ok; }
    QPushButton *CancelButton() const { return m_cancel; }

    // Main.renamefixture_Click: nothing when no fixture is selected.
    void openFixtureRename();
    // The playback window's "Rename Sequence File": originalName below the Sequences folder.
    void openSequenceRename(const QString &originalName);

public slots:
    void OKButton_Click();
    void CancelButton_Click();

private:
    Console &m_console;
    NameEntryActions m_actions;
    QLabel *m_label;
    QLineEdit *m_text;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};
