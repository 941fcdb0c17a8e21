#pragma once

#include "config_editor/model/XmlFile.h"
#include "config_editor/window/EditorDocument.h"
#include "config_editor/window/SignalSet.h"

#include <QHash>
#include <QMainWindow>
#include <QMessageBox>
#include <QStringList>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QSettings;
class QTableWidget;
class QTableWidgetItem;
class WizardDialog;

namespace Ui {
class NimboConfigClass;
}

// The configuration editor's main window: one page per section of the document.
class NimboConfig : public QMainWindow
{
    Q_OBJECT

public:
    explicit NimboConfig(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags{});
    ~NimboConfig() override;

    // Replaces the document built by every later load (tests use small stand-ins).
    void SetDocumentFactory(DocumentFactory factory) { documentFactory_ = std::move(factory); }

    Ui::NimboConfigClass* form() const { return ui.get(); }
    EditorDocument* Document() const { return tree.get(); }
    const QString& BaseTitle() const { return baseTitle; }
    bool IsLoading() const { return loading; }
    bool IsDocumentLoaded() const { return documentLoaded; }
    bool IsWaterCommandShown() const { return waterCommandShown; }
    const QStringList& UnavailableButtonPins() const { return unavailableButtonPins; }
    bool IsModified() const { return modified_; }
    bool HasSetupCommandMenu() const { return static_cast<bool>(setupMenuConnection_); }
    QString LastFile() const;

    // Loading (the window's load of a document into the pages).
    bool OpenFile(const QString& path);
    bool LoadXml(const QString& path);
    bool CheckTypeSettings();
    void ClearRegistries();
    void ConnectEditors();
    void DisconnectEditors();
    void ConnectCellSignals();
    void DisconnectCellSignals();
    // Runs change with the table's own cell slot removed, so program-made writes keep their colours.
    void WithCellSlotSuspended(QTableWidget* table, const std::function<void()>& change);

    // Page reset.
    void ResetAllPages();

    // Type and IC-solution selection.
    void SetupTypeCombos(QTableWidget* pinTable, QComboBox* typeCombo, QComboBox* spiCombo,
                         QLabel* countLabel);
    void SetupButtonTypes();
    void MatchTypeCombos(const QString& x, const QString& y);
    void ApplyTypePair(const QString& x, const QString& y, int xSpi, int ySpi);
    void FitPinColumns(QTableWidget* pinTable, int first, int last, QComboBox* typeCombo, int axis);
    void CheckButtonPinRange(int first, int last, const QString& type);

    // Pin, option and local-pattern tables.
    void OpenOptionEditor(QTableWidget* table, int tableIndex, bool isNew);
    void RemoveOptionColumn(QTableWidget* table, QLabel* countLabel);
    void OptionCheckChanged(int state, QLineEdit* edit, QLineEdit* defaultEdit);
    // The Add New, Edit and Remove menu of an option table, run with its cell slot suspended.
    void RunTableMenu(QTableWidget* table, void (NimboConfig::*newSlot)(), void (NimboConfig::*editSlot)(),
                      void (NimboConfig::*removeSlot)());

    // EEPROM page: moves one row, its value cell keeping its kind.
    void swichRows(int from, int to);
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Saving.
    void ResetCurrentCells();
    void RemoveInvalidButtonSettings();
    bool SaveTreeAs(const QString& path);
    bool CopyFileOver(const QString& from, const QString& to);
    // False when the document could not be written; the edits then stay.
    bool SaveFile();
    // The error box of a failed save: text, then on a line of its own why, where that is known.
    void SaveFailed(const QString& text, const QString& problem);

    // New document from the wizard.
    void CreateFromWizard(bool fresh);
    int FindEepromRow(const QString& name) const;
    void SetEepromValue(const QString& name, const QString& value);
    void UpdateEepromValue(const QString& name, const QString& value);

public slots:
    void InitReadFile();
    void Exit();
    void Settings();
    void About();

    void Open();
    void Save();
    void SaveAs();
    void Reload();
    void OpenFileWithEdit();
    void OpenFileWithBrowser();
    void Generate();
    void CreateXml();
    void LoadTempXML();

    void TextEditChange();
    void TextChange(const QString& text);
    void CheckBoxChange(int state);
    void ItemChange(QTableWidgetItem* item);
    void TableCellChange(int row, int column);

    void SelectType(int index);
    void SelectTypeX(const QString& type);
    void SelectTypeY(const QString& type);
    void SelectTypeB(const QString& type);
    void EpromValueChange(int index);
    void IcSolutionChange(int row, int column);
    void XCellChange(int row, int column);
    void YCellChange(int row, int column);
    // An option or button cell edited by the user counts as set.
    void MethodXCellChange(int row, int column);
    void MethodYCellChange(int row, int column);
    void MethodXWaterCellChange(int row, int column);
    void MethodYWaterCellChange(int row, int column);
    void ButtonOptionCellChange(int row, int column);
    void ButtonConnectionChanged(int row, int column);

    void NimboXPinContextMenu(const QPoint& pos);
    void NimboYPinContextMenu(const QPoint& pos);
    void XQuickFill();
    void YQuickFill();
    void OptionXContextMenu(const QPoint& pos);
    void OptionYContextMenu(const QPoint& pos);
    void OptionXWaterContextMenu(const QPoint& pos);
    void OptionYWaterContextMenu(const QPoint& pos);
    void OpenXNew();
    void OpenXAdd();
    void OpenYNew();
    void OpenYAdd();
    void OpenXWaterNew();
    void OpenXWaterAdd();
    void OpenYWaterNew();
    void OpenYWaterAdd();
    void OpenXRemove();
    void OpenYRemove();
    void OpenXWaterRemove();
    void OpenYWaterRemove();
    void OpenXEdit(int row, int column);
    void OpenYEdit(int row, int column);
    void OpenXWaterEdit(int row, int column);
    void OpenYWaterEdit(int row, int column);
    void LiftChanged(const QString& text);
    void SenseChanged(const QString& text);
    void change1(int state);
    void change2(int state);
    void change3(int state);
    void change4(int state);
    void change5(int state);
    void change6(int state);
    void change7(int state);
    void change8(int state);
    void change9(int state);
    void change10(int state);
    void AddPattern();
    void RemovePattern();

    void SetupCommandContextMenu(const QPoint& pos);
    void OpenWaterAdd();
    void OpenWaterRemove();
    void ButtonSupport(bool on);
    void ToolbarShow(bool visible);
    void ToolBarChanged(bool visible);

    void EEPRomContextMenu(const QPoint& pos);
    void removeEEPRom();
    void ButtonPinContextMenu(const QPoint& pos);
    void ButtonPinNew();
    void ButtonPinEdit();
    void ButtonPinRemove();
    void OpenButtonConnectionEdit(int row, int column);
    void OptionButtonContextMenu(const QPoint& pos);
    void OpenButtonNew();
    void OpenButtonAdd();
    void OpenButtonRemove();
    void OpenButtonEdit(int row, int column);
    void ListWidgetContextMenu(const QPoint& pos);
    void Font();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // New document: the question before it and the wizard's values written into the pages.
    bool SaveBeforeNewDocument();
    QStringList WriteWizardValues(const WizardDialog& wizard);
    void MakeConnections();
    void ConnectTables();
    void OpenOptionEditorAt(QTableWidget* table, int tableIndex, int column);
    void ConnectPages();
    // Runs a context menu at the cursor; the chosen entry's slot has run when it returns.
    QAction* RunMenu(QMenu* menu);
    void EditButtonPin(int column);
    void EditButtonOption(int column);
    void ConnectTypeCombos();
    void DisconnectTypeCombos();
    void ConnectIcSolution();
    void DisconnectIcSolution();
    void UpdateSetupCommandMenu();
    void ConnectSetupCell(QComboBox* box, int row, int column);
    void SetupDefaultChange(int row, int column, const QString& value);
    // Options that leave a field of the default command unset show the command's value.
    void ShowInheritedValue(int row, int column, const QString& value);
    void ShowInheritedDefaults();
    void SelectAxisType(const QString& type, int axis);
    void CountElectrodes(QTableWidget* pinTable, QLabel* label);
    void MarkModified();
    void MarkCellSet(QTableWidget* table, int row, int column);
    QMetaObject::Connection ConnectCellSlot(QTableWidget* table);
    // Shows title with the mark when the document is modified.
    void SetTitle(const QString& title);
    void UpdateTitle();
    bool AskSaveFirst(const QString& text, QMessageBox::StandardButtons buttons,
                      QMessageBox::StandardButton defaultButton, QMessageBox::StandardButton* answer);
    void StampRevisionDate();
    // Takes the pages back into the tree.
    void CollectPages();
    void RemoveSettingsFileIfNoDocument();
    // Hands the document to the desktop; a program that cannot be started is reported by name.
    bool OpenExternally(const QString& program);

    std::unique_ptr<Ui::NimboConfigClass> ui;
    std::unique_ptr<QSettings> settings;
    // The loaded XML tree the document's nodes point into; lives as long as the document.
    morvel_gui::XmlTree xml_;
    std::unique_ptr<EditorDocument> tree;
    DocumentFactory documentFactory_;
    QString baseTitle;
    bool loading = true;
    bool documentLoaded = false;
    bool waterCommandShown = false;
    QStringList unavailableButtonPins;
    // The modified mark is kept here, so a "*" in a document's path never counts as one.
    bool modified_ = false;
    QString plainTitle_;

    SignalSet editorSignals_;
    // The cell signal set: each table's connection to its own cell slot.
    QHash<QTableWidget*, QMetaObject::Connection> cellSignals_;
    SignalSet icSolutionSignals_;
    // The EEPROM table's link to the IC solution; a row move lifts it while the row is half-built.
    QMetaObject::Connection icSolutionCell_;
    SignalSet typeComboSignals_;
    // Made by the type combos' set and by the load's IC-solution set; it exists once.
    QMetaObject::Connection selectTypeConnection_;
    QMetaObject::Connection setupMenuConnection_;
};
