#include "Dialog/QualificationSetup.h"

QualificationSetup::QualificationSetup(QWidget* parent) : QDialog(parent)
{
    setupUi(this);
    connect(buttonEnter, &QPushButton::clicked, this, &QDialog::accept);
    connect(buttonCancel, &QPushButton::clicked, this, &QDialog::reject);
    spinBox->selectAll();
}

QString QualificationSetup::LoggingLines() const
{
    return QString::number(spinBox->value());
}
