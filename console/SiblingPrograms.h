#pragma once

#include <QString>

class QWidget;

// Starts one of the programs that ship next to the console, by its absolute path in the
// program folder and without arguments. It runs on its own: closing the console does not
// end it (an editor with unsaved work stays open). False when it could not be started.
bool StartSiblingProgram(const QString& program);

// The warning for a program that could not be started.
void ReportSiblingStartFail(QWidget* window, const QString& program);
