#include "Dialog/RecordSetFileName.h"

#include <QDateTime>

RecordSetFileName::RecordSetFileName(QWidget* parent) : QDialog(parent)
{
    ui.setupUi(this);
    // The trailing "ms" is Qt's minute and second again, as the record names have always read.
    ui.lineEdit->setText(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-hh-mm-ss-ms")));
    ui.lineEdit->selectAll();
    connect(ui.pushButton, &QPushButton::clicked, this, &QDialog::accept);
}

QString RecordSetFileName::FileName() const
{
    return ui.lineEdit->text();
}
