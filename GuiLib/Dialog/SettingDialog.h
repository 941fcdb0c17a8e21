#pragma once

#include "ui_SettingDialog.h"

#include <QDialog>

class Settings;

// Edits the coordinate range and mirroring of the touch views in the settings store.
class SettingDialog : public QDialog
{
    Q_OBJECT
public:
    SettingDialog(Settings* settings, QWidget* parent = nullptr);

    Ui::SettingDialogClass ui;

public slots:
    // Stores the four values (memory only) and closes with acceptance.
    void accept() override;

private:
    Settings* settings; // not owned
};
