#pragma once
// The numeric keypad of the playback programming, aimed at a text box of the main window. Answered
// by the step-editing windows; the default has no keypad.
#include <QString>
#include <string_view>

class QWidget;

class KeyPadOpener
{
public:
    static constexpr std::string_view answeredBy = "programming";
    virtual ~KeyPadOpener() = default;
    // Loads and shows the keypad aimed at box `index` of the named box array; returns it so the
    // main window can place it (nullptr: no keypad).
    virtual QWidget *showKeyPad(const QString & /*textBoxName*/, int /*index*/) { return nullptr; }
};
