/*
 * Dialog that sets the files for a tuning session and stores them. The constructor points both
 * image paths at fixed files in the mrv_file folder and writes them into the settings each time it
 * opens. It also lists the firmware versions found there. Accepting checks the pattern file,
 * copies it to tune_xml.tmp, writes the environment path to the conf file and saves the settings
 * to config.ini, in that order. Download sets DownloadRequested and then goes through the same
 * accept. CheckPattern opens the pattern in an external editor.
 */
#include "Dialog/TunePathSettings.h"

#include "images/ConfSettings.h"
#include "images/MorvelGenerator.h"
#include "platform/AppDir.h"
#include "platform/AtomicWrite.h"
#include "platform/ExternalProgram.h"
#include "platform/Prompt.h"
#include "state/Settings.h"
#include "state/SettingsKeys.h"

#include <log4cplus/logger.h>
#include <log4cplus/loggingmacros.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>

namespace {

// The logger is looked up by name on every call, not kept in a static.
log4cplus::Logger Log()
{
    return log4cplus::Logger::getInstance(LOG4CPLUS_TEXT("TunePathSettings"));
}

const char kXmlFilter[] = "Pattern files(*.xml);;All files(*.*)";
const char kMrvFilter[] = "FW. File(*.mrv);;All files(*.*)";
const char kEditorFailTitle[] = "Start NimboConfig Fail...";
const char kEditor[] = "NimboConfig";

QString ImageFolder()
{
    return platform::AppFile(QStringLiteral("mrv_file"));
}

std::string Local8(const QString& text)
{
    return text.toLocal8Bit().toStdString();
}

} // namespace

// A version is listed only when both normal_V.mrv and nimbotune_V.mrv exist. For example,
// normal_D_1.20.mrv with nimbotune_D_1.20.mrv gives "D_1.20", and normal_1.20.mrv alone gives
// nothing. A missing folder gives an empty list.
QStringList ListFirmwareVersions(const char* folder)
{
    QStringList versions;
    const QDir dir(QString::fromLocal8Bit(folder));
    if (!dir.exists())
        return versions;
    const QStringList names = dir.entryList({QStringLiteral("*.mrv")}, QDir::Files);
    static const QRegularExpression normal(QStringLiteral("^normal_((?:D_)?\\d+\\.\\d+)\\.mrv$"));
    for (const QString& name : names) {
        const QRegularExpressionMatch match = normal.match(name);
        if (!match.hasMatch())
            continue;
        const QString version = match.captured(1);
        if (names.contains(QStringLiteral("nimbotune_") + version + QStringLiteral(".mrv")) &&
            !versions.contains(version))
            versions.append(version);
    }
    return versions;
}

TunePathSettings::TunePathSettings(Settings* settings, QWidget* parent)
    : QDialog(parent, Qt::WindowFlags{}), settings(settings)
{
    ui.setupUi(this);
    connect(ui.buttonCancel, &QPushButton::clicked, this, &QDialog::reject);
    const QString folder = ImageFolder();
    ui.comboVersion->addItems(ListFirmwareVersions(folder.toLocal8Bit().constData()));

    // The image browse controls and the solution choice are hidden, so the fixed paths set below
    // are the ones used unless other code shows these widgets.
    for (QWidget* widget :
         std::initializer_list<QWidget*>{ui.buttonBrowseNormalMrv, ui.buttonBrowseMrv, ui.label_2, ui.label_3,
                                         ui.lineNormalMrvPath, ui.lineMrvPath, ui.label_6, ui.comboSolution})
        widget->hide();

    const QString tuneImage = folder + QStringLiteral("/nimbotune.mrv");
    const QString normalImage = folder + QStringLiteral("/normal.mrv");
    ui.lineMrvPath->setText(tuneImage);
    ui.lineNormalMrvPath->setText(normalImage);
    // Stored on every opening, so earlier tune and normal image choices are replaced by the
    // folder's fixed files.
    settings->InsertOrReplace(ConfigParameter(keys::kTuneMrvFile, Local8(tuneImage)));
    settings->InsertOrReplace(ConfigParameter(keys::kNormalMrvFile, Local8(normalImage)));

    ui.lineMorvelEnv->setText(morvel_gui::ConfValue(conf_keys::kMorvelEnvironment));

    ConfigParameter pattern;
    if (settings->Find(keys::kTuneXmlFile, pattern) && !pattern.Value().empty())
        ui.lineXmlPath->setText(QString::fromLocal8Bit(pattern.Value().c_str()));

    ConfigParameter version;
    // The stored version is selected only if it exactly matches a listed one. Otherwise the combo
    // keeps its first entry.
    if (settings->Find(keys::kMpVersion, version)) {
        const int index = ui.comboVersion->findText(QString::fromLocal8Bit(version.Value().c_str()),
                                                    Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index >= 0)
            ui.comboVersion->setCurrentIndex(index);
    }

    connect(ui.buttonDownload, &QPushButton::clicked, this, &TunePathSettings::Download);
    connect(ui.buttonBrowseXml, &QPushButton::clicked, this, &TunePathSettings::SelectXmlFile);
    connect(ui.buttonBrowseMrv, &QPushButton::clicked, this, &TunePathSettings::SelectMrvFile);
    connect(ui.buttonBrowseNormalMrv, &QPushButton::clicked, this, &TunePathSettings::SelectNormalMrvFile);
    connect(ui.buttonCheckPattern, &QPushButton::clicked, this, &TunePathSettings::CheckPattern);
    connect(ui.buttonEnter, &QPushButton::clicked, this, &TunePathSettings::EnterTuneMode);
    connect(ui.pushEnvBrowse, &QPushButton::clicked, this, &TunePathSettings::EpromBrowse);
}

QString TunePathSettings::FirmwareVersion() const
{
    return ui.comboVersion->currentText();
}

bool TunePathSettings::PatternUsable()
{
    const QString pattern = ui.lineXmlPath->text();
    // An empty path counts as usable, meaning no pattern. A directory or a missing path fails.
    if (pattern.isEmpty() || QFileInfo(pattern).isFile())
        return true;
    platform::Warning(this, tr("File Path set error..."),
                      tr("Can't find the pattern xml file, please check the file path above!"));
    return false;
}

void TunePathSettings::SaveStore()
{
    settings->Save(platform::AppFile(QStringLiteral("config.ini")).toLocal8Bit().constData());
}

void TunePathSettings::accept()
{
    if (!PatternUsable())
        return;
    const QString pattern = ui.lineXmlPath->text();
    const QString copy = platform::AppFile(QStringLiteral("tune_xml.tmp"));
    // A failed check or copy returns before the conf file or settings change, and the dialog stays
    // open.
    if (pattern.isEmpty()) {
        // No pattern: an old working copy must not stand in for one.
        QFile::remove(copy);
    } else if (!platform::CopyFileAtomically(pattern, copy, MorvelGenerator::kMaxXmlSize)) {
        platform::Warning(this, tr("File Path set error..."),
                          tr("Can't copy the pattern xml file to tune_xml.tmp, the old copy is kept!"));
        return;
    }

    QSettings conf(morvel_gui::ConfFilePath(), QSettings::IniFormat);
    QString env = ui.lineMorvelEnv->text();
    // Backslashes become forward slashes before the environment path is written.
    env.replace(QLatin1Char('\\'), QLatin1Char('/'));
    conf.setValue(QString::fromLatin1(conf_keys::kMorvelEnvironment), env);
    conf.sync();

    // The pattern path is stored even when empty, clearing an earlier choice. The whole settings
    // store is then saved.
    settings->InsertOrReplace(ConfigParameter(keys::kTuneXmlFile, Local8(pattern)));
    SaveStore();
    QDialog::accept();
}

void TunePathSettings::EnterTuneMode()
{
    accept();
}

void TunePathSettings::Download()
{
    // Unlike a plain accept, a download needs all three paths filled in.
    if (ui.lineXmlPath->text().isEmpty() || ui.lineNormalMrvPath->text().isEmpty() ||
        ui.lineMrvPath->text().isEmpty()) {
        platform::Warning(this, tr("File Path set error..."),
                          tr("Please input the file path above, both FW. file and Pattern file!"));
        return;
    }
    if (!PatternUsable())
        return;
    LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Download app&eep mrv files for tuning"));
    // Set before accept and reset if accept refused. A caller therefore sees the flag only
    // together with an Accepted result.
    DownloadRequested = true;
    accept();
    if (result() != QDialog::Accepted)
        DownloadRequested = false;
}

void TunePathSettings::CheckPattern()
{
    const QString pattern = ui.lineXmlPath->text();
    if (pattern.isEmpty()) {
        platform::Warning(this, tr(kEditorFailTitle), tr("Please input the pattern file path first!"));
        return;
    }
    // The editor gets the pattern's absolute path. A failed start shows the same warning as
    // SlaveConfigFail, whose error argument is not read.
    LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Check pattern with 'Nimbo Config'"));
    // The editor outlives this dialog: it may hold unsaved work.
    if (!platform::StartDetachedProgram(platform::AppFile(QLatin1String(kEditor)),
                                        {QFileInfo(pattern).absoluteFilePath()}))
        SlaveConfigFail(QProcess::FailedToStart);
}

void TunePathSettings::SlaveConfigFail(QProcess::ProcessError)
{
    LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Check pattern with 'Nimbo Config' fail"));
    platform::Warning(this, tr(kEditorFailTitle),
                      tr("Start NimboConfig.exe fail, make sure it's in the current folder!"));
}

void TunePathSettings::SelectXmlFile()
{
    const QString path = platform::Prompt::Current().OpenFileName(
        this, tr("Select Pattern Xml File..."), ui.lineXmlPath->text(), QLatin1String(kXmlFilter));
    // An empty path means the choice was cancelled, and the field is left as it was. The pattern
    // is stored only on accept.
    if (!path.isEmpty())
        ui.lineXmlPath->setText(path);
}

void TunePathSettings::EpromBrowse()
{
    const QString path = platform::Prompt::Current().ExistingDirectory(
        this, tr("Set Morvel Environment Path"), ui.lineMorvelEnv->text());
    if (!path.isEmpty())
        ui.lineMorvelEnv->setText(path);
}

void TunePathSettings::SelectNormalMrvFile()
{
    LOG4CPLUS_INFO(Log(), LOG4CPLUS_TEXT("Select normal mrv file"));
    const QString path = platform::Prompt::Current().OpenFileName(
        this, tr("Select Normal FW. Mrv File..."), QDir::currentPath(), QLatin1String(kMrvFilter));
    if (path.isEmpty())
        return;
    ui.lineNormalMrvPath->setText(path);
    // Unlike the pattern, the chosen image goes into the settings at once. It reaches config.ini
    // only when the dialog is accepted.
    settings->InsertOrReplace(ConfigParameter(keys::kNormalMrvFile, Local8(path)));
}

void TunePathSettings::SelectMrvFile()
{
    const QString path = platform::Prompt::Current().OpenFileName(
        this, tr("Select Tune FW. Mrv File..."), QDir::currentPath(), QLatin1String(kMrvFilter));
    if (path.isEmpty())
        return;
    ui.lineMrvPath->setText(path);
    // The tune image is stored immediately, like the normal image. The browse starts in the
    // working folder, not at the current path.
    settings->InsertOrReplace(ConfigParameter(keys::kTuneMrvFile, Local8(path)));
}
