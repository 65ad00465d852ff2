#pragma once
// The monitor choice: a scaled picture of the desktop with one button per monitor over its place,
// OK and Cancel, and "Playback Fullscreen", which sets the monitors' fullScreen at once. A fresh
// dialog serves each choice (chooseMonitor); it answers MonitorChooser for clsMonitors.
#include <QDialog>
#include <QString>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class clsMonitors;

class frmMonitor : public QDialog
{
    Q_OBJECT
public:
    explicit frmMonitor(clsMonitors &monitors, QWidget *parent = nullptr);

    // The protocol of clsMonitors.ShowMonitorDialog: the chosen monitor (from 1), 0 when cancelled.
    static int chooseMonitor(clsMonitors &monitors, const QString &prompt, const QString &caption, QWidget *owner);

    void setOwner(QWidget *owner) { m_ownerWindow = owner; }
    void setDialogCaption(const QString &caption) { setWindowTitle(caption); }
    void setPrompt(const QString &prompt);
    int DialogResult() const { return m_chosenMonitor; }
    // Draws the desktop; then shows the dialog modally unless `modal` is false (tests click it).
    void ShowDialog(bool modal = true);

    void cmdMonitor_Click(int index);
    void cmdAction_Click(int index);
    void chkFullScreen_Click();

    QLabel *picDesktop() const { return m_picDesktop; }
    const std::vector<QPushButton *> &cmdMonitor() const { return m_cmdMonitor; }
    QPushButton *cmdAction(int index) const { return m_cmdAction[index == 0 ? 0 : 1]; }
    QCheckBox *chkFullScreen() const { return m_chkFullScreen; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void drawVirtualDesktop();
    QSize pictureSize() const;
    QPushButton *monitorButton(int index);

    clsMonitors &m_monitors;
    QWidget *m_ownerWindow = nullptr;
    int m_selectedMonitor = 0;
    int m_chosenMonitor = 0;
    QLabel *m_picDesktop;
    QLabel *m_lblPrompt;
    QCheckBox *m_chkFullScreen;
    QPushButton *m_cmdAction[2];
    std::vector<QPushButton *> m_cmdMonitor;
};
