#pragma once
// "Object Deleted Processing": shown while a deleted prop's followers are given their new ids.
#include "visual/VisualiserObjects.h"
#include <QWidget>

class frmObjectDeleteStatus : public QWidget, public VisualiserObjects::DeleteStatus
{
    Q_OBJECT
public:
    explicit frmObjectDeleteStatus(QWidget *visualiser);

    void showStatus() override;
    void hideStatus() override;

private:
    QWidget *m_visualiser;
};
