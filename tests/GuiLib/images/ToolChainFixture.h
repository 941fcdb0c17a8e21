#pragma once

#include "images/MorvelGenerator.h"
#include "support/Processes.h"
#include "support/TempAppDir.h"

#include <QByteArray>
#include <QObject>
#include <QSignalSpy>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/types.h>

// The bytes of a file; empty when it cannot be read.
QByteArray Read(const QString& path);

// A temporary program folder and a work area for tool-chain runs. HOME points into the work
// area while the fixture lives: the login shell reads the profile files it finds there.
class ToolChainFixture : public ::testing::Test
{
protected:
    ToolChainFixture();
    ~ToolChainFixture() override;

    // A copy of the fake tool-chain folder in the work area, under this name.
    QString MakeToolChain(const QString& name = QStringLiteral("eeprom_make"));
    // These steps (a file of toolchain/steps) become the program's template script.
    void UseSteps(const QString& steps);
    // A configuration XML in the work area: a small document, or `size` bytes of one.
    QString WriteXml(qint64 size = -1, const QString& name = QStringLiteral("config.xml"));
    // The tool-chain shell setting in conf.ini.
    void SetShell(const QString& shell);
    // The image the callers use, mrv_file/eeprom.mrv; set up beforehand as an earlier good one.
    void PlaceLastGoodImage();
    QByteArray CopiedImage() const;

    static const QByteArray LastGoodImage;

    TempAppDir app;
    QTemporaryDir work;

private:
    QByteArray oldHome;
    bool hadHome;
};

// Counts the results of one generator and waits for them.
class RunWatcher : public QObject
{
    Q_OBJECT

public:
    explicit RunWatcher(MorvelGenerator* generator);

    // True once a result has arrived since the last wait; events already queued are handled before it
    // returns, so a second signal would be counted.
    bool WaitForResult(int timeoutMs = 60000);
    int Finishes() const { return static_cast<int>(finish.count()); }
    int Fails() const { return static_cast<int>(fail.count()); }

signals:
    void ended();

private:
    QSignalSpy finish;
    QSignalSpy fail;
    int seen = 0;
};
