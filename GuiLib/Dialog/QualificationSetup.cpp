#include "Dialog/QualificationSetup.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

QualificationSetup::QualificationSetup(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("QualificationSetup"));
    setWindowTitle(QStringLiteral("Dialog"));
    resize(423, 100);

    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    auto* label2 = new QLabel(QStringLiteral("Logging lines:"), this);
    label2->setObjectName(QStringLiteral("label_2"));
    grid->addWidget(label2, 0, 0);

    spinBox = new QSpinBox(this);
    spinBox->setObjectName(QStringLiteral("spinBox"));
    spinBox->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    spinBox->setRange(1, 666000);
    spinBox->setValue(111000);
    grid->addWidget(spinBox, 0, 1);

    auto* label = new QLabel(QStringLiteral("and have you set the correct finger pos and noise pos? "), this);
    label->setObjectName(QStringLiteral("label"));
    grid->addWidget(label, 1, 0, 1, 2);

    auto* buttons = new QHBoxLayout();
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    buttons->setSpacing(30);
    buttons->setContentsMargins(80, 0, 80, 0);
    buttonEnter = new QPushButton(QStringLiteral("Yes"), this);
    buttonEnter->setObjectName(QStringLiteral("buttonEnter"));
    buttonEnter->setDefault(true);
    buttonCancel = new QPushButton(QStringLiteral("No"), this);
    buttonCancel->setObjectName(QStringLiteral("buttonCancel"));
    buttons->addWidget(buttonEnter);
    buttons->addWidget(buttonCancel);
    grid->addLayout(buttons, 2, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 20);

    connect(buttonEnter, &QPushButton::clicked, this, &QDialog::accept);
    connect(buttonCancel, &QPushButton::clicked, this, &QDialog::reject);
    spinBox->selectAll();
}

QString QualificationSetup::LoggingLines() const
{
    return QString::number(spinBox->value());
}
