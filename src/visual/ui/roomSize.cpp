/*
 * Lets the user set the room's three measures and choose a picture for each surface. Form_Load
 * fills the boxes from the running view and has to be called before the dialog is shown. Pictures
 * are handed to m_room as soon as they are chosen, so Cancel does not take them back; the measures
 * wait for OK, which stores them in the show, emits roomSizeChosen and then calls the visualiser's
 * hook.
 */
#include "visual/ui/roomSize.h"
#include "core/ui/ButtonRow.h"
#include "core/Console.h"
#include "core/HookRegistry.h"
#include "core/ShowHooks.h"
#include "core/ShowModel.h"
#include "visual/IVisualizerControl.h"
#include "visual/VisualiserScene.h"
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

roomSize::roomSize(Console &console, QWidget *parent)
    : QDialog(parent), m_console(console),
      m_room(console.showModel(), console.mainState(), console.prompter(), console.dataRoot().path())
{
    setObjectName(QStringLiteral("roomSize"));
    setWindowTitle(QStringLiteral("Room Size"));
    // Closing deletes the dialog, so it has to be made with new, and a pointer to it must not be
    // used after close.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *sizes = new QFormLayout;
    // Takes the member pointer by reference, so one call both makes the box and sets the member.
    // The "20" stands only until Form_Load.
    auto box = [&](QLineEdit *&edit, const char *name, const char *label) {
        edit = new QLineEdit(QStringLiteral("20"), this);
        edit->setObjectName(QString::fromLatin1(name));
        sizes->addRow(QString::fromLatin1(label), edit);
    };
    box(txtRoomHeigth, "txtRoomHeigth", "Room Heigth");
    box(txtroomWidth, "txtroomWidth", "Room Width");
    box(txtRoomDepth, "txtRoomDepth", "Room Depth");
    lstWalls = new QListWidget(this);
    lstWalls->setObjectName(QStringLiteral("lstWalls"));
    cmdSelectTexture = new QPushButton(QStringLiteral("Select Wall Texture for Selected Wall"), this);
    imgWallTexturePreview = new QLabel(this);
    imgWallTexturePreview->setFixedSize(128, 128);
    imgWallTexturePreview->setScaledContents(true);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    auto *walls = new QHBoxLayout;
    walls->addWidget(lstWalls);
    walls->addWidget(imgWallTexturePreview);
    QHBoxLayout *buttons = buttonRowAtRight({OKButton, CancelButton});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(sizes);
    layout->addLayout(walls);
    layout->addWidget(cmdSelectTexture);
    layout->addLayout(buttons);
    connect(lstWalls, &QListWidget::itemClicked, this, &roomSize::lstWalls_MouseUp);
    connect(cmdSelectTexture, &QPushButton::clicked, this, &roomSize::cmdSelectTexture_Click);
    connect(OKButton, &QPushButton::clicked, this, &roomSize::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &roomSize::CancelButton_Click);
}

void roomSize::Form_Load(const IVisualizerControl &control)
{
    txtRoomHeigth->setText(QString::number(double(control.roomHeight())));
    txtroomWidth->setText(QString::number(double(control.roomWidth())));
    txtRoomDepth->setText(QString::number(double(control.roomDepth())));
    lstWalls->clear();
    lstWalls->addItems(VisualiserRoom::surfaceNames());
    // No wall is current at first, so a texture click before a choice passes -1.
    lstWalls->setCurrentRow(-1);
    imgWallTexturePreview->clear();
}

void roomSize::lstWalls_MouseUp()
{
    showWallTexturePreview(lstWalls->currentRow());
}

// A picture that cannot be read leaves the preview as it was.
void roomSize::showWallTexturePreview(int index)
{
    const QString path = m_room.previewPicture(index);
    if (path.isEmpty())
        return;
    if (const QImage picture(path); !picture.isNull())
        imgWallTexturePreview->setPixmap(QPixmap::fromImage(picture));
}

void roomSize::cmdSelectTexture_Click()
{
    // A list can have a current row with nothing selected, so the selection is asked first and -1
    // stands for none.
    const int index = lstWalls->selectedItems().isEmpty() ? -1 : lstWalls->currentRow();
    if (m_room.cmdSelectTexture_Click(index))
        showWallTexturePreview(index);
}

void roomSize::OKButton_Click()
{
    float height = VisualiserRoom::sizeFromText(txtRoomHeigth->text());
    float width = VisualiserRoom::sizeFromText(txtroomWidth->text());
    float depth = VisualiserRoom::sizeFromText(txtRoomDepth->text());
    // The show keeps the size even when the visualiser window went meanwhile.
    for (float *value : {&height, &width, &depth})
        if (!(*value > 0.0f && *value < 1000.0f))
            *value = VisualiserScene::RoomSizeFallback;
    // The order here is width, height, depth, but the signal carries height, width, depth;
    // swapping them would compile without a word.
    m_console.showModel().roomDimensions = {width, height, depth};
    emit roomSizeChosen(height, width, depth);
    // Called after the size is stored, so that a window built anew from the show finds the new
    // measures.
    m_console.hooks().get<ShowVisualiserHooks>().quillonVisualizer_Click();
    m_console.showModel().setShowChanged(true);
    close();
}

void roomSize::CancelButton_Click()
{
    close();
}
