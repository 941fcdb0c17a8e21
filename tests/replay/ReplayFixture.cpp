/*
 * Builds record files and drives the replay window for the replay tests. Record writes a settings
 * header through record_header::Build, with the geometry as four parameters, and then appends the
 * report lines. Start creates and shows the window on a path. PlayOut and
 * ExpectPlayOnWithNothingToPlay call Replay directly instead of waiting for the timer.
 */
#include "ReplayFixture.h"

#include "state/RecordHeader.h"
#include "state/Settings.h"

#include <QTimer>

namespace replay_test {

QByteArray Record(const char* className, const std::vector<std::string>& lines, Geometry g)
{
    Settings settings;
    settings.InsertOrReplace(ConfigParameter("x_res", g.xRes));
    settings.InsertOrReplace(ConfigParameter("y_res", g.yRes));
    settings.InsertOrReplace(ConfigParameter("x_electrodes", g.xElectrodes));
    settings.InsertOrReplace(ConfigParameter("y_electrodes", g.yElectrodes));
    // Each LF that Build produced gets a CR before it, the same line end the report lines below
    // get.
    QByteArray bytes =
        QByteArray::fromStdString(record_header::Build(className, settings)).replace("\n", "\r\n");
    for (const std::string& line : lines)
        bytes += QByteArray::fromStdString(line) + "\r\n";
    return bytes;
}

QByteArray WithLineEnds(const QByteArray& record, const QByteArray& eol)
{
    QByteArray out = record;
    // Carriage returns are stripped first, so CR LF and CR CR LF both collapse to LF before eol is
    // put in.
    out.replace("\r", "");
    return out.replace("\n", eol);
}

std::vector<std::string> FingerLines(int count)
{
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i)
        lines.push_back("( 1,0," + std::to_string(100 + 20 * i) + ",300,0,0,0,0,0,0,0,0,0,0,0,0,0,0,F00");
    return lines;
}

NimboReplay& ReplayTest::Start(const QString& path)
{
    // Resetting destroys any earlier window before the new one opens its path.
    window.reset(new NimboReplay(path));
    window->resize(800, 600);
    window->show();
    return *window;
}

QAction* ReplayTest::Action(const char* name) const
{
    return window->findChild<QAction*>(QString::fromLatin1(name));
}

void ReplayTest::ExpectPlayOnWithNothingToPlay()
{
    const qint64 position = window->Position();
    EXPECT_TRUE(Action("action_Play")->isChecked());
    EXPECT_TRUE(window->ReplayTimer()->isActive());
    window->Replay();
    EXPECT_EQ(window->Position(), position);
    EXPECT_EQ(window->windowTitle(), "NimboReplay");
    EXPECT_TRUE(prompt.Messages().isEmpty());
}

int ReplayTest::PlayOut(int limit)
{
    int ticks = 0;
    // Stops when a tick unchecks Play, which happens on the tick after the last line, so the count
    // is one more than the lines played. limit bounds a record that never ends.
    while (Action("action_Play")->isChecked() && ticks < limit) {
        window->Replay();
        ++ticks;
    }
    return ticks;
}

size_t ReplayTest::CachedBytes() const
{
    size_t bytes = 0;
    for (const std::string& line : window->LineCache())
        bytes += line.size();
    return bytes;
}

} // namespace replay_test
