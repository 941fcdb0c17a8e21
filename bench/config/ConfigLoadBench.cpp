// Load (merge, parse, read into nodes, show) and save of a generated document just under the
// 1 MiB the merge accepts, and Mini-XML's own parse of the same file for comparison.
#include "config_editor/model/ButtonTemplateMerger.h"
#include "images/ConfSettings.h"
#include "config_editor/model/PathRegistry.h"
#include "config_editor/model/TreeNode.h"
#include "config_editor/model/XmlFile.h"
#include "config_editor/support/FormFixture.h"

#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace morvel_gui;

namespace {

// Holds what every benchmark shares, built once by SetUpEnvironment: the temporary folder with the
// tool-chain source, the settings and the generated document, that document's path, and the form
// that the read and save benchmarks fill.
struct Environment
{
    QTemporaryDir dir;
    QString document;
    std::unique_ptr<FormFixture> form;
};

// Set in main before any benchmark runs, and deleted after all of them finish.
Environment* env = nullptr;

// Builds one indented element on its own line; Leaf("  ", "major", "1") gives "
// <major>1</major>\n".
std::string Leaf(const std::string& indent, const std::string& name, const std::string& value)
{
    return indent + "<" + name + ">" + value + "</" + name + ">\n";
}

// A document of the usual shape whose pin blocks and option indexes repeat until it is
// just below the merge's limit; it has no buttons, so the merge inserts the default block.
std::string GenerateDocument()
{
    // Head and tail have fixed sizes, so the room left for the repeated nimbo blocks follows from
    // them.
    std::string head = "<?xml version=\"1.0\"?>\n<system_environment_configuration>\n";
    head += Leaf("  ", "author", "Bench");
    head += "  <revision>\n" + Leaf("    ", "major", "1") + Leaf("    ", "minor", "0") + "    <date>\n" +
            Leaf("      ", "day", "1") + Leaf("      ", "month", "1") + Leaf("      ", "year", "2026") +
            "    </date>\n" + Leaf("    ", "edited_by", "Bench") + "  </revision>\n";
    head += Leaf("  ", "header_file_name", "bench.h");
    head += "  <project>\n    Bench\n    <customer>Bench</customer>\n  </project>\n";

    std::string tail = "  <eprom_param>\n";
    // Forty options named EEP_PARAM_0 to EEP_PARAM_39, the same names SetUpEnvironment defines in
    // the EEPROM source.
    for (int i = 0; i < 40; ++i)
        tail += "    <option>\n" + Leaf("      ", "name", "EEP_PARAM_" + std::to_string(i)) +
                Leaf("      ", "value", std::to_string(i)) + "    </option>\n";
    tail += "  </eprom_param>\n  <setup_command_default>\n";
    for (const char* command : {"m0_x_cmd", "m0_y_cmd", "m1_x_cmd", "m1_y_cmd"}) {
        tail += std::string("    <") + command + ">\n";
        for (const char* field : {"cr", "oeb", "gf", "pl", "cs", "nt", "g"})
            tail += Leaf("      ", field, "1");
        tail += std::string("    </") + command + ">\n";
    }
    tail += "  </setup_command_default>\n";
    std::string options = "  <m0_option>\n    <m0_x_axis>\n";
    // Two hundred index entries under m0_x_axis, each with three free pins, T40 to T42.
    for (int i = 0; i < 200; ++i) {
        options += "      <index>\n" + Leaf("        ", "index_number", std::to_string(i)) +
                   Leaf("        ", "cr", "1") + Leaf("        ", "g", "2");
        for (int k = 0; k < 3; ++k)
            options += "        <free_pin>\n" +
                       Leaf("          ", "nimbo_pin", "T" + std::to_string(40 + k)) +
                       Leaf("          ", "pin_function", "GND") + "        </free_pin>\n";
        options += "      </index>\n";
    }
    options += "    </m0_x_axis>\n  </m0_option>\n";
    tail += options;
    tail += "  <local_pattern>\n    <sense>\n      <method_0>\n" + Leaf("        ", "step", "1") +
            Leaf("        ", "length", "2") + Leaf("        ", "pattern", "RS") +
            "      </method_0>\n    </sense>\n    <lift>\n      <small>\n" + Leaf("        ", "step", "1") +
            Leaf("        ", "length", "3") + Leaf("        ", "pattern", "R") +
            Leaf("        ", "pattern", "S") + Leaf("        ", "pattern", "L") +
            "      </small>\n    </lift>\n    <setup_coefficient_default>\n" +
            Leaf("      ", "m1_lift_coeff_default", "0x10") + Leaf("      ", "m1_sense_coeff_default", "2") +
            "    </setup_coefficient_default>\n  </local_pattern>\n";
    tail += "</system_environment_configuration>\n";

    std::string blocks;
    const size_t room = ButtonTemplateMerger::MaxFileSize - head.size() - tail.size();
    for (int block = 0;; ++block) {
        std::string nimbo = "  <nimbo>\n" + Leaf("    ", "type", "R48") +
                            Leaf("    ", "number_of_electrode", "48") +
                            Leaf("    ", "spi_bus", std::to_string(block % 2));
        // Each block has forty-eight connections, with even pins going to X panel pins and odd
        // pins to Y, so pin 3 gives T3 and Y3; spi_bus alternates 0 and 1 from block to block.
        for (int pin = 0; pin < 48; ++pin) {
            nimbo += "    <connection>\n" + Leaf("      ", "nimbo_pin", "T" + std::to_string(pin)) +
                     Leaf("      ", "panel_pin", (pin % 2 ? "Y" : "X") + std::to_string(pin)) +
                     "      <option>\n" + Leaf("        ", "m0_x_lift", "1") +
                     Leaf("        ", "m0_y_fixed_function", "GND") + "      </option>\n    </connection>\n";
        }
        nimbo += "  </nimbo>\n";
        // A block is added only if it fits whole, so the document never goes past MaxFileSize and
        // falls short of it by less than one block.
        if (blocks.size() + nimbo.size() > room)
            break;
        blocks += nimbo;
    }
    return head + blocks + tail;
}

void SetUpEnvironment()
{
    env = new Environment();
    // Sets NIMBO_APP_DIR to the temporary folder, where the source file and the settings below are
    // written.
    qputenv("NIMBO_APP_DIR", QFile::encodeName(env->dir.path()));
    QFile source(env->dir.filePath("MORVEL_eeprom.c"));
    source.open(QIODevice::WriteOnly);
    for (int i = 0; i < 40; ++i)
        source.write("\t#define EEP_PARAM_" + QByteArray::number(i) + " " + QByteArray::number(i) + "\n");
    // EEP_BUTTON_SCAN comes after the forty parameters; the generated document lists only the
    // forty.
    source.write("\t#define EEP_BUTTON_SCAN 0\n");
    source.close();
    // The settings file names the temporary folder as the environment and NimboC as the solution.
    QSettings conf(env->dir.filePath(conf_keys::kSettingsFile), QSettings::IniFormat);
    conf.setValue(conf_keys::kMorvelEnvironment, env->dir.path());
    conf.setValue(conf_keys::kNimboSolution, "NimboC");
    conf.sync();

    env->document = env->dir.filePath("bench.xml");
    QFile document(env->document);
    document.open(QIODevice::WriteOnly);
    document.write(QByteArray::fromStdString(GenerateDocument()));
    document.close();
    // The form is created only after QApplication exists, as main makes sure, and its type combos
    // are filled once for all benchmarks.
    env->form.reset(new FormFixture());
    FillTypeCombos(env->form->ui());
}

// The editor's merge into the work copy.
void Merge()
{
    // Merges the generated document into the work copy. A failed merge aborts the run, and whether
    // the document had buttons is ignored.
    ButtonTemplateMerger merger;
    bool hasButtons = false;
    if (!merger.MergeButtonTemplate(env->document.toStdString(), &hasButtons))
        std::abort();
}

std::unique_ptr<TreeNode> ReadTree(mxml_node_t* top, Ui::NimboConfigClass* ui)
{
    std::unique_ptr<TreeNode> tree(new TreeNode());
    // ClearRegistries comes before each Read, so every repetition makes the same calls; a failed
    // read aborts the run.
    ClearRegistries();
    if (!tree->Read(top, ui))
        std::abort();
    return tree;
}

void BM_Merge(benchmark::State& state)
{
    for (auto _ : state)
        Merge();
    // Throughput is measured against the size of the input document, which is read after the loop.
    state.SetBytesProcessed(state.iterations() * QFile(env->document).size());
}
BENCHMARK(BM_Merge)->Unit(benchmark::kMillisecond);

void BM_MiniXmlParse(benchmark::State& state)
{
    // One merge before the loop leaves the work copy that every iteration then parses.
    Merge();
    const QByteArray path = QFile::encodeName(ButtonTemplateMerger::WorkCopyPath());
    for (auto _ : state) {
        // The file is opened again in each iteration, so opening is timed too, and the tree lasts
        // only for that iteration.
        FILE* file = std::fopen(path.constData(), "rb");
        XmlTree tree(mxmlLoadFile(nullptr, file, MXML_OPAQUE_CALLBACK));
        std::fclose(file);
        benchmark::DoNotOptimize(tree.get());
    }
}
BENCHMARK(BM_MiniXmlParse)->Unit(benchmark::kMillisecond);

void BM_ParseChecked(benchmark::State& state)
{
    Merge();
    for (auto _ : state) {
        XmlTree tree = LoadXmlFile(ButtonTemplateMerger::WorkCopyPath());
        benchmark::DoNotOptimize(tree.get());
    }
}
BENCHMARK(BM_ParseChecked)->Unit(benchmark::kMillisecond);

// Read, check and file every node, without putting anything on the pages.
void BM_ReadIntoNodes(benchmark::State& state)
{
    Merge();
    // The work copy is parsed once, so only the reading into nodes is timed.
    XmlTree xml = LoadXmlFile(ButtonTemplateMerger::WorkCopyPath());
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadTree(xml.get(), nullptr));
}
BENCHMARK(BM_ReadIntoNodes)->Unit(benchmark::kMillisecond);

void BM_ReadAndShow(benchmark::State& state)
{
    Merge();
    XmlTree xml = LoadXmlFile(ButtonTemplateMerger::WorkCopyPath());
    for (auto _ : state) {
        // Resetting the form and clearing the status text are kept out of the timing, so only the
        // read that fills the pages is measured.
        state.PauseTiming();
        PrepareFormForLoad(env->form->ui());
        env->form->ui()->textEditStatus->clear();
        state.ResumeTiming();
        benchmark::DoNotOptimize(ReadTree(xml.get(), env->form->ui()));
    }
}
BENCHMARK(BM_ReadAndShow)->Unit(benchmark::kMillisecond);

// The editor's whole load: merge, parse the work copy, read into nodes and the pages.
void BM_Load(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        PrepareFormForLoad(env->form->ui());
        env->form->ui()->textEditStatus->clear();
        state.ResumeTiming();
        // Unlike the benchmarks above, the merge and the parse run inside every iteration.
        Merge();
        XmlTree xml = LoadXmlFile(ButtonTemplateMerger::WorkCopyPath());
        benchmark::DoNotOptimize(ReadTree(xml.get(), env->form->ui()));
    }
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

// Collect the pages and write the document.
void BM_Save(benchmark::State& state)
{
    // The form is prepared and the tree read once, outside the timing. Each iteration collects the
    // pages again and writes saved.xml; a failed save aborts the run.
    PrepareFormForLoad(env->form->ui());
    Merge();
    XmlTree xml = LoadXmlFile(ButtonTemplateMerger::WorkCopyPath());
    std::unique_ptr<TreeNode> tree = ReadTree(xml.get(), env->form->ui());
    const QString saved = env->dir.filePath("saved.xml");
    for (auto _ : state) {
        tree->Collect(env->form->ui());
        if (!tree->Save(saved))
            std::abort();
    }
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Runs offscreen by default so the form needs no display; a platform the caller has already
    // set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // QApplication must exist before the form's widgets, so setup runs after it is made and before
    // any benchmark.
    SetUpEnvironment();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The form and the folder are freed before the QApplication is destroyed at return.
    env->form.reset();
    delete env;
    return 0;
}
