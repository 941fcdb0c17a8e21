#pragma once

#include "NimboReplay.h"
#include "support/ScriptedPrompt.h"
#include "support/TempAppDir.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QByteArray>
#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace replay_test {

struct Geometry
{
    const char* xRes = "1024";
    const char* yRes = "768";
    const char* xElectrodes = "20";
    const char* yElectrodes = "12";
};

// A record file as the console writes it: the state's header with CR CR LF line ends, then
// each line with CR LF.
QByteArray Record(const char* className, const std::vector<std::string>& lines, Geometry g = Geometry());

// The same record with every line end replaced by eol.
QByteArray WithLineEnds(const QByteArray& record, const QByteArray& eol);

// Touch lines of the flag form: one finger moving right along y = 300.
std::vector<std::string> FingerLines(int count);

// The program folder in a temporary folder, scripted prompts, and the viewer built on it.
class ReplayTest : public ::testing::Test
{
protected:
    // Builds the window, with a record file path or none.
    NimboReplay& Start(const QString& path = QString());
    QString Write(const QString& name, const QByteArray& bytes) { return app.write(name, bytes); }
    QAction* Action(const char* name) const;
    // Ticks until the file has ended (Play unchecked) or limit ticks have run.
    int PlayOut(int limit = 100000);
    // No record is open: Play stays on, the timer runs and a tick plays nothing, quietly.
    void ExpectPlayOnWithNothingToPlay();
    // The bytes the line cache holds.
    size_t CachedBytes() const;

    TempAppDir app;
    ScriptedPrompt prompt;
    std::unique_ptr<NimboReplay> window;
};

} // namespace replay_test
