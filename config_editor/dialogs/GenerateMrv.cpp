/*
 * Dialog that runs the tool chain to turn an XML configuration into an mrv image. The constructor
 * shows the XML path and the tool chain folder. The image path either follows that folder, as
 * folder plus "/eeprom.mrv", or is chosen by hand. Generate locks the controls, checks for the
 * steps file and starts the MorvelGenerator. Its Finish and Fail signals either copy the image to
 * the target or report the failure and re-enable the controls. closable_, MayClose, reject and
 * closeEvent together keep the dialog open while a run is going unless the user agrees to stop it.
 */
#include "config_editor/dialogs/GenerateMrv.h"

#include "config_editor/dialogs/EpromMakePath.h"
#include "images/ConfSettings.h"
#include "images/DeviceImages.h"
#include "images/MorvelGenerator.h"
#include "platform/AppDir.h"
#include "platform/AtomicWrite.h"
#include "platform/Prompt.h"
#include "ui_GenerateMrv.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {
QString Key(const char* name)
{
    return QString::fromLatin1(name);
}
// The path is taken by value, so the caller's string is left unchanged.
QString Slashes(QString path)
{
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}
} // namespace

namespace morvel_gui {

GenerateMrv::GenerateMrv(const QString& xmlPath, QSettings* settings, QWidget* parent)
    : QDialog(parent), ui_(new Ui::GenerateMrv), xmlPath_(xmlPath), settings_(settings)
{
    ui_->setupUi(this);
    defaultFolder_ =
        EpromMakePath::DefaultFolder(settings_->value(Key(conf_keys::kNimboSolution)).toString());
    // Connected before the folder is set, so the first setText below already computes
    // defaultImagePath_.
    connect(ui_->lineEditEpromPath, &QLineEdit::textChanged, this, &GenerateMrv::PathChanged);
    ui_->lineEditPath->clear();
    ui_->textBrowserGenerate->clear();
    generator_ = new MorvelGenerator(this, MorvelGenerator::Build::Editor);
    ui_->lineEditPath->setText(xmlPath_);
    closable_ = true;
    ui_->lineEditMrvPath->setEnabled(false);
    ui_->pushButtonMrvBrowse->setEnabled(false);
    // defaultImagePath_ is still empty here; the folder's setText below fills it, and copies it
    // into this box only if the use-default box is checked.
    ui_->lineEditMrvPath->setText(defaultImagePath_);
    ui_->checkBoxUseDefault->setEnabled(true);
    const QString stored = settings_->value(Key(conf_keys::kMorvelEnvironment)).toString();
    ui_->lineEditEpromPath->setText(stored.isEmpty() ? defaultFolder_ : stored);

    connect(ui_->buttonBrowse, &QPushButton::clicked, this, &GenerateMrv::Browse);
    connect(ui_->buttonGenerate, &QPushButton::clicked, this, &GenerateMrv::Generate);
    connect(ui_->pushButtonMrvBrowse, &QPushButton::clicked, this, &GenerateMrv::MrvBrowse);
    connect(ui_->pushButtonEpromBrowse, &QPushButton::clicked, this, &GenerateMrv::EpromBrowse);
    connect(ui_->checkBoxUseDefault, &QCheckBox::stateChanged, this, &GenerateMrv::CheckUseDefault);
    connect(generator_, &MorvelGenerator::Finish, this, &GenerateMrv::GenerateFinished);
    connect(generator_, &MorvelGenerator::Fail, this, &GenerateMrv::GenerateFail);
}

GenerateMrv::~GenerateMrv()
{
    // The folder is saved with forward slashes whenever the dialog is destroyed, whether or not a
    // run happened.
    settings_->setValue(Key(conf_keys::kMorvelEnvironment), Slashes(ui_->lineEditEpromPath->text()));
    settings_->sync();
}

void GenerateMrv::PathChanged(const QString& text)
{
    // For example, folder "/x/eeprom_make" gives "/x/eeprom_make/eeprom.mrv".
    defaultImagePath_ = text + QLatin1String("/eeprom.mrv");
    if (ui_->checkBoxUseDefault->isChecked())
        ui_->lineEditMrvPath->setText(defaultImagePath_);
}

void GenerateMrv::CheckUseDefault(int state)
{
    if (state == Qt::Checked) {
        ui_->lineEditMrvPath->setEnabled(false);
        ui_->pushButtonMrvBrowse->setEnabled(false);
        ui_->lineEditMrvPath->setText(defaultImagePath_);
    } else if (state == Qt::Unchecked) {
        ui_->lineEditMrvPath->setEnabled(true);
        ui_->pushButtonMrvBrowse->setEnabled(true);
        // A path too short to have an extension keeps all of it.
        const QString xml = ui_->lineEditPath->text();
        // The last three characters are swapped, so "/a/b.xml" gives "/a/b.mrv".
        ui_->lineEditMrvPath->setText((xml.size() < 3 ? xml : xml.chopped(3)) + QLatin1String("mrv"));
    }
}

void GenerateMrv::Browse()
{
    const QString choice = platform::Prompt::Current().OpenFileName(this, tr("Open Document"), QString(),
                                                                    tr("Document files(*.xml)"));
    if (!choice.isEmpty())
        ui_->lineEditPath->setText(choice);
}

void GenerateMrv::MrvBrowse()
{
    const QString choice = platform::Prompt::Current().SaveFileName(
        this, tr("Save Document"), ui_->lineEditMrvPath->text(), tr("Document files(*.mrv)"));
    if (!choice.isEmpty())
        ui_->lineEditMrvPath->setText(choice);
}

void GenerateMrv::EpromBrowse()
{
    const QString choice = platform::Prompt::Current().ExistingDirectory(
        this, tr("Set Morvel Environment Path"), ui_->lineEditMrvPath->text());
    if (!choice.isEmpty())
        ui_->lineEditEpromPath->setText(choice);
}

void GenerateMrv::Generate()
{
    ui_->buttonBrowse->setEnabled(false);
    ui_->buttonGenerate->setEnabled(false);
    ui_->pushButtonMrvBrowse->setEnabled(false);
    ui_->checkBoxUseDefault->setEnabled(false);
    // From here a close needs MayClose's consent until ReadyAgain or GenerateFinished sets
    // closable_ again.
    closable_ = false;
    ui_->textBrowserGenerate->clear();
    const QString xmlFile = ui_->lineEditPath->text();
    const QString folder = Slashes(ui_->lineEditEpromPath->text());
    // The folder field stays editable during the run; the image is the one this run builds.
    runImagePath_ = folder + QLatin1String("/eeprom.mrv");
    // The run's steps come from the program folder; without them the run would build nothing.
    const QString steps = platform::AppFile(QStringLiteral("script_files/ScriptMrv.sh"));
    // Checked before the generator starts, so a missing file gives a message instead of an empty
    // run.
    if (!QFileInfo(steps).isFile()) {
        const QString text =
            QStringLiteral("The tool-chain steps file %1 is missing; no image was generated.")
                .arg(QDir::toNativeSeparators(steps));
        ui_->textBrowserGenerate->setPlainText(text);
        platform::Warning(this, QStringLiteral("Generate Fail..."), text);
        ReadyAgain();
        return;
    }
    // An empty path from RunLogPath means the run keeps no log.
    generator_->SetRunLog(RunLogPath());
    // True means the run started; its result arrives later through the Finish or Fail signal.
    if (generator_->Generate(folder, xmlFile, ui_->textBrowserGenerate))
        return;
    platform::Warning(this, QStringLiteral("Warning"),
                      QStringLiteral("You should select a correct xml, please select it again."));
    ReadyAgain();
}

void GenerateMrv::ReadyAgain()
{
    // The image's box and its Browse stay off as the run left them.
    ui_->buttonBrowse->setEnabled(true);
    ui_->buttonGenerate->setEnabled(true);
    closable_ = true;
}

void GenerateMrv::GenerateFinished()
{
    // The image in the tool-chain folder is this run's own (the generator saw to it); the copy
    // replaces the target only once it is complete.
    const QString target = ui_->lineEditMrvPath->text();
    // No copy is needed when the target is the run's own image; a failed copy is reported like a
    // failed run.
    if (target != runImagePath_ &&
        !platform::CopyFileAtomically(runImagePath_, target, morvel_gui::kMaxImageFileBytes)) {
        GenerateFail();
        return;
    }
    // Every slot is detached first so the relabelled button no longer starts another run.
    disconnect(ui_->buttonGenerate, &QPushButton::clicked, nullptr, nullptr);
    ui_->buttonGenerate->setEnabled(true);
    ui_->buttonGenerate->setText(QStringLiteral("Close"));
    connect(ui_->buttonGenerate, &QPushButton::clicked, this, &GenerateMrv::Close);
    closable_ = true;
}

QString GenerateMrv::RunLogPath() const
{
    const QString folder = platform::AppFile(QStringLiteral("LogFiles"));
    // No folder, no log: the run goes on all the same.
    if (!QDir().mkpath(folder))
        return QString();
    // The name is the local time to the second plus a fixed suffix, so runs in different seconds
    // get separate logs.
    const QString name = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-hh-mm-ss")) +
                         QLatin1String("_eeprom_generation.log");
    return folder + QLatin1Char('/') + name;
}

void GenerateMrv::GenerateFail()
{
    platform::Warning(
        this, QStringLiteral("Generate Fail..."),
        QStringLiteral("<FONT COLOR=red>Generate pattern mrv file fail, Please check if the full "
                       "'GCC_MORVEL' environment is installed.</FONT>"));
    ReadyAgain();
}

void GenerateMrv::Close()
{
    close();
}

bool GenerateMrv::MayClose()
{
    // When no question is needed the answer is closable_ as it stands; a finished run that never
    // reset it still keeps the dialog open.
    if (closable_ || !generator_->IsRunning())
        return closable_;
    const QMessageBox::StandardButton answer = platform::Question(
        this, QStringLiteral("Generate MRV"), QStringLiteral("The tool chain is still running. Stop it?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return false;
    // The stopped run reports its failure before the dialog goes.
    generator_->Stop();
    // Returns closable_ as it stands once Stop has returned.
    return closable_;
}

// Escape reaches here, so it is held back by MayClose as well.
void GenerateMrv::reject()
{
    if (MayClose())
        QDialog::reject();
}

// The window's close button and close() both pass through MayClose; an ignored event keeps the
// dialog open.
void GenerateMrv::closeEvent(QCloseEvent* event)
{
    if (!MayClose()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace morvel_gui
