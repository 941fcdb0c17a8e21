#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QSpinBox;

// Asks how many qualification reports to log and whether the finger and noise positions
// are set. exec() is Accepted on "Yes".
class QualificationSetup : public QDialog
{
    Q_OBJECT
public:
    explicit QualificationSetup(QWidget* parent);

    // The spin box's text as shown: decimal digits, no group separators.
    QString LoggingLines() const;

    QSpinBox* spinBox = nullptr;
    QPushButton* buttonEnter = nullptr;
    QPushButton* buttonCancel = nullptr;
};
