#pragma once
// "Task": the chooser that starts a new button on the current page. It offers a sequence button, a
// multi button or an AutoPilot button; Start opens the matching wizard and closes the chooser.
#include <QWidget>
#include <array>

class QLabel;
class QRadioButton;
class ButtonPlus;

class frmStartWizard : public QWidget
{
    Q_OBJECT
public:
    enum Choice { SequenceButton = 0, MultiButton = 1, AutoPilotButton = 2 };

    explicit frmStartWizard(QWidget *parent = nullptr);

    // The selected option, -1 when none is.
    int choice() const;
    void choose(int option);
    void cmdStart_Click();

    std::array<QRadioButton *, 3> optWizardType{};
    std::array<QLabel *, 3> lblExplain{};
    ButtonPlus *cmdStart = nullptr;

signals:
    void startChosen(int option);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
