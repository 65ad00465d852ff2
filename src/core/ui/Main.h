#pragma once
// The main window of the console.
#include <QMainWindow>

class Console;

class Main : public QMainWindow
{
    Q_OBJECT
public:
    explicit Main(Console &console, QWidget *parent = nullptr);

private:
    Console &m_console;
};
