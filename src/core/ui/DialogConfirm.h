#pragma once
// The yes/no window of the destructive commands. Its opener sets the caption and the question and
// shows it without blocking; OK carries out whatever the question stands for (DialogConfirmActions).
#include "core/DialogConfirmActions.h"
#include <QWidget>

class QLabel;
class QPushButton;

class DialogConfirm : public QWidget
{
    Q_OBJECT
public:
    DialogConfirm(Console &console, ShowFileFlows &flows, QWidget *parent = nullptr);

    QLabel *Dialoglabel() const { return m_label; }
    QPushButton *OKButton() const { return m_ok; }
    QPushButton *CancelButton() const { return m_cancel; }

    // Opens the window with a caption and a question, top-most.
    void ask(const QString &caption, const QString &question);
    // Starts a new show; dontAsk as in ShowFileFlows::clearConfig. Closes the window at its end.
    bool clearConfig(bool dontAsk);

public slots:
    void OKButton_Click();
    void CancelButton_Click();

private:
    Console &m_console;
    DialogConfirmActions m_actions;
    ShowFileFlows &m_flows;
    QLabel *m_label;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};
