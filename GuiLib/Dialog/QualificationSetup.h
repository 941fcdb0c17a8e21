#pragma once

#include "ui_QualificationSetup.h"

#include <QDialog>
#include <QString>

// Asks how many qualification reports to log and whether the finger and noise positions
// are set. exec() is Accepted on "Yes". The form's widgets are reached by their names.
class QualificationSetup : public QDialog, public Ui::QualificationSetupClass
{
    Q_OBJECT
public:
    explicit QualificationSetup(QWidget* parent);

    // The spin box's text as shown: decimal digits, no group separators.
    QString LoggingLines() const;
};
