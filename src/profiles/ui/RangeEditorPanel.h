#pragma once
// The row of controls the profile editor lays beside the selected channel: start TO end = name,
// the kind list, previous / next, the range number, delete / insert and the picture of a picture
// range. It shows RangeEditorModel and hands every click and key to it.
#include <QString>
#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class PicturesBeside;
class ProfileEditorModel;
class RangeEditorModel;

class RangeEditorPanel : public QWidget
{
    Q_OBJECT
public:
    RangeEditorPanel(ProfileEditorModel &editor, QWidget *parent = nullptr);

    void refresh();

    QLineEdit *from = nullptr;
    QLineEdit *too = nullptr;
    QLineEdit *values = nullptr;
    QListWidget *List1 = nullptr;
    QLineEdit *Propindextext = nullptr;
    QPushButton *Prevprop = nullptr;
    QPushButton *Nextprop = nullptr;
    QPushButton *delButton = nullptr;
    QPushButton *insertButton = nullptr;
    QLabel *Image2 = nullptr;
    QFrame *Shape2 = nullptr;

signals:
    // A handler changed the editor's state: the window shows it again.
    void edited();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void connectControls();
    void run(void (RangeEditorModel::*handler)());

    ProfileEditorModel &m_editor;
    RangeEditorModel &m_model;
    // The range's picture, read beside: the one before stays meanwhile.
    PicturesBeside *m_image2Reading;
    QString m_shownImage2;
};
