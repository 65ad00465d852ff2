#pragma once
// The texts a playback shows of its step on the main desk (the step label, the five time boxes and the
// next step, the step command's name, the scene, the tempo caption), each built again only when what
// it is made of changed. A running chase reaches a step several times a second: the desk is then
// handed the same shared text as before, which it compares with what it shows (no text is built and
// nothing is repainted for a step that shows the same), and a changed one is built once.
#include <QString>
#include <array>
#include <cstdint>
#include <utility>

class DeskStepTexts
{
public:
    static constexpr int TimeBoxes = 5;

    // "3:12", "0" without a step.
    const QString &stepLabel(int step, int steps);
    // A time in seconds, the shortest text that reads back as the same number (2.5, 0.33, 0).
    const QString &time(int box, float seconds);
    const QString &nextStep(int step);
    // The step command's name as describe gives it ("Command" for none).
    const QString &command(const QString &stored, QString (*describe)(const QString &));
    // The step's scene name, trimmed ("Scene 3" for none).
    const QString &scene(const QString &stored, int step);
    // The tempo caption: the tempo label and " BPM".
    const QString &tempo(const QString &bpmLabel);

private:
    template <class Key> struct Kept {
        Key key{};
        QString text;
        bool valid = false;
        // Whether the key is new (then kept, and the caller builds the text).
        bool changed(const Key &now)
        {
            if (valid && key == now)
                return false;
            key = now;
            valid = true;
            return true;
        }
    };

    Kept<std::array<int, 2>> m_label;
    std::array<Kept<uint32_t>, TimeBoxes> m_times;
    Kept<int> m_next;
    Kept<QString> m_command;
    Kept<std::pair<QString, int>> m_scene;
    Kept<QString> m_tempo;
};
