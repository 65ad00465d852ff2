#pragma once
// The DMX recorder window ("DMX Record"): the channel range and offset to record, and the button that
// switches every interface to DMX input. The settings live in DmxRecorder and outlast the window.
#include <QWidget>

class DmxRecorder;
class Prompter;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class Dmxrecord : public QWidget
{
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("DMX Record");
    static inline const QString ChannelRefused = QStringLiteral("Please Enter a valid Channel Number");

    Dmxrecord(DmxRecorder &recorder, Prompter &prompter, QWidget *parent = nullptr);

    void Form_Load();
    void Command1_MouseDown();
    void Text1_Change(int index);
    void offsetlist_MouseUp();

    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QLineEdit *Text1[2] = {};
    QListWidget *offsetlist = nullptr;
    QLabel *Label1[5] = {};

private:
    void buildControls();
    void paintCommand1();

    DmxRecorder &m_recorder;
    Prompter &m_prompter;
    bool m_red = false;
};
