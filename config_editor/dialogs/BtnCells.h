#pragma once

#include <QComboBox>
#include <QSpinBox>

class QTableWidget;

// The cell widgets of a free-pin row. A cell widget takes the click itself, so each one makes
// its row the table's current row first: "-" then removes the row the user clicked last.
class BtnComboBox : public QComboBox
{
    Q_OBJECT

public:
    // The widget is made with the table as its parent.
    BtnComboBox(int row, QTableWidget* table);

    int Row() const { return row_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    int row_;
    QTableWidget* table_;
};

class BtnSpinBox : public QSpinBox
{
    Q_OBJECT

public:
    BtnSpinBox(int row, QTableWidget* table);

    int Row() const { return row_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    int row_;
    QTableWidget* table_;
};

namespace btn_cells {
// The row that holds widget as a cell widget now (rows above may have gone since it was
// built); -1 when it is in none.
int CurrentRowOf(const QWidget* widget, const QTableWidget* table);
// Makes the row holding widget the table's current row.
void MakeRowCurrent(const QWidget* widget, QTableWidget* table);
} // namespace btn_cells
