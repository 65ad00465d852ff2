#pragma once
// The channel properties window: a small modeless window for one absolute channel (its caption is
// the channel number). Every edit is written at once through ChannelProperties; coming to the front
// shows the channel's current values again.
#include "patch/ChannelProperties.h"
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class HookRegistry;
class ShowModel;
class WindowPositionStore;

class PROPTYPE : public QWidget
{
    Q_OBJECT
public:
    PROPTYPE(ShowModel &show, HookRegistry &hooks, std::function<int()> largestStepCount,
             WindowPositionStore *positions, QWidget *parent = nullptr);

    ChannelProperties &model() { return m_model; }
    // Loads the window for the channel and shows it.
    void showFor(int channel);
    void updatePropWindow(int index);

    QCheckBox *fade, *INVALL, *sync, *autoBox, *chkIsFadeOutChannel;
    QComboBox *synccombo;
    QLineEdit *Text5, *Text6, *Text7, *apsteptext;
    QListWidget *syncList;
    QPushButton *cmdClose;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void build();
    void connectHandlers();

    ChannelProperties m_model;
    WindowPositionStore *m_positions;
};
