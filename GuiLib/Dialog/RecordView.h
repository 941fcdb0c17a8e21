#pragma once

#include "ui_RecordView.h"

#include <QDialog>

// Lists the record files and shows the one selected.
class RecordView : public QDialog
{
    Q_OBJECT
public:
    explicit RecordView(QWidget* parent = nullptr);

    Ui::RecordViewClass ui;

public slots:
    void DisplayFiles(int row);
    void RenovateList();

protected:
    void done(int result) override;

private:
    void FillList();

    // Raised by every new load, refresh and close; a load in progress stops when it changes.
    quint64 loadGeneration_ = 0;
};
