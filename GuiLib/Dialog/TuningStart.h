#pragma once

#include <QDialog>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

// The check list confirmed before tune mode: six conditions on the hardware and its
// surroundings. "Start Tuning Mode" is enabled only while all six are ticked; each
// condition's label is red while clear and green while ticked; "Everything ready" ticks or
// clears all six at once. Accepted: the console enters tune mode.
class TuningStart : public QDialog
{
    Q_OBJECT
public:
    explicit TuningStart(QWidget* parent);

    // The form; a condition's label carries the name of its box with "check" made "label".
    struct Form
    {
        QFrame* frameConditions = nullptr;
        QCheckBox* checkConditionFirst = nullptr;
        QCheckBox* checkConditionSecond = nullptr;
        QCheckBox* checkConditionThird = nullptr;
        QCheckBox* checkConditionFourth = nullptr;
        QCheckBox* checkConditionFifth = nullptr;
        QCheckBox* checkConditionSixth = nullptr;
        QCheckBox* checkReadyAll = nullptr;
        QLabel* labelReadyAll = nullptr;
        QPushButton* buttonStart = nullptr;
        QPushButton* buttonCancel = nullptr;
    } ui;

public slots:
    void CheckConditions(int state);
    void CheckAll(int state);

private:
    void SetupForm();
};
