/*
 * Scales pictures to the matrix size and hands them to the editor as frames. frameOf renders one
 * picture into a colour array; the other two functions swap the editor's animations for new ones
 * filled with such frames.
 */
#include "matrix/MatrixLibraryFrames.h"
#include "matrix/MatrixEditor.h"
#include "matrix/Picture.h"
#include <QPainter>

namespace MatrixLibraryFrames
{

ClsMatrix::Frame frameOf(const QImage &picture, int width, int height, int background)
{
    auto frame = std::make_shared<ClsColours>();
    // A side below 1 returns a frame object with no colours set, not a null pointer.
    if (width < 1 || height < 1)
        return frame;
    Picture canvas(QSize(width, height), background);
    {
        // The inner block ends the painter before the pixels are read back below.
        QPainter painter(&canvas.image());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(0, 0, width, height), picture);
    }
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            frame->SetColor(x + y * width, canvas.pixel(x, y));
    return frame;
}

void convertGifFrames(MatrixEditor &editor, const std::vector<QImage> &frames, int background)
{
    const int16_t w = editor.matrixLayout->Width(), h = editor.matrixLayout->Height();
    editor.pictureAnimation = std::make_shared<ClsMatrix>();
    editor.textAnimation = std::make_shared<ClsMatrix>();
    editor.textAnimation->setWidth(w);
    editor.textAnimation->setHeight(h);
    for (const QImage &image : frames) {
        // One shared frame goes into both animations, so changing its colours through one shows in
        // the other as well.
        const ClsMatrix::Frame frame = frameOf(image, w, h, background);
        editor.textAnimation->SetFrame(editor.textAnimation->Count(), frame);
        editor.pictureAnimation->SetFrame(editor.pictureAnimation->Count(), frame);
    }
}

void pictureFrame(MatrixEditor &editor, const ClsMatrix::Frame &frame)
{
    // Unlike convertGifFrames, this leaves textAnimation as it was and sets no width or height.
    editor.pictureAnimation = std::make_shared<ClsMatrix>();
    editor.pictureAnimation->SetFrame(0, frame);
}

} // namespace MatrixLibraryFrames
