#pragma once

#include "ui_TuningStart.h"

#include <QDialog>

// The check list confirmed before tune mode: six conditions on the hardware and its
// surroundings. "Start Tuning Mode" is enabled only while all six are ticked; each
// condition's label is red while clear and green while ticked; "Everything ready" ticks or
// clears all six at once. Accepted: the console enters tune mode.
class TuningStart : public QDialog
{
    Q_OBJECT
public:
    explicit TuningStart(QWidget* parent);

    // A condition's label carries the name of its box with "check" made "label".
    Ui::TuningStartClass ui;

public slots:
    void CheckConditions(int state);
    void CheckAll(int state);
};
