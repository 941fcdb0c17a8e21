/*
 * Declares the form that keeps pointers to the wizard's widgets, split into the shared controls
 * and one group of fields per page. The struct owns nothing itself: setupUi gives every widget a
 * Qt parent inside the dialog passed in, and the dialog deletes them. Every pointer stays null
 * until setupUi has run on a dialog.
 */
#pragma once

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>

namespace Ui {

// The wizard's form: four pages of project, hardware, pin and button values, a page list
// beside them and the Backward, Forward, Temp Save and Finish buttons below.
class WizardDialog
{
public:
    // Creates every widget inside dialog, fixes the dialog's size and fills all the pointer fields
    // below; it must run before any field is read.
    void setupUi(QDialog* dialog);

    // Four rows with empty text, one beside each page of the stack.
    QListWidget* listWidget = nullptr;
    // Holds page_2, page_4, page and page_3 at indexes 0 to 3, and starts on index 3.
    QStackedWidget* stackedWidget = nullptr;
    QFrame* frame = nullptr;
    // None of these four buttons is auto-default, so Enter in a field presses none of them.
    QPushButton* pushButtonBackward = nullptr;
    QPushButton* pushButtonForward = nullptr;
    QPushButton* pushButtonTempSave = nullptr;
    QPushButton* pushButtonFinish = nullptr;

    // Page 0: general information.
    QWidget* page_2 = nullptr;
    QLineEdit* lineEditTPSupplierName = nullptr;
    QLineEdit* lineEditCustomerName = nullptr;
    QLineEdit* lineEditProjectName = nullptr;
    QLineEdit* lineEditSensorMaker = nullptr;
    QLineEdit* lineEditEdit = nullptr;
    QComboBox* comboBoxFingerNumber = nullptr;
    QComboBox* comboBoxFWVersion = nullptr;
    // Disabled by setupUi, so the user cannot edit the date.
    QDateEdit* dateEdit = nullptr;
    QComboBox* comboBoxProductProperty = nullptr;
    QLineEdit* lineEditProjectNickname = nullptr;

    // Page 1: hardware.
    QWidget* page_4 = nullptr;
    QComboBox* comboBoxOSName = nullptr;
    QComboBox* comboBoxInterface = nullptr;
    QComboBox* comboBoxPen = nullptr;
    QComboBox* comboBoxChipLocation = nullptr;
    QComboBox* comboBoxITOType = nullptr;
    QComboBox* comboBoxPatternType = nullptr;
    QComboBox* comboBoxMaterial = nullptr;
    QDoubleSpinBox* doubleSpinBoxThickness = nullptr;
    QComboBox* comboBoxSubstrateMaterial = nullptr;
    QDoubleSpinBox* doubleSpinBoxSubstrateThickness = nullptr;
    QDoubleSpinBox* doubleSpinBoxPitchSizeX = nullptr;
    QDoubleSpinBox* doubleSpinBoxPitchSizeY = nullptr;
    QDoubleSpinBox* doubleSpinBoxTPSize = nullptr;

    // Page 2: pins.
    QWidget* page = nullptr;
    // Gets no items from setupUi.
    QComboBox* comboBoxICSolution = nullptr;
    // The X-axis group; its Normal and Inverse buttons are exclusive only with each other.
    QGroupBox* groupBox = nullptr;
    QSpinBox* spinBoxXElectrodesNumber = nullptr;
    QSpinBox* spinBoxXPinStart = nullptr;
    QSpinBox* spinBoxXPinEnd = nullptr;
    QRadioButton* radioButtonXNormal = nullptr;
    QRadioButton* radioButtonXInverse = nullptr;
    QSpinBox* spinBoxXFirstDummy = nullptr;
    QSpinBox* spinBoxXLastDummy = nullptr;
    // The Y-axis group, laid out like groupBox, with its own exclusive Normal and Inverse pair.
    QGroupBox* groupBox_2 = nullptr;
    QSpinBox* spinBoxYElectrodesNumber = nullptr;
    QSpinBox* spinBoxYPinStart = nullptr;
    QSpinBox* spinBoxYPinEnd = nullptr;
    QRadioButton* radioButtonYNormal = nullptr;
    QRadioButton* radioButtonYInverse = nullptr;
    QSpinBox* spinBoxYFirstDummy = nullptr;
    QSpinBox* spinBoxYLastDummy = nullptr;

    // Page 3: buttons.
    QWidget* page_3 = nullptr;
    // Offers 0B to 8B, with 0B preselected.
    QComboBox* comboBoxButtonNumber = nullptr;
    QComboBox* comboBoxButtonType = nullptr;
    QSpinBox* spinBoxButtonStart = nullptr;
    QSpinBox* spinBoxButtonEnd = nullptr;
    QRadioButton* radioButtonNormal = nullptr;
    QRadioButton* radioButtonInverse = nullptr;
    QSpinBox* spinBoxLiftButton = nullptr;
    QSpinBox* spinBoxUnusedButton = nullptr;
    // An empty filler that takes most of the spare height below the button fields.
    QWidget* widget_6 = nullptr;
};

} // namespace Ui
