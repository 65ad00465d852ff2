#pragma once
// The "Fixture Properties" tool window: the current fixture's alias, type, number, start channel
// and universe, channel count and a picture of its nine DIP switches. Its labels lead to the
// rename box, the profile editor and the patch window ("Dmx Configuration"); closing it after the
// up-down was used asks whether to give the fixture the new number.
#include "stage/FixtureProperties.h"
#include <QWidget>

class Console;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class frmFixtureProperties : public QWidget
{
    Q_OBJECT
public:
    frmFixtureProperties(Console &console, QWidget *parent = nullptr);

    FixtureProperties &model() { return m_model; }
    // Main.clkeditFixtureproperties_Click for fixture f: fills, shows and showDetails.
    void openFor(int f);
    void showDetails();

    QLabel *lblFixturealias, *lblFixtureName, *lblStartChannel, *lblFixtureNumber, *lblFixtureChannelsUsed;
    QPushButton *cmdStartChannel;
    QLineEdit *txtNewFixtureNumber;
    QToolButton *udUp, *udDown;


    void lblStartChannel_Click();

signals:
    // The three links the install connects: the rename box, the profile editor, the patch window.
    void renameFixture();
    void editFixtureDefinition();
    void openPatchWindow(const FixtureProperties::PatchRange &range);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void build();
    void stepNumber(int step);

    Console &m_console;
    FixtureProperties m_model;
    FixtureProperties::Details m_details;
};
