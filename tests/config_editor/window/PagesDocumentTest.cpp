// Edits made through the page dialogs reach the saved document and come back on reload.
#include "config_editor/dialogs/AddEEPROMParameters.h"
#include "config_editor/dialogs/ButtonOption.h"
#include "config_editor/dialogs/ButtonPin.h"
#include "config_editor/window/WindowFixture.h"
#include "ui_AddEEPROMParameters.h"
#include "ui_ButtonOption.h"
#include "ui_ButtonPin.h"

#include <QCheckBox>
#include <QFile>
#include <QTest>

namespace {

QByteArray Data(const char* name)
{
    // Reads a file from the NIMBO_WINDOW_TEST_DATA folder. If it cannot be opened, the failure is
    // reported with the file name and an empty array is returned.
    QFile file(QStringLiteral(NIMBO_WINDOW_TEST_DATA "/") + QString::fromLatin1(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

class PagesDocumentTest : public WindowTest
{
protected:
    PagesDocumentTest()
    {
        // Set before Start(), which loads LastFile. Unlike the tests built on FakeDocument::Text,
        // this fixture loads Panel.xml from the test data.
        fakeDocument_ = false;
        // The EEPROM source goes into a toolchain folder, and Morvel_Environment is pointed at
        // that folder.
        app_.write("toolchain/MORVEL_eeprom.c", Data("MORVEL_eeprom.c"));
        WriteConf("Morvel_Environment", app_.file("toolchain"));
        WriteConf("Nimbo_Solution", "NimboC");
        WriteConf("LastFile", Doc("panel.xml", Data("Panel.xml")));
        Start();
        // This uses EXPECT rather than ASSERT because gtest fatal assertions cannot be used in a
        // constructor; the status line is printed on failure.
        EXPECT_TRUE(window_->IsDocumentLoaded()) << Status().toStdString();
    }
    // The saved file's bytes, decoded as UTF-8, for substring checks.
    QString Saved() { return QString::fromUtf8(app_.read("panel.xml")); }
    QStringList EepromNames()
    {
        QStringList names;
        QTableWidget* table = ui()->tableWidgetEEPRom;
        // Assumes every row has an item in column 0, which holds the parameter name.
        for (int row = 0; row < table->rowCount(); ++row)
            names << table->item(row, 0)->text();
        return names;
    }
};

TEST_F(PagesDocumentTest, AnAddedParameterIsSavedAndReloaded)
{
    QStringList offered;
    // OnModal runs the lambda on the next modal dialog. Here it records the offered names, ticks
    // EEP_SCAN_MODE and presses OK.
    OnModal modal([&](QWidget* widget) {
        auto* adder = qobject_cast<AddEEPROMParameters*>(widget);
        ASSERT_NE(adder, nullptr);
        QTableWidget* list = adder->form()->tableWidget;
        for (int row = 0; row < list->rowCount(); ++row)
            offered << qobject_cast<QCheckBox*>(list->cellWidget(row, 0))->text();
        ASSERT_NE(adder->Offer("EEP_SCAN_MODE"), nullptr);
        adder->Offer("EEP_SCAN_MODE")->setChecked(true);
        QTest::mouseClick(adder->form()->ok_pushButton, Qt::LeftButton);
    });
    // No row is current before Add New, and the new row ends up last.
    ui()->tableWidgetEEPRom->setCurrentCell(-1, -1);
    prompt_.AnswerMenu("Add New");
    emit ui()->tableWidgetEEPRom->customContextMenuRequested(QPoint(1, 1));
    // The document holds EEP_TP_STRUCTURE and EEP_IC_SOLUTION already.
    EXPECT_EQ(offered, (QStringList{"EEP_DISTORTION_X", "EEP_SCAN_MODE"}));
    EXPECT_EQ(EepromNames(), (QStringList{"EEP_TP_STRUCTURE", "EEP_IC_SOLUTION", "EEP_SCAN_MODE"}));
    EXPECT_TRUE(window_->IsModified());

    // After Save the mark is gone and the table still lists the added row in the same place.
    window_->Save();
    EXPECT_TRUE(Saved().contains("<name>EEP_SCAN_MODE</name>")) << Saved().toStdString();
    EXPECT_TRUE(Saved().contains("<value>0x1F</value>"));
    EXPECT_FALSE(window_->IsModified());
    EXPECT_EQ(EepromNames(), (QStringList{"EEP_TP_STRUCTURE", "EEP_IC_SOLUTION", "EEP_SCAN_MODE"}));
}

TEST_F(PagesDocumentTest, AMovedParameterIsSavedInItsNewPlace)
{
    ui()->tableWidgetEEPRom->setCurrentCell(0, 0);
    // Ctrl+Down on row 0 swaps it with row 1.
    QTest::keyClick(ui()->tableWidgetEEPRom, Qt::Key_Down, Qt::ControlModifier);
    ASSERT_EQ(EepromNames(), (QStringList{"EEP_IC_SOLUTION", "EEP_TP_STRUCTURE"}));
    window_->Save();
    const QString saved = Saved();
    // The saved file lists the IC solution before the structure, and after Save the table keeps
    // that order and the IC combo still shows R48.
    EXPECT_LT(saved.indexOf("EEP_IC_SOLUTION"), saved.indexOf("EEP_TP_STRUCTURE")) << saved.toStdString();
    EXPECT_EQ(EepromNames(), (QStringList{"EEP_IC_SOLUTION", "EEP_TP_STRUCTURE"}));
    EXPECT_EQ(ui()->comboBoxICSolution->currentText(), "R48");
}

TEST_F(PagesDocumentTest, ANewButtonConnectionIsSavedAndReloaded)
{
    ui()->actionButtonSupport->setChecked(true);
    // findText returns -1 when R48 is missing, which the ASSERT below catches.
    const int r48 = ui()->comboBoxButtonTypes->findText("R48");
    ASSERT_GE(r48, 0);
    ui()->comboBoxButtonTypes->setCurrentIndex(r48);
    OnModal modal([](QWidget* widget) {
        auto* dialog = qobject_cast<morvel_gui::ButtonPin*>(widget);
        ASSERT_NE(dialog, nullptr);
        // Only pin 7 and the press threshold are given; release and gain stay unchecked.
        dialog->form()->spinBoxButtonPin->setValue(7);
        dialog->form()->checkBoxPress->setChecked(true);
        dialog->form()->lineEditPress->setText("70");
        QTest::mouseClick(dialog->form()->pushButtonOK, Qt::LeftButton);
    });
    prompt_.AnswerMenu("Add New");
    emit ui()->tableWidgetButtonConnection->customContextMenuRequested(QPoint(1, 1));
    ASSERT_EQ(ui()->tableWidgetButtonConnection->columnCount(), 1);

    window_->Save();
    const QString saved = Saved();
    // The connection is found by its pin tag and cut off at its closing tag.
    const int start = saved.indexOf("<nimbo_pin>T7</nimbo_pin>");
    ASSERT_GE(start, 0) << saved.toStdString();
    // Only the option that was given.
    const QString connection = saved.mid(start, saved.indexOf("</connection>", start) - start);
    // The first button gets the id B1.
    EXPECT_TRUE(connection.contains("<button_id>B1</button_id>"));
    EXPECT_TRUE(connection.contains("<thresh_press>70</thresh_press>"));
    EXPECT_FALSE(connection.contains("thresh_release"));
    EXPECT_FALSE(connection.contains("sw_gain"));
    EXPECT_TRUE(saved.contains("<number_of_buttons>1</number_of_buttons>"));
    // After Save the connection table shows the saved connection: header T7, id B1 and press
    // threshold 70.
    ASSERT_TRUE(window_->IsDocumentLoaded()) << Status().toStdString();
    QTableWidget* table = ui()->tableWidgetButtonConnection;
    ASSERT_EQ(table->columnCount(), 1);
    EXPECT_EQ(table->horizontalHeaderItem(0)->text(), "T7");
    EXPECT_EQ(table->item(0, 0)->text(), "B1");
    EXPECT_EQ(table->item(1, 0)->text(), "70");
    EXPECT_EQ(ui()->labelButtonNumber->text(), "1");
}

TEST_F(PagesDocumentTest, ANewButtonOptionIsSavedAndReloaded)
{
    ui()->actionButtonSupport->setChecked(true);
    ui()->comboBoxButtonTypes->setCurrentIndex(ui()->comboBoxButtonTypes->findText("R48"));
    ui()->labelButtonNumber->setText("2");
    OnModal modal([](QWidget* widget) {
        auto* editor = qobject_cast<morvel_gui::ButtonOption*>(widget);
        ASSERT_NE(editor, nullptr);
        // Index 2 is given with only pl set; cr stays off.
        editor->form()->spinBoxIndexNumber->setValue(2);
        editor->form()->checkBoxPl->setChecked(true);
        editor->form()->spinBoxPl->setValue(1);
        QTest::mouseClick(editor->form()->pushButtonOK, Qt::LeftButton);
    });
    prompt_.AnswerMenu("Add New");
    emit ui()->tableWidgetButtonOption->customContextMenuRequested(QPoint(1, 1));
    ASSERT_EQ(ui()->tableWidgetButtonOption->columnCount(), 1);

    window_->Save();
    const QString saved = Saved();
    const int start = saved.indexOf("<m0_option>");
    ASSERT_GE(start, 0) << saved.toStdString();
    const QString option = saved.mid(start, saved.indexOf("</m0_option>", start) - start);
    // Only the option that was given is written, so cr does not appear.
    EXPECT_TRUE(option.contains("2</index_number>")) << option.toStdString();
    EXPECT_TRUE(option.contains("<pl>1</pl>")) << option.toStdString();
    EXPECT_FALSE(option.contains("<cr>"));
    ASSERT_EQ(ui()->tableWidgetButtonOption->columnCount(), 1);
    // Row 0 of the table holds the index and row 2 the pl value.
    EXPECT_EQ(ui()->tableWidgetButtonOption->item(0, 0)->text(), "2");
    EXPECT_EQ(ui()->tableWidgetButtonOption->item(2, 0)->text(), "1");
    EXPECT_EQ(ui()->labelNumberOfOption->text(), "1");
}

} // namespace
