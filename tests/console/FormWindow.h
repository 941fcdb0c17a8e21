#pragma once

#include <QList>
#include <QMainWindow>

// Stands in for the console window: it has the three slots the form connects to, and
// remembers every call so the form's own connections can be checked.
class FormWindow : public QMainWindow
{
    Q_OBJECT
public:
    QList<int> parameterRows;
    int previousCalls = 0;
    int nextCalls = 0;

public slots:
    void ChangeModeForParameter(int row) { parameterRows << row; }
    void SelectPreviousParameter() { ++previousCalls; }
    void SelectNextParameter() { ++nextCalls; }
};
