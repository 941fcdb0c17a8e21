#pragma once

#include <QDialog>
#include <QList>
#include <memory>

class QTableWidget;

namespace Ui {
class QuickFill;
class NimboConfigClass;
} // namespace Ui

// Fills a run of controller pins of one pin table of the editor's form in one step, or
// empties the whole table.
class QuickFill : public QDialog
{
    Q_OBJECT

public:
    // axis 0: tablepinX (tab 0 of tabPin); 1: tablepinY (tab 1); any other: nothing is written.
    QuickFill(Ui::NimboConfigClass* window, int axis, QWidget* parent = nullptr);
    ~QuickFill() override;

    Ui::QuickFill* form() { return ui_.get(); }

    // Default connections for the pins first to second of table: prefix and a number counting
    // from 1 for "B", else from 0, lifts "0". Returns the pins that have no column.
    static QList<int> FillPinTable(int first, int second, QTableWidget* table, const QString& prefix);

public slots:
    void clear();
    void set();
    void cancel();
    void change1(int value);
    void change2(int value);
    void change3(int value);

private:
    QTableWidget* Table() const;
    void ShowLastPanelPin();

    std::unique_ptr<Ui::QuickFill> ui_;
    Ui::NimboConfigClass* window_;
    const int axis_;
};
