/*
 * Builds the About box from its designer form, which ui_ owns.
 */
#include "config_editor/dialogs/AboutDialog.h"

#include "ui_AboutDialog.h"

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent), ui_(new Ui::AboutDialog)
{
    ui_->setupUi(this);
}

AboutDialog::~AboutDialog() = default;
