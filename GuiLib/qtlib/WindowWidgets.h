#pragma once

class QTextEdit;
class QLabel;
class QLCDNumber;
class QListWidget;
class QTableWidget;

namespace morvel_gui_qtlib {
class DisplayView;
}

// The widgets the window bridge writes to; the window owns them and fills this record
// before it builds the bridge. A field left null makes its operations do nothing.
struct WindowWidgets
{
    QTextEdit* log = nullptr;
    morvel_gui_qtlib::DisplayView* view = nullptr;
    QLabel* captionLabel = nullptr;
    QLabel* valueLabel = nullptr;
    QLCDNumber* lcd = nullptr;
    QListWidget* parameterList = nullptr;
    QTableWidget* firstTable = nullptr;
    QTableWidget* secondTable = nullptr;
    int* currentParameterRow = nullptr;

    void SetLog(QTextEdit* widget) { log = widget; }
    void SetView(morvel_gui_qtlib::DisplayView* widget) { view = widget; }
    void SetParameterWidgets(QLCDNumber* number, QListWidget* list, int* currentRow)
    {
        lcd = number;
        parameterList = list;
        currentParameterRow = currentRow;
    }
};
