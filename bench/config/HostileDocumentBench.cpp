// Load of documents shaped to slow an XML parser, each just under the 1 MiB the editor
// accepts: the ones beyond the shape limits are refused, the worst that still fit load.
#include "config_editor/model/XmlFile.h"
#include "config_editor/model/XmlShape.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>

using namespace morvel_gui;

namespace {

constexpr int kSize = 1048576 - 4096;
QTemporaryDir* dir = nullptr;

QByteArray Wrap(const QByteArray& body)
{
    return "<?xml version=\"1.0\"?>\n<system_environment_configuration>\n" + body +
           "</system_environment_configuration>\n";
}

QByteArray Deep()
{
    QByteArray open;
    QByteArray close;
    while (open.size() + close.size() < kSize) {
        open += "<a>";
        close.prepend("</a>");
    }
    return Wrap(open + close);
}

QByteArray ManyAttributes()
{
    QByteArray tag = "<a";
    for (int i = 0; tag.size() < kSize; ++i)
        tag += " n" + QByteArray::number(i) + "=\"1\"";
    return Wrap(tag + "/>\n");
}

QByteArray GiantValue()
{
    return Wrap("<a n=\"" + QByteArray(kSize, 'x') + "\"/>\n");
}

// Every element at the attribute limits, nested as deep as allowed, repeated to the size.
QByteArray WorstThatLoads()
{
    QByteArray element = "<a";
    for (int i = 0; i < MaxXmlAttributes; ++i)
        element += " n" + QByteArray::number(i) + "=\"" + QByteArray(8, 'v') + "\"";
    element += ">";
    QByteArray body;
    while (body.size() < kSize) {
        QByteArray run;
        int depth = 0;
        for (; depth < MaxXmlDepth - 2 && body.size() + run.size() + (depth + 1) * 4 < kSize; ++depth)
            run += element;
        for (int i = 0; i < depth; ++i)
            run += "</a>";
        if (depth == 0)
            break;
        body += run + "\n";
    }
    return Wrap(body);
}

// No attribute at all, just as many empty elements as fit.
QByteArray ManyElements()
{
    QByteArray body;
    while (body.size() < kSize)
        body += "<a/>";
    return Wrap(body + "\n");
}

void Load(benchmark::State& state, QByteArray (*make)(), bool loads)
{
    const QString path = dir->filePath("hostile.xml");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(make()) < 0)
        std::abort();
    file.close();
    for (auto _ : state) {
        const bool loaded = bool(LoadXmlFile(path));
        if (loaded != loads)
            std::abort();
    }
    state.SetBytesProcessed(state.iterations() * file.size());
}

BENCHMARK_CAPTURE(Load, Deep, Deep, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Load, ManyAttributes, ManyAttributes, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Load, GiantValue, GiantValue, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Load, ManyElements, ManyElements, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Load, WorstThatLoads, WorstThatLoads, true)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir folder;
    dir = &folder;
    // The validation log goes to the temporary folder, not next to the program.
    qputenv("NIMBO_APP_DIR", folder.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
