#pragma once
// The row of attribute wheels at the foot of the palette window, standing on its bottom row: eleven
// wheel boxes (AttributeWheelBox) on a dark background that hides the panel's content scrolled under
// it, and the box a wheel's value is typed into (a double-click on the wheel opens it, Enter commits
// it). The row belongs to the window's frame: it does not scroll with the panel. What each wheel
// serves and what turning it does are the attributes' (PaletteAttributeWheels).
//
// A child of the palette window; its controls are the window's (they stand on its page).
#include <QObject>
#include <QString>
#include <vector>

class Console;
class HookRegistry;
class PaletteWindow;
class QLineEdit;
class QWidget;
class ShowModel;

class PaletteWheelRow : public QObject
{
    Q_OBJECT
public:
    static constexpr int WheelCount = 11;

    // The console is asked only for the playbacks' commands (PlaybackCommands::of).
    PaletteWheelRow(PaletteWindow &window, HookRegistry &hooks, ShowModel &show, const Console &console);

    QWidget *oneWheel(int index) const;
    QWidget *wheelBackground() const { return m_wheelBackground; }
    QLineEdit *txtDirectWheelValue() const { return m_txtDirectWheelValue; }
    void showAttributeWheels(bool show);
    // The caption of an attribute wheel (Tag empty: white, else dark grey), one or two lines.
    void printWrappedCaption(const QString &caption, QWidget *box);
    void oneWheel_DblClick(int index);
    void txtDirectWheelValue_KeyUp(int KeyCode, int Shift);

    // The row stood on the bottom row, whose top is `bottomRowTop` (twips).
    void standOn(double bottomRowTop);
    // The wheels spread across the page from the design left of the first one.
    void layoutAttributeWheels();
    // The wheels brought to the first one's height (the dual view moved it).
    void alignToFirstWheel();
    void raiseRow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitBackground();

    PaletteWindow &m_window;
    HookRegistry &m_hooks;
    ShowModel &m_show;
    const Console &m_console;
    std::vector<QWidget *> m_oneWheel;
    QWidget *m_wheelBackground = nullptr;
    QLineEdit *m_txtDirectWheelValue = nullptr;
};
