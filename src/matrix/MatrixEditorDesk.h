#pragma once
// What the matrix editor asks of the main desk and of the windows around it: the desk's fade time
// set as a hand would set it, its fade-time override box, its clear-all, the sequence properties
// dialog and the matrix addressing window. The editor's install answers it over the main desk's
// windows; tests record the calls.
#include <QString>

class MatrixEditorDesk
{
public:
    virtual ~MatrixEditorDesk() = default;
    // The main desk's fade-time slider moved to value (its override box ticked).
    virtual void setFadeTimeSlider(int value) = 0;
    // The text of the main desk's first fade-time box.
    virtual QString fadeTimeText() const = 0;
    virtual int fadeTimeSliderValue() const = 0;
    virtual void setUseFadetime(bool ticked) = 0;
    // The main desk's "clear all" (its new-sequence button 2).
    virtual void clearAll() = 0;
    // The sequence properties dialog for that playback, on top.
    virtual void showSequenceProperties(int playback) = 0;
    virtual void editMatrix(const QString &matrixName) = 0;
};
