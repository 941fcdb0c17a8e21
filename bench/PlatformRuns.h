#pragma once

#include <QStringList>

// Runs this benchmark program once per Qt platform, each in a child process of its own (a Qt
// program picks its platform once), "xcb" on an Xvfb started for it; then prints the figures
// of every benchmark side by side, the medians where repetitions made them. args are passed
// on to each run. Returns the first failing run's exit code, or 0.
int RunPerPlatform(const QString& program, const QStringList& platforms, const QStringList& args);
