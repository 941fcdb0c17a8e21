#pragma once

#include "ui_RecordSetFileName.h"

#include <QDialog>

// Asks for the name of a new record file (proposing the current date and time) and for
// the number of lines to record, read by the caller from spinBoxSize.
class RecordSetFileName : public QDialog
{
    Q_OBJECT
public:
    explicit RecordSetFileName(QWidget* parent = nullptr);

    // The name as entered, without extension.
    QString FileName() const;

    Ui::RecordSetFileNameClass ui;
};
