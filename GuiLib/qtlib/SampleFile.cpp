#include "qtlib/SampleFile.h"

#include "platform/AppDir.h"
#include "platform/AtomicWrite.h"
#include "platform/UserFile.h"
#include "state/TextHelpers.h"

#include <boost/regex.hpp>

#include <QFile>

#include <cctype>
#include <exception>
#include <string>

namespace morvel_gui_qtlib {

namespace {

// One run of list characters after each letter; the list's own form is checked by hand,
// so the search never backtracks through nested repetitions.
const char kLinePattern[] = "X:([-0-9, ]+)Y:([-0-9, ]+)";
const char kNumberPattern[] = "(-?\\d+)";

// A list as the sample line writes it: numbers, each optionally followed by a comma and then
// optionally by one space ("1,2,", "1, 2", "-3").
bool WellFormedList(const std::string& list)
{
    size_t i = 0;
    while (i < list.size()) {
        if (list[i] == '-')
            ++i;
        const size_t digits = i;
        while (i < list.size() && std::isdigit(static_cast<unsigned char>(list[i])))
            ++i;
        if (i == digits)
            return false;
        if (i < list.size() && list[i] == ',')
            ++i;
        if (i < list.size() && list[i] == ' ')
            ++i;
    }
    return !list.empty();
}

bool ParseList(const std::string& list, std::vector<int>& out)
{
    static const boost::regex number(kNumberPattern);
    out.clear();
    if (!WellFormedList(list) || !ParseIntegers(list, out, number)) {
        out.clear();
        return false;
    }
    return true;
}

bool ParseSampleLine(const std::string& line, StoredSample& sample)
{
    static const boost::regex pattern(kLinePattern);
    boost::smatch found;
    if (!boost::regex_search(line, found, pattern))
        return false;
    return ParseList(found[1].str(), sample.x) && ParseList(found[2].str(), sample.y);
}

std::string WithoutCr(std::string line)
{
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

void AppendList(QByteArray& out, const char* letter, const std::vector<int>& values)
{
    out += letter;
    for (int v : values)
        out += QByteArray::number(v) + ',';
}

} // namespace

namespace sample_file {

QString Path()
{
    return platform::AppFile(QStringLiteral("sample.spl"));
}

StoredSample Read(const QString& path)
{
    StoredSample none;
    QByteArray bytes;
    const platform::UserFile::Status status = platform::ReadUserFile(path, kMaxBytes, &bytes);
    if (status == platform::UserFile::Status::Missing) {
        QFile(path).open(QIODevice::ReadWrite); // leaves an empty file behind
        return none;
    }
    // A FIFO, a device or a folder is no sample, and neither is an oversized file.
    if (status != platform::UserFile::Status::Ok || bytes.isEmpty())
        return none;
    const int end = bytes.indexOf('\n');
    if (end < 0)
        return none; // cut short inside the first line
    StoredSample sample;
    try {
        if (!ParseSampleLine(WithoutCr(bytes.left(end).toStdString()), sample))
            return none;
    } catch (const std::exception&) {
        return none;
    }
    const QByteArray rest = bytes.mid(end + 1);
    if (!rest.isEmpty()) {
        const int next = rest.indexOf('\n');
        const std::string second = WithoutCr((next < 0 ? rest : rest.left(next)).toStdString());
        sample.hasDeviation = true;
        sample.deviation = QString::fromLatin1(second.data(), int(second.size())).toInt(nullptr, 10);
    }
    return sample;
}

bool Write(const QString& path, const std::vector<int>& x, const std::vector<int>& y, int deviation)
{
    QByteArray bytes;
    AppendList(bytes, "X:", x);
    AppendList(bytes, "Y:", y);
    bytes += "\r\n" + QByteArray::number(deviation);
    return platform::WriteFileAtomically(path, bytes);
}

} // namespace sample_file

} // namespace morvel_gui_qtlib
