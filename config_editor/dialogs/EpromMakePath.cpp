/*
 * Dialog for two stored settings: the tool chain folder and the IC solution, both kept in the
 * QSettings it is given. The constructor shows the stored folder, or the solution's default folder
 * when none is stored, and selects the stored solution. Close writes both values back, syncs them
 * and accepts the dialog. DefaultFolder is also used by the image generation dialog.
 */
#include "config_editor/dialogs/EpromMakePath.h"

#include "config_editor/model/Solution.h"
#include "images/ConfSettings.h"
#include "platform/Prompt.h"
#include "ui_EpromMakePath.h"

#include <QSettings>

namespace {
QString Key(const char* name)
{
    return QString::fromLatin1(name);
}
} // namespace

EpromMakePath::EpromMakePath(QSettings* settings, QWidget* parent)
    : QDialog(parent), ui_(new Ui::EpromMakePath), settings_(settings)
{
    ui_->setupUi(this);
    // The default depends on the solution stored now, not on the one chosen in the dialog.
    defaultFolder_ = DefaultFolder(settings_->value(Key(conf_keys::kNimboSolution)).toString());

    const QVariant stored = settings_->value(Key(conf_keys::kMorvelEnvironment));
    // Only a stored value that is absent or null falls back to the default folder.
    ui_->lineEditPath->setText(stored.isNull() ? defaultFolder_ : stored.toString());

    const QString solution = settings_->value(Key(conf_keys::kNimboSolution)).toString();
    // A stored solution missing from the combo box gives index -1, which leaves nothing selected.
    if (!solution.isEmpty())
        ui_->comboBoxSolution->setCurrentIndex(ui_->comboBoxSolution->findText(solution));

    connect(ui_->pushButtonBrowse, &QPushButton::clicked, this, &EpromMakePath::Browser);
    connect(ui_->pushButtonClose, &QPushButton::clicked, this, &EpromMakePath::Close);
}

EpromMakePath::~EpromMakePath() = default;

QString EpromMakePath::DefaultFolder(const QString& solution)
{
    // The tool chain's usual install place here; the second IC solution has its own copy.
    const QString folder = QStringLiteral("/opt/GCC_morvel/eeprom_make");
    return morvel_gui::IsNimboD(solution) ? folder + QStringLiteral("_D") : folder;
}

void EpromMakePath::Browser()
{
    const QString folder = platform::Prompt::Current().ExistingDirectory(
        this, tr("Set Morvel Environment Path"), ui_->lineEditPath->text());
    if (!folder.isEmpty())
        ui_->lineEditPath->setText(folder);
}

void EpromMakePath::Close()
{
    settings_->setValue(Key(conf_keys::kMorvelEnvironment), ui_->lineEditPath->text());
    settings_->setValue(Key(conf_keys::kNimboSolution), ui_->comboBoxSolution->currentText());
    // Syncs at once so other readers of the same settings see the new values.
    settings_->sync();
    accept();
    close();
}
