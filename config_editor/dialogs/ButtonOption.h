#pragma once

#include "config_editor/dialogs/OptionColumn.h"

#include <QDialog>
#include <memory>

namespace Ui {
class ButtonOption;
class NimboConfigClass;
} // namespace Ui

namespace morvel_gui {

// Creates or edits one button M0 option (one column of the button option table).
class ButtonOption : public QDialog
{
    Q_OBJECT

public:
    // column: the option to edit (not used when isNew).
    ButtonOption(Ui::NimboConfigClass* window, int column, bool isNew, QWidget* parent = nullptr);
    ~ButtonOption() override;

    Ui::ButtonOption* form() { return ui_.get(); }

public slots:
    void CrChange(int state);
    void PlChange(int state);
    void CsChange(int state);
    void GChange(int state);
    void OK();
    void Cancel();
    void AddRow();
    void RemoveRow();

private:
    // Rows 1 to 4: cr, pl, cs, g.
    option_column::OptionFields Fields() const;
    void LoadColumn();
    void WriteColumn(int column);

    std::unique_ptr<Ui::ButtonOption> ui_;
    Ui::NimboConfigClass* window_;
    const int column_;
    const bool isNew_;
};

} // namespace morvel_gui
