#pragma once

#include "config_editor/dialogs/OptionColumn.h"

#include <QDialog>
#include <memory>

class QLabel;
class QTableWidget;

namespace Ui {
class EditMetion;
class NimboConfigClass;
} // namespace Ui

// Creates or edits one M0 option (one column) of the four axis option tables of the editor's
// form. Nothing is written into the form before OK.
class EditMetion : public QDialog
{
    Q_OBJECT

public:
    // tableIndex 1 to 4: tableXMethod, tableYMethod, tableXWater, tableYWater. column: the
    // option to edit (not used when isNew).
    EditMetion(Ui::NimboConfigClass* window, int column, int tableIndex, bool isNew,
               QWidget* parent = nullptr);
    ~EditMetion() override;

    Ui::EditMetion* form() { return ui_.get(); }

public slots:
    void crChecked(int state);
    void csChecked(int state);
    void gChecked(int state);
    void swChecked(int state);
    void OK();
    void Cancel();
    void AddRow();
    void RemoveRow();

private:
    QTableWidget* OptionTable() const;
    QLabel* CountLabel() const;
    // Rows 1 to 4: cr, cs, g, sw_gain.
    option_column::OptionFields Fields() const;
    void ReadDefaults();
    void LoadColumn();
    void StoreOption();

    std::unique_ptr<Ui::EditMetion> ui_;
    Ui::NimboConfigClass* window_;
    const int column_;
    const int tableIndex_;
    const bool isNew_;
};
