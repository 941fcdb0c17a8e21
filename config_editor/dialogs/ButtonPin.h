#pragma once

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTableWidget;

namespace Ui {
class ButtonPin;
class NimboConfigClass;
} // namespace Ui

namespace morvel_gui {

// Adds a button connection (a controller pin tied to a button id with its thresholds and gain)
// to the editor's button connection table, or edits one; keeps the number of buttons.
class ButtonPin : public QDialog
{
    Q_OBJECT

public:
    // column: the edited column (edit mode); isNew: add a connection instead.
    ButtonPin(Ui::NimboConfigClass* mainForm, int column, bool isNew, QWidget* parent = nullptr);
    ~ButtonPin() override;

    Ui::ButtonPin* form() { return ui_.get(); }
    // False while the button type names no pins; the dialog then writes nothing.
    bool HasPinRange() const { return hasPinRange_; }

    // The first column whose header reads name; -1 when none.
    int FindColumn(const QString& name) const;
    // The number of buttons once column takes the chosen id instead of its own.
    int AdjustButtonCount(int column, int count) const;

public slots:
    void PressChange(int state);
    void ReleaseChange(int state);
    void GainChange(int state);
    void ButtonIdChange(const QString& text);
    void OK();
    void Cancel();

private:
    void WriteNewCell(QCheckBox* check, QTableWidget* table, int row, int column, QLineEdit* edit,
                      QComboBox* idCombo);
    void WriteEditedCell(QCheckBox* check, QTableWidget* table, int row, int column, QLineEdit* edit,
                         QComboBox* idCombo);
    void WriteOptions(int column, bool edited);
    void LoadColumn();
    void Refuse(const QString& title, const QString& text);

    std::unique_ptr<Ui::ButtonPin> ui_;
    Ui::NimboConfigClass* mainForm_;
    int column_;
    bool isNew_;
    bool hasPinRange_ = false;
};

} // namespace morvel_gui
