#pragma once
// The four fields of a step command: type, parameter 1, parameter 2 and notes, separated by commas.
// There is no quoting: a comma always ends a field, so no field can hold one (the editor refuses
// them). Field n is the text between the (n - 1)-th and the n-th comma; a missing field is empty.
#include <QString>

struct StepCommandFields {
    QString type, parameter1, parameter2, notes;

    // Split with a splitter of its own, so that no other reader's resume position is disturbed.
    static StepCommandFields split(const QString &text);
    // The editor's form: the type with the sign position of a number (" 3", "-1"), then the three
    // texts as they are.
    static QString compose(int type, const QString &parameter1, const QString &parameter2, const QString &notes);
};
