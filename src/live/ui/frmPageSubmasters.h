#pragma once
// The submaster page window ("Group Submaster"): a long, low window that draws the SubmasterPage's
// columns, grand master and blackout with QPainter (the name strips through the caption drawer) and
// turns the pointer into the page's column actions. Twips map to pixels at 15 a pixel; the page's
// height in twips follows the window's.
#include "core/ui/cLogo.h"
#include <QWidget>

class QMenu;
class SubmasterPage;

class frmPageSubmasters : public QWidget
{
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("Group Submaster");

    frmPageSubmasters(SubmasterPage &page, QWidget *parent = nullptr);

    // The place of the first start: left 0, 0.995 of the screen wide and 0.21 high, at its foot.
    void placeOnScreen();
    QMenu &clkMenu() const { return *m_menu; }

    // The tool tip of the control at that point of the page (twips), as the page's control table
    // gives them; empty where there is none (the group faders, the bare page).
    QString toolTipAt(QPointF twips) const;

signals:
    // A release on a name strip: the keypad takes the group's crossfade time.
    void crossFadeTimeRequested(int column);
    // "Assign/Delete Midi Note".
    void assignMidiNoteRequested();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // What a press took hold of, until its release.
    enum class Part { None, Go, Next, Previous, Fader, Name, Sequence, CrossFader, Current, GrandMaster, BlackOut };
    struct Hit {
        Part part = Part::None;
        int column = 0;
    };
    Hit hitAt(QPointF twips) const;
    int levelAt(double yTwips, double top, double height) const;
    void drag(QPointF twips);

    SubmasterPage &m_page;
    cLogo m_groupLogo;
    QMenu *m_menu;
    Hit m_held;
};
