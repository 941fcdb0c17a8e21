#include "Dialog/RecordView.h"

#include "Dialog/RecordFiles.h"
#include "platform/UserFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextCursor>

#include <log4cplus/logger.h>
#include <log4cplus/loggingmacros.h>

namespace {
log4cplus::Logger Log()
{
    return log4cplus::Logger::getInstance(LOG4CPLUS_TEXT("RecordView"));
}

constexpr qint64 kMaxShownSize = 1048576;
constexpr char kEscape = 27;

// A line as shown: ESC bytes removed, each remaining byte one character.
QByteArray WithoutEscapes(QByteArray line)
{
    line.replace(kEscape, QByteArray());
    return line;
}

QString WithoutLineEnd(const QByteArray& line)
{
    int end = line.size();
    while (end > 0 && (line[end - 1] == '\n' || line[end - 1] == '\r'))
        --end;
    return QString::fromLatin1(line.constData(), end);
}

// Adds the text as a new paragraph, as plain text: record lines are never markup.
void AppendParagraph(QTextBrowser* view, const QString& text, bool first)
{
    QTextCursor cursor(view->document());
    cursor.movePosition(QTextCursor::End);
    if (!first)
        cursor.insertBlock();
    cursor.insertText(text);
}
} // namespace

RecordView::RecordView(QWidget* parent) : QDialog(parent)
{
    ui.setupUi(this);
    connect(ui.listWidget, &QListWidget::currentRowChanged, this, &RecordView::DisplayFiles);
    connect(ui.pushButton, &QPushButton::clicked, this, &RecordView::RenovateList);
    FillList();
}

void RecordView::FillList()
{
    const QStringList names = QDir(RecordFolder()).entryList(QStringList{QStringLiteral("*.log")});
    for (const QString& name : names)
        ui.listWidget->insertItem(ui.listWidget->count(), name);
}

void RecordView::DisplayFiles(int row)
{
    LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Display log file"));
    const quint64 generation = ++loadGeneration_;
    ui.textBrowser->clear();
    QListWidgetItem* item = ui.listWidget->item(row);
    if (!item)
        return;

    const QString path = RecordFolder() + QLatin1Char('/') + item->text();
    // A FIFO named like a record would hold the dialog at its open, a link to a device never
    // end a line.
    platform::UserFile file;
    switch (file.Open(path, kMaxShownSize - 1)) {
    case platform::UserFile::Status::Ok:
        break;
    case platform::UserFile::Status::Missing:
        ui.textBrowser->setText(QStringLiteral("Error: This file is not exist!"));
        return;
    case platform::UserFile::Status::TooLarge:
        ui.textBrowser->setText(QStringLiteral("Error: This file's size is not support!"));
        return;
    default:
        ui.textBrowser->setText(QStringLiteral("Error: ") + item->text() + QLatin1Char(' ') + file.Problem() +
                                QLatin1Char('!'));
        return;
    }
    bool first = true;
    std::string read;
    while (file.ReadLine(read, size_t(kMaxShownSize))) {
        const QByteArray line = WithoutEscapes(QByteArray::fromStdString(read));
        // A last line of nothing but escapes shows nothing.
        if (!line.isEmpty() || file.LastLineEnded()) {
            AppendParagraph(ui.textBrowser, WithoutLineEnd(line), first);
            first = false;
        }
        // Stay responsive on big files; a newer selection, a refresh or closing ends this load.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
        if (generation != loadGeneration_)
            return;
    }
}

void RecordView::RenovateList()
{
    LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Refresh log files list"));
    ++loadGeneration_;
    ui.textBrowser->clear();
    // Emptying the list must not show anything.
    disconnect(ui.listWidget, &QListWidget::currentRowChanged, nullptr, nullptr);
    ui.listWidget->clear();
    connect(ui.listWidget, &QListWidget::currentRowChanged, this, &RecordView::DisplayFiles);
    FillList();
}

void RecordView::done(int result)
{
    ++loadGeneration_;
    QDialog::done(result);
}
