#pragma once
// The name box of the multi and AutoPilot wizards: the design text is a placeholder that a click or
// a key clears (the text turns black), and Enter saves at once.
#include <QObject>
#include <QString>

class QLineEdit;

class WizardNameBox : public QObject
{
    Q_OBJECT
public:
    WizardNameBox(QLineEdit &box, const QString &placeholder);

signals:
    void enterPressed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void clearPlaceholder();

    QLineEdit &m_box;
    QString m_placeholder;
};
