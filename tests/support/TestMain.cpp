// Test programs share this main: widgets need a QApplication before any test runs.
#include <QApplication>
#include <gtest/gtest.h>

// Sanitizer settings live in the test programs themselves, so a test run the same way from
// ctest, a debugger or the shell: any report ends the program with a failure.
extern "C" const char* __asan_default_options()
{
    return "halt_on_error=1:detect_leaks=1:exitcode=23";
}

extern "C" const char* __ubsan_default_options()
{
    return "halt_on_error=1:print_stacktrace=1";
}

// Allocations that system libraries keep for the life of the process.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n"
           "leak:libQt6Gui\n"
           "leak:libQt6Core\n"
           "leak:libQt6Widgets\n"
           "leak:libglib\n"
           "leak:libdbus\n";
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
