/*
 * Runs the given benchmark program once per Qt platform as a child process that writes Google
 * Benchmark JSON into a temporary directory, then reads each file back and keeps one row per
 * benchmark. Before parsing, each file's non-finite numbers are replaced. Rows picks the row for
 * each name and records the order names were first seen, which RunPerPlatform merges across
 * platforms, and Cell formats one row. The table of benchmarks by platform is printed only after
 * every run succeeded, since any failing step returns a nonzero code first.
 */
#include "PlatformRuns.h"

#include "XvfbServer.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <memory>

namespace {

// The counters shown next to the CPU time when a benchmark reports them.
const char* const kCounters[] = {"cpu_us_per_line",      "core_percent", "lost_lines",
                                 "rss_growth_kb",        "lines_per_s",  "view_paints_per_s",
                                 "painted_kpx_per_paint"};

// Per benchmark name, its median row, or its only row without repetitions.
std::map<QString, QJsonObject> Rows(const QJsonArray& benchmarks, QStringList& order)
{
    std::map<QString, QJsonObject> rows;
    for (const QJsonValue& value : benchmarks) {
        const QJsonObject row = value.toObject();
        const QString name = row.value(QStringLiteral("run_name")).toString();
        const QString aggregate = row.value(QStringLiteral("aggregate_name")).toString();
        // Mean, stddev and the other aggregates are dropped; rows with no aggregate name are
        // single runs or individual repetitions.
        if (!aggregate.isEmpty() && aggregate != QStringLiteral("median"))
            continue;
        // The map sorts by name, so this list keeps the sequence in which the program reported
        // them.
        if (!rows.count(name))
            order.append(name);
        // The first plain row holds the place until a median arrives: for repetitions r1, r2,
        // mean, median the entry becomes r1, then median.
        if (!rows.count(name) || aggregate == QStringLiteral("median"))
            rows[name] = row;
    }
    return rows;
}

QString Cell(const QJsonObject& row)
{
    // An empty row marks a benchmark that this platform did not report.
    if (row.isEmpty())
        return QStringLiteral("-");
    // A benchmark that counts its own CPU per line shows that instead of its time per iteration.
    QString cell;
    // For cpu_time 12.345 with unit "us" the cell starts "12.3us"; when cpu_us_per_line is present
    // the cell holds only counters and starts with a space.
    if (!row.value(QStringLiteral("cpu_us_per_line")).isDouble())
        cell = QString::number(row.value(QStringLiteral("cpu_time")).toDouble(), 'f', 1) +
               row.value(QStringLiteral("time_unit")).toString();
    for (const char* counter : kCounters) {
        const QJsonValue value = row.value(QLatin1String(counter));
        if (value.isDouble())
            cell += QStringLiteral(" %1=%2").arg(QLatin1String(counter)).arg(value.toDouble(), 0, 'f', 1);
    }
    return cell;
}

} // namespace

int RunPerPlatform(const QString& program, const QStringList& platforms, const QStringList& args)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    std::map<QString, std::map<QString, QJsonObject>> results;
    QStringList order;
    for (const QString& platform : platforms) {
        // Declared inside the loop, so the server object lives only for this platform's run.
        std::unique_ptr<XvfbServer> display;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        if (platform == QStringLiteral("xcb")) {
            display = std::make_unique<XvfbServer>();
            QString error;
            if (!display->Start(error)) {
                std::fprintf(stderr, "%s\n", qPrintable(error));
                return 1;
            }
            env.insert(QStringLiteral("DISPLAY"), display->Display());
        }
        const QString out = dir.filePath(platform + QStringLiteral(".json"));
        QProcess run;
        run.setProcessEnvironment(env);
        run.setProcessChannelMode(QProcess::ForwardedChannels);
        std::printf("== %s\n", qPrintable(platform));
        // Flushed so the header comes before the child's output, which is forwarded to the same
        // stdout.
        std::fflush(stdout);
        run.start(program, args + QStringList{QStringLiteral("--benchmark_out=") + out,
                                              QStringLiteral("--benchmark_out_format=json")});
        // There is no timeout. A crash can leave exit code 0, so that case returns 1 instead.
        if (!run.waitForFinished(-1) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0)
            return run.exitCode() != 0 ? run.exitCode() : 1;
        QFile file(out);
        if (!file.open(QIODevice::ReadOnly))
            return 1;
        // A spread of counters that never vary comes out as NaN, which JSON has no word for.
        const QString text = QString::fromUtf8(file.readAll())
                                 .replace(QRegularExpression(QStringLiteral(":\\s*-?(nan|inf)\\b"),
                                                             QRegularExpression::CaseInsensitiveOption),
                                          QStringLiteral(": null"));
        // Text that is still not valid JSON gives a null document, hence an empty array and no
        // rows for this platform.
        const QJsonArray benchmarks =
            QJsonDocument::fromJson(text.toUtf8()).object().value(QStringLiteral("benchmarks")).toArray();
        QStringList names;
        results[platform] = Rows(benchmarks, names);
        // Benchmarks first seen on a later platform go to the end of the shared order.
        for (const QString& name : names)
            if (!order.contains(name))
                order.append(name);
    }
    std::printf("\nCPU time per iteration by platform (medians where repeated):\n");
    for (const QString& name : order) {
        std::printf("%s\n", qPrintable(name));
        for (const QString& platform : platforms) {
            const auto& rows = results[platform];
            const auto found = rows.find(name);
            // %-10s pads the platform name to ten columns so the cells line up.
            std::printf("  %-10s %s\n", qPrintable(platform),
                        qPrintable(Cell(found == rows.end() ? QJsonObject() : found->second)));
        }
    }
    return 0;
}
