#pragma once
// The matrix editor's requests answered by the main desk (its fade time, override box and
// clear-all), the sequence commands (the properties dialog) and the addressing window.
#include "matrix/MatrixEditorDesk.h"

class Console;
class Main;

class MatrixEditorMainDesk : public MatrixEditorDesk
{
public:
    MatrixEditorMainDesk(Console &console, Main &main) : m_console(console), m_main(main) {}
    void setFadeTimeSlider(int value) override;
    QString fadeTimeText() const override;
    int fadeTimeSliderValue() const override;
    void setUseFadetime(bool ticked) override;
    void clearAll() override;
    void showSequenceProperties(int playback) override;
    void editMatrix(const QString &matrixName) override;

private:
    Console &m_console;
    Main &m_main;
};
