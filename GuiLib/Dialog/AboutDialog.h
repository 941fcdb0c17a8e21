#pragma once

#include "ui_AboutDialog.h"

#include <QDialog>

// The console's About box; Escape or the close button end it.
class AboutDialog : public QDialog
{
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);

    Ui::AboutDialogClass ui;
};
