#pragma once

#include <QDialog>
#include <QString>
#include <memory>

class QPushButton;
class QSettings;

namespace Ui {
class WizardDialogClass;
}

// Collects what a new configuration document needs on four checked pages and asks where to
// save it; or keeps what was entered in TempSave.ini for a later run.
class WizardDialog : public QDialog
{
    Q_OBJECT

public:
    // fresh: defaults; otherwise the values of the last temporary save.
    WizardDialog(bool fresh, QWidget* parent = nullptr);
    ~WizardDialog() override;

    // The absolute path chosen in Finish; empty before.
    QString FileName() const { return filePath_; }
    Ui::WizardDialogClass* form() const { return ui_.get(); }
    // The name Finish proposes, beginning with "/".
    QString DefaultFileName() const;
    static bool IsValidNameText(const QString& text);
    // The page button of a row of the page list.
    QPushButton* PageButton(int row) const;
    // Page checks; each moves to target when its page passes.
    bool CheckGeneralPage(int target);
    bool CheckHwPage(int target);
    bool CheckPinPage(int target);
    bool CheckButtonPage(int target);
    // False, with a message, when the lift or the unused pin lies inside the button run.
    bool CheckButtonPins();

public slots:
    void SetCurrentIndex(int row);
    void Backward();
    void Forward();
    void TempSave();
    void ElectrodesSetXPinEndValue(int count);
    void StartSetXPinEndValue(int start);
    void ElectrodesSetYPinEndValue(int count);
    void StartSetYPinEndValue(int start);
    void ChangeXPinValue(bool normal);
    void ChangeYPinValue(bool normal);
    void TPTextChanged(const QString& text);
    void CustomerTextChanged(const QString& text);
    void ProjectTextChanged(const QString& text);
    void SensorMakerChanged(const QString& text);
    void NickNameChanged(const QString& text);
    void EditTextChanged(const QString& text);
    void ButtonNumberTextChanged(const QString& text);
    void StartSetButtonEndValue(int start);
    void ChangeButtonPinValue(bool normal);
    void Finish();
    void PinTypeChanged(int index);
    void ClickInfo();
    void ClickHW();
    void ClickPin();
    void ClickBtn();

private:
    void GoToPage(int target);
    void ShowPage(int target);
    void MakeConnections();
    void SetPinRanges(int maxPin, int minPin, int maxElectrodes, bool sameChipForX);
    void RestoreTempSave();
    int ButtonCount(const QString& text) const;

    std::unique_ptr<Ui::WizardDialogClass> ui_;
    QString filePath_;
    std::unique_ptr<QSettings> settings_;
};
