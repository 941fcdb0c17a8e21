#pragma once

#include <QString>

class QWidget;

// Starts one of the programs that ship next to the console, by its absolute path in the
// program folder and without arguments. It runs on its own: closing the console does not
// end it (an editor with unsaved work stays open). A program that cannot be started is
// reported with a warning; false then.
bool StartSiblingProgram(QWidget* window, const QString& program);
