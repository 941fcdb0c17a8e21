#include "config_editor/model/ButtonTemplateMerger.h"

#include "platform/AppDir.h"
#include "platform/UserFile.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>
#include <boost/regex.hpp>

namespace {
const char* const TemplateResource = ":/NimboConfig/Resources/Morvel.bt";

// The first line in which pattern is found; lines.size() when none.
size_t FindLine(const std::vector<std::string>& lines, const boost::regex& pattern)
{
    for (size_t i = 0; i < lines.size(); ++i) {
        if (boost::regex_search(lines[i], pattern))
            return i;
    }
    return lines.size();
}
} // namespace

void InitButtonTemplateResource()
{
    // The model is a static library: its resource is registered explicitly, once.
    static const bool done = [] {
        Q_INIT_RESOURCE(NimboConfigButtons);
        return true;
    }();
    (void)done;
}

QString ButtonTemplateMerger::WorkCopyPath()
{
    return platform::AppFile(QStringLiteral("morvelXml.bt"));
}

std::vector<std::string> ButtonTemplateMerger::ReadTemplateLines(const QString& resourcePath)
{
    InitButtonTemplateResource();
    templateLines_.clear();
    QFile file(resourcePath);
    if (file.exists() && file.open(QIODevice::ReadOnly)) {
        QTextStream stream(&file);
        stream.setEncoding(QStringConverter::Utf8);
        QString line;
        while (stream.readLineInto(&line))
            templateLines_.push_back(line.toUtf8().toStdString());
    }
    return templateLines_;
}

bool ButtonTemplateMerger::MergeButtonTemplate(const std::string& path, bool* hasButtons)
{
    failure_ = NoFailure;
    // A copy left from the last document must never be loaded in place of this one.
    QFile::remove(WorkCopyPath());
    QByteArray bytes;
    const platform::UserFile::Status status =
        platform::ReadUserFile(QFile::decodeName(path.c_str()), MaxFileSize, &bytes);
    if (status != platform::UserFile::Status::Ok) {
        failure_ = status == platform::UserFile::Status::TooLarge ? TooBig : CannotRead;
        return false;
    }

    ReadTemplateLines(QString::fromLatin1(TemplateResource));

    // Lines end at LF, which is not kept; a CR before it stays part of the line.
    const QList<QByteArray> lines = bytes.split('\n');
    const int count = bytes.isEmpty() ? 0 : (bytes.endsWith('\n') ? lines.size() - 1 : lines.size());
    for (int i = 0; i < count; ++i)
        xmlLines_.push_back(lines[i].toStdString());

    const boost::regex eepromEnd("\\s<\\Seprom_param>");
    const boost::regex documentEnd("\\s<\\Ssystem_environment_configuration>");
    const boost::regex buttons("\\s<buttons>.*");

    size_t anchor = FindLine(xmlLines_, eepromEnd);
    if (anchor == xmlLines_.size())
        anchor = FindLine(xmlLines_, documentEnd);

    if (FindLine(xmlLines_, buttons) != xmlLines_.size()) {
        if (hasButtons)
            *hasButtons = true;
    } else if (anchor != xmlLines_.size()) {
        // The block takes the document's line ends, so a CR LF document stays CR LF throughout.
        const std::string& anchorLine = xmlLines_[anchor];
        const bool crlf = !anchorLine.empty() && anchorLine.back() == '\r';
        std::vector<std::string> block = templateLines_;
        if (crlf) {
            for (std::string& line : block)
                line += '\r';
        }
        xmlLines_.insert(xmlLines_.begin() + static_cast<std::ptrdiff_t>(anchor) + 1, block.begin(),
                         block.end());
    }

    QSaveFile copy(WorkCopyPath());
    bool written = copy.open(QIODevice::WriteOnly);
    for (size_t i = 0; written && i < xmlLines_.size(); ++i) {
        const std::string line = xmlLines_[i] + '\n';
        written =
            copy.write(line.data(), static_cast<qint64>(line.size())) == static_cast<qint64>(line.size());
    }
    if (!written || !copy.commit()) {
        copy.cancelWriting();
        failure_ = CannotWrite;
        return false;
    }
    return true;
}
