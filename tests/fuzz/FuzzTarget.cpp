/*
 * Supports the fuzz targets with a registry that static Registration objects fill, and a one-time
 * set-up of an offscreen Qt application and a temporary program folder. It also provides a line
 * splitter and a temporary input file for each process; with NIMBO_FUZZ_MAIN it sets the sanitizer
 * defaults as well.
 */
#include "FuzzTarget.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <unistd.h>

#ifdef NIMBO_FUZZ_MAIN
// Allocations that system libraries keep for the life of the process (as in the test main).
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n"
           "leak:libQt6Gui\n"
           "leak:libQt6Core\n"
           "leak:libQt6Widgets\n"
           "leak:libglib\n"
           "leak:libdbus\n";
}

extern "C" const char* __ubsan_default_options()
{
    // Stops at the first undefined-behaviour report and prints its stack, so the input counts as a
    // failure.
    return "halt_on_error=1:print_stacktrace=1";
}
#endif

namespace fuzz {

std::vector<Target>& Targets()
{
    // A function-local static is built on first use, so Registration objects in other files can
    // add to it during static initialisation in any order.
    static std::vector<Target> targets;
    return targets;
}

void Prepare()
{
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    // Set before the application object is made, so Qt picks the offscreen platform and needs no
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "fuzz";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
    // The loaders write work copies and logs into the program folder.
    static QTemporaryDir appDir;
    qputenv("NIMBO_APP_DIR", appDir.path().toLocal8Bit());
}

// For example, a, CR LF, b, LF, LF, c gives a, b, an empty line and c: CR LF counts as one break,
// and a final line without a break is kept.
std::vector<std::string> Lines(const uint8_t* data, size_t size)
{
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < size; ++i) {
        const char c = char(data[i]);
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            if (c == '\r' && i + 1 < size && data[i + 1] == '\n')
                ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

InputFile::InputFile(const uint8_t* data, size_t size, const char* suffix)
    : path_(QDir::tempPath().toStdString() + "/nimbo_fuzz_" + std::to_string(getpid()) + suffix)
{
    // The stream closes when the constructor returns, so the bytes are on disk before a loader
    // opens path().
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

InputFile::~InputFile()
{
    std::remove(path_.c_str());
}

} // namespace fuzz
