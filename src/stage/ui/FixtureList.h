#pragma once
// The fixture list window "Fixture List": a borderless window under the layout window with one row
// per patched fixture (FixtureListModel) and the locate button. A mouse selection in the list
// selects those fixtures everywhere; keyboard moves change the rows only. Keys go to the main
// window's key router; Delete then starts the removal of the selected fixtures.
#include <QWidget>

class Console;
class FixtureListModel;
class QListWidget;
class QMenu;
class QPushButton;

class FixtureList : public QWidget
{
    Q_OBJECT
public:
    FixtureList(Console &console, FixtureListModel &model, QWidget *layoutWindow, QWidget *parent = nullptr);

    FixtureListModel &model() const { return m_model; }
    QListWidget *List1;
    QPushButton *cmdLocateFixture;
    QMenu *GroupsinFixture; // kept hidden: the layout window's group commands, reached from here too

    // Loads the rows and places the window under the layout window; then shows it.
    void loadAndShow();
    // Keeps the place and empties the rows.
    void unloadList();
    // Form_Resize on the current size.
    void layoutControls();

signals:
    // Delete in the list: the removal of the selected fixtures.
    void removeFixturesRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void build();
    void connectModel();
    void fillRows();
    void takeRowsFromList();
    void showLocateLook();
    void Form_Load();

    Console &m_console;
    FixtureListModel &m_model;
    QWidget *m_layoutWindow;
    bool m_syncing = false;
};
