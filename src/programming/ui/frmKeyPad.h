#pragma once
// The numeric keypad ("Enter Time"): a small window kept above the others with on-screen digit
// buttons for a time value. Its opener names the target; "Enter" hands the value to it and closes
// the keypad, unless the value is no number (the keypad then stays open with the value as it is).
// The window sees every key first: the numeric keypad's digits and point type, Enter applies,
// Backspace and Delete are "Back" and "Clear"; no other key does anything.
#include "programming/KeyPadTargets.h"
#include <QWidget>
#include <array>

class QLineEdit;
class QPushButton;

class frmKeyPad : public QWidget
{
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("Enter Time");

    explicit frmKeyPad(KeyPadTargets &targets, QWidget *parent = nullptr);

    // Aims the keypad at a target (the opener's textBoxName and theTxtIndex).
    void setTarget(const KeyPadTargets::Target &target) { m_target = target; }
    const KeyPadTargets::Target &target() const { return m_target; }

    QLineEdit *txtValue() const { return m_value; }
    // Positions 0 .. 8 are "1" .. "9", 9 is "0" and 10 is ".".
    QPushButton *cmdButton(int index) const { return m_buttons.at(size_t(index)); }
    QPushButton *cmdBackSpace() const { return m_back; }
    QPushButton *cmdClear() const { return m_clear; }
    QPushButton *cmdEnter() const { return m_enter; }

    void cmdButton_Click(int index);
    void cmdBackSpace_Click();
    void cmdClear_Click();
    void cmdEnter_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void keyDown(const QKeyEvent &key);
    void setValue(const QString &value);

    KeyPadTargets &m_targets;
    KeyPadTargets::Target m_target;
    QLineEdit *m_value;
    std::array<QPushButton *, 11> m_buttons{};
    QPushButton *m_back, *m_clear, *m_enter;
};
