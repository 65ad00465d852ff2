#pragma once
// Why a profile command stopped: the description the operator reads after the command's prefix,
// and the number some messages append.
#include <QString>

struct ProfileFailure
{
    QString description;
    int number = 0;

    static ProfileFailure subscript() { return {QStringLiteral("Subscript out of range"), 9}; }
    static ProfileFailure overflow() { return {QStringLiteral("Overflow"), 6}; }
    static ProfileFailure typeMismatch() { return {QStringLiteral("Type mismatch"), 13}; }
    static ProfileFailure pastEnd() { return {QStringLiteral("Input past end of file"), 62}; }
    static ProfileFailure badRecordNumber() { return {QStringLiteral("Bad record number"), 63}; }
    static ProfileFailure fileNotFound() { return {QStringLiteral("File not found"), 53}; }
};
