// Shared main of the benchmarks that draw: scenes need a QApplication (offscreen by default).
// --nimbo_platforms=offscreen,xcb runs the program once per platform and compares them.
#include "PlatformRuns.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstring>

int main(int argc, char** argv)
{
    static const char kPlatforms[] = "--nimbo_platforms=";
    QStringList platforms;
    QStringList passed;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], kPlatforms, sizeof kPlatforms - 1) == 0)
            platforms = QString::fromLocal8Bit(argv[i] + sizeof kPlatforms - 1)
                            .split(QLatin1Char(','), Qt::SkipEmptyParts);
        else
            passed.append(QString::fromLocal8Bit(argv[i]));
    }
    if (!platforms.isEmpty()) {
        QCoreApplication app(argc, argv);
        return RunPerPlatform(QCoreApplication::applicationFilePath(), platforms, passed);
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
