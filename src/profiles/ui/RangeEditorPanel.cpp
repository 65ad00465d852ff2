/*
 * Lays out the range controls at fixed positions and keeps them in step with RangeEditorModel.
 * Input goes one way: a click, keystroke or focus event calls the model's handler, and where the
 * handler may change what is shown, edited() is emitted. Output goes the other way through
 * refresh(), which copies the model's values into the controls and which the handlers here leave
 * to the receiver of edited(). The picture is read separately and reaches its label when the
 * reading arrives.
 */
#include "profiles/ui/RangeEditorPanel.h"
#include "core/PicturesBeside.h"
#include "profiles/ProfileEditorModel.h"
#include "profiles/ProfileVocabulary.h"
#include "profiles/RangeEditorModel.h"
#include "profiles/ui/EditorKeyCodes.h"
#include "platform/BgrColour.h"
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>

namespace {

// Only the low 24 bits are colour: 0x800000FF is cut to 0x0000FF, which also keeps the conversion
// to int from going negative.
QColor colourOf(uint32_t number)
{
    return BgrColour::toColor(int(number & 0xFFFFFF));
}

// setText moves the cursor to the end and drops the selection, so a refresh after each keystroke
// must leave a box alone when its text already agrees.
void setTextIfChanged(QLineEdit *edit, const QString &text)
{
    if (edit->text() != text)
        edit->setText(text);
}

} // namespace

RangeEditorPanel::RangeEditorPanel(ProfileEditorModel &editor, QWidget *parent)
    : QWidget(parent), m_editor(editor), m_model(editor.range()),
      m_image2Reading(new PicturesBeside(QSize(256, 256), this))
{
    setObjectName(QStringLiteral("rangeEditor"));
    m_image2Reading->setObjectName(QStringLiteral("rangePicture"));
    // The controls must exist before connectControls() and refresh(), since both use their
    // pointers. The editor is held by reference and has to outlive the panel.
    buildControls();
    connect(m_image2Reading, &PicturesBeside::arrived, this,
            [this](const QString &, const QImage &picture) { Image2->setPixmap(QPixmap::fromImage(picture)); });
    connectControls();
    refresh();
}

void RangeEditorPanel::buildControls()
{
    auto place = [this](QWidget *w, const char *name, int x, int y, int width, int height) {
        w->setObjectName(QLatin1String(name));
        w->setGeometry(x, y, width, height);
    };
    from = new QLineEdit(this);
    place(from, "from", 0, 0, 40, 22);
    auto *toLabel = new QLabel(QStringLiteral("TO"), this);
    place(toLabel, "tolabel1", 44, 0, 22, 22);
    too = new QLineEdit(this);
    place(too, "too", 68, 0, 40, 22);
    auto *isLabel = new QLabel(QStringLiteral("="), this);
    place(isLabel, "tolabel0", 112, 0, 12, 22);
    values = new QLineEdit(this);
    place(values, "values", 126, 0, 150, 22);
    List1 = new QListWidget(this);
    List1->addItems(ProfileVocabulary::rangeKinds());
    place(List1, "List1", 280, 0, 56, 60);
    Prevprop = new QPushButton(QStringLiteral("Previous Atrribute"), this);
    place(Prevprop, "Prevprop", 0, 27, 120, 24);
    Propindextext = new QLineEdit(this);
    Propindextext->setReadOnly(true);
    place(Propindextext, "Propindextext", 124, 27, 30, 24);
    Nextprop = new QPushButton(QStringLiteral("Next Atrribute"), this);
    place(Nextprop, "Nextprop", 158, 27, 118, 24);
    delButton = new QPushButton(QStringLiteral("Delete"), this);
    place(delButton, "delButton", 0, 56, 80, 24);
    insertButton = new QPushButton(QStringLiteral("Insert"), this);
    place(insertButton, "insertButton", 84, 56, 80, 24);
    // Sizes follow 15 twips to the pixel: 645 / 15 = 43 for the frame and 570 / 15 = 38 for the
    // picture. The picture is created after the frame, so it lies on top of it, 2 pixels in from
    // its corner.
    Shape2 = new QFrame(this);
    Shape2->setFrameShape(QFrame::Box);
    place(Shape2, "Shape2", 172, 56, 43, 43); // 645 twips
    Image2 = new QLabel(this);
    Image2->setScaledContents(true);
    place(Image2, "Image2", 174, 58, 38, 38); // 570 twips
    // Narrow enough to sit beside the grid in a window of 9,975 twips.
    resize(336, 100);
    for (QLineEdit *box : {from, too, values})
        box->installEventFilter(this);
}

// Common path of the four buttons: the model acts first, then edited() is emitted, so whoever
// refreshes sees the finished state.
void RangeEditorPanel::run(void (RangeEditorModel::*handler)())
{
    (m_model.*handler)();
    emit edited();
}

void RangeEditorPanel::connectControls()
{
    connect(Nextprop, &QPushButton::clicked, this, [this] { run(&RangeEditorModel::Nextprop_Click); });
    connect(Prevprop, &QPushButton::clicked, this, [this] { run(&RangeEditorModel::Prevprop_Click); });
    connect(insertButton, &QPushButton::clicked, this, [this] { run(&RangeEditorModel::insertButton_Click); });
    connect(delButton, &QPushButton::clicked, this, [this] { run(&RangeEditorModel::delButton_Click); });
    // textEdited fires for the operator's typing only. With textChanged, the setText calls in
    // refresh() would come back here as if they were input.
    connect(from, &QLineEdit::textEdited, this, [this](const QString &t) {
        m_model.from_Change(t);
        emit edited();
    });
    connect(too, &QLineEdit::textEdited, this, [this](const QString &t) {
        m_model.too_Change(t);
        emit edited();
    });
    connect(values, &QLineEdit::textEdited, this, [this](const QString &t) {
        m_model.values_Change(t);
        emit edited();
    });
    // itemClicked also fires for the row that is already current, so the same kind can be chosen
    // twice in a row.
    connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        m_model.List1_Click(item->text());
        emit edited();
    });
}

bool RangeEditorPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Queued, so that the selection is made after the box has finished with the current event; a
    // mouse press that brought the focus would otherwise place the cursor and undo it.
    if (event->type() == QEvent::FocusIn) {
        // A box that receives the focus selects its whole text.
        if (auto *edit = qobject_cast<QLineEdit *>(watched))
            QMetaObject::invokeMethod(edit, &QLineEdit::selectAll, Qt::QueuedConnection);
    } else if (watched == too && event->type() == QEvent::KeyRelease) {
        m_model.too_KeyUp();
    } else if (watched == values && event->type() == QEvent::MouseButtonPress) {
        // The model gets the press and the click together, in this order, when the button goes
        // down. The event is not consumed, so the box still places its cursor.
        m_model.values_MouseDown();
        m_model.values_Click();
        emit edited();
    } else if (watched == values && event->type() == QEvent::KeyPress &&
               editorKeyCode(static_cast<QKeyEvent *>(event)) == ProfileEditorModel::KeyTab) {
        // Tab in the last box leads back to the first one. Returning true consumes the key,
        // otherwise Qt would move the focus on to the next control as well.
        m_model.values_KeyDown(ProfileEditorModel::KeyTab);
        from->setFocus();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void RangeEditorPanel::refresh()
{
    setTextIfChanged(from, m_model.from);
    setTextIfChanged(too, m_model.too);
    setTextIfChanged(values, m_model.values);
    setTextIfChanged(Propindextext, m_model.Propindextext);
    values->setReadOnly(m_model.valuesLocked);
    QPalette palette = values->palette();
    palette.setColor(QPalette::Text, colourOf(m_model.valuesForeColor));
    palette.setColor(QPalette::Base, colourOf(m_model.valuesBackColor));
    values->setPalette(palette);
    List1->setVisible(m_model.List1Visible);
    Image2->setVisible(m_model.Image2Visible);
    Shape2->setVisible(m_model.Shape2Visible);
    Shape2->setStyleSheet(m_model.Shape2White ? QStringLiteral("background: white") : QString());
    // The file name is remembered when the reading starts, so further refreshes with the same file
    // do not read it again. While the picture is hidden the name is kept, and showing the same
    // file later reuses the pixmap.
    if (m_model.Image2Visible && !m_model.Image2File.isEmpty() && m_model.Image2File != m_shownImage2) {
        m_shownImage2 = m_model.Image2File;
        m_image2Reading->pick(m_shownImage2);
    }
    // The focus wish is carried out once and then cleared, or each refresh would pull the cursor
    // back to this box. While the panel is hidden the wish stays pending for a later refresh.
    if (m_model.focus == RangeEditorModel::Focus::From && isVisible()) {
        from->setFocus();
        m_model.focus = RangeEditorModel::Focus::None;
    }
}
