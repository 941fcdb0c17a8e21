/*
 * Tests the dialog that offers EEPROM parameters which the chain's source file defines but the
 * document table lacks, and that adds the ticked ones to that table. The fixture writes a source
 * file with five defines and points the stored Morvel_Environment setting at its folder. It then
 * parses that file into node_ and seeds the document table with two rows. Each test builds the
 * dialog with Make, ticks parameters by name through Offer, and reads back either the dialog's
 * list with Offered or the document table with Names.
 */
#include "config_editor/dialogs/AddEEPROMParameters.h"
#include "config_editor/model/EepromNode.h"
#include "config_editor/support/FormFixture.h"
#include "images/ConfSettings.h"
#include "support/TempAppDir.h"
#include "ui_AddEEPROMParameters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QColor Added("#FF83FA");

class AdderTest : public ::testing::Test
{
protected:
    AdderTest()
    {
        // Five defines, one of them EEP_TP_STRUCTURE, which the document table also holds; the
        // tests expect exactly three of the others to be offered.
        app_.write("chain/MORVEL_eeprom.c", "\t#define EEP_TP_STRUCTURE 12\n"
                                            "\t#define EEP_SCAN_MODE 0x1F\n"
                                            "\t#define EEP_DISTORTION_X STRONG_DISTO_NEG\n"
                                            "\t#define EEP_DISTORTION_Y ODD_DISTO\n"
                                            "\t#define EEP_BUTTON_SCAN 0\n");
        // The setting is written and synced before ParseEepromSource runs below, and that parse is
        // expected to succeed.
        QSettings conf(morvel_gui::ConfFilePath(), QSettings::IniFormat);
        conf.setValue("Morvel_Environment", app_.file("chain"));
        conf.sync();
        EXPECT_TRUE(node_.ParseEepromSource());
        // The document holds EEP_TP_STRUCTURE and one more row.
        Row("EEP_TP_STRUCTURE", "12");
        Row("EEP_OTHER", "1");
    }
    // Appends one row to the document table, with the name in column 0 and the value in column 1.
    void Row(const QString& name, const QString& value)
    {
        QTableWidget* table = form_.ui()->tableWidgetEEPRom;
        const int row = table->rowCount();
        table->setRowCount(row + 1);
        table->setItem(row, 0, new QTableWidgetItem(name));
        table->setItem(row, 1, new QTableWidgetItem(value));
    }
    AddEEPROMParameters* Make(morvel_gui::EepromNode* node)
    {
        // Replaces any earlier dialog, so each call reads the table and node as they are now; node
        // may be null.
        dialog_.reset(new AddEEPROMParameters(form_.window(), node, form_.ui()));
        return dialog_.get();
    }
    // Each entry joins the check box text and the value cell, e.g. "EEP_SCAN_MODE=0x1F".
    QStringList Offered()
    {
        QStringList names;
        QTableWidget* list = dialog_->form()->tableWidget;
        for (int row = 0; row < list->rowCount(); ++row)
            names << qobject_cast<QCheckBox*>(list->cellWidget(row, 0))->text() + "=" +
                         list->item(row, 1)->text();
        return names;
    }
    QStringList Names()
    {
        QStringList names;
        QTableWidget* table = form_.ui()->tableWidgetEEPRom;
        for (int row = 0; row < table->rowCount(); ++row)
            names << (table->item(row, 0) ? table->item(row, 0)->text() : QString());
        return names;
    }
    void Tick(const QString& name)
    {
        // Finds the box by parameter name; the assertion message carries the name, so a missing
        // parameter is named in the failure.
        QCheckBox* box = dialog_->Offer(name);
        ASSERT_NE(box, nullptr) << name.toStdString();
        box->setChecked(true);
    }

    TempAppDir app_;
    FormFixture form_;
    morvel_gui::EepromNode node_{false};
    std::unique_ptr<AddEEPROMParameters> dialog_;
};

TEST_F(AdderTest, OffersTheMissingParametersInNameOrder)
{
    Make(&node_);
    EXPECT_EQ(dialog_->windowTitle(), "Add EEPROM Parameters");
    // Only the three missing names are offered, sorted by name, and none is ticked at first.
    EXPECT_EQ(Offered(), (QStringList{"EEP_DISTORTION_X=STRONG_DISTO_NEG", "EEP_DISTORTION_Y=ODD_DISTO",
                                      "EEP_SCAN_MODE=0x1F"}));
    for (int row = 0; row < 3; ++row)
        EXPECT_FALSE(qobject_cast<QCheckBox*>(dialog_->form()->tableWidget->cellWidget(row, 0))->isChecked());
}

TEST_F(AdderTest, WithoutADocumentTheListIsEmptyAndOkAddsNothing)
{
    Make(nullptr);
    EXPECT_EQ(dialog_->form()->tableWidget->rowCount(), 0);
    dialog_->show();
    QTest::mouseClick(dialog_->form()->ok_pushButton, Qt::LeftButton);
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_EQ(Names(), (QStringList{"EEP_TP_STRUCTURE", "EEP_OTHER"}));
}

// current is the document row selected before the dialog opens, or -1 for no selection.
struct Placement
{
    int current;
    QStringList names;
};

class AdderPlacementTest : public AdderTest, public ::testing::WithParamInterface<Placement>
{
};

TEST_P(AdderPlacementTest, TickedRowsGoAboveTheCurrentRowOrAtTheEnd)
{
    // Selects a row only for a non-negative index, so -1 leaves the table without a current cell.
    if (GetParam().current >= 0)
        form_.ui()->tableWidgetEEPRom->setCurrentCell(GetParam().current, 0);
    Make(&node_);
    // Ticked in reverse name order, yet both expected results list DISTORTION_X before SCAN_MODE.
    Tick("EEP_SCAN_MODE");
    Tick("EEP_DISTORTION_X");
    dialog_->show();
    QTest::mouseClick(dialog_->form()->ok_pushButton, Qt::LeftButton);
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_EQ(Names(), GetParam().names);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, AdderPlacementTest,
    ::testing::Values(Placement{1, {"EEP_TP_STRUCTURE", "EEP_DISTORTION_X", "EEP_SCAN_MODE", "EEP_OTHER"}},
                      Placement{-1, {"EEP_TP_STRUCTURE", "EEP_OTHER", "EEP_DISTORTION_X", "EEP_SCAN_MODE"}}));

TEST_F(AdderTest, AddedRowsAreColouredAndDistortionsGetTheirBox)
{
    Make(&node_);
    Tick("EEP_SCAN_MODE");
    Tick("EEP_DISTORTION_X");
    Tick("EEP_DISTORTION_Y");
    dialog_->add_parameters();
    QTableWidget* table = form_.ui()->tableWidgetEEPRom;
    // Two rows kept plus three appended in name order: DISTORTION_X at 2, DISTORTION_Y at 3,
    // SCAN_MODE at 4.
    ASSERT_EQ(table->rowCount(), 5);
    // Row 2: a plain value, both cells coloured.
    EXPECT_EQ(table->item(4, 0)->text(), "EEP_SCAN_MODE");
    EXPECT_EQ(table->item(4, 1)->text(), "0x1F");
    EXPECT_EQ(table->item(4, 0)->background().color(), Added);
    EXPECT_EQ(table->item(4, 1)->background().color(), Added);
    // A distortion: a box showing the default, only the name coloured.
    auto* box = qobject_cast<QComboBox*>(table->cellWidget(2, 1));
    ASSERT_NE(box, nullptr);
    // Five entries, since STRONG_DISTO_NEG is one of the known words; the box at row 3 gets a
    // sixth for its odd default.
    EXPECT_EQ(box->count(), 5);
    EXPECT_EQ(box->currentText(), "STRONG_DISTO_NEG");
    EXPECT_EQ(table->item(2, 1), nullptr);
    EXPECT_EQ(table->item(2, 0)->background().color(), Added);
    // A distortion default that is none of the five words is kept, as a load keeps one.
    box = qobject_cast<QComboBox*>(table->cellWidget(3, 1));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->count(), 6);
    EXPECT_EQ(box->currentText(), "ODD_DISTO");
}

TEST_F(AdderTest, TheParameterIsFoundByItsNameNotByTheBoxText)
{
    Make(&node_);
    QCheckBox* box = dialog_->Offer("EEP_SCAN_MODE");
    ASSERT_NE(box, nullptr);
    // A style may put an accelerator into a button's text.
    box->setText("&EEP_SCAN_MODE");
    box->setChecked(true);
    dialog_->add_parameters();
    EXPECT_EQ(Names(), (QStringList{"EEP_TP_STRUCTURE", "EEP_OTHER", "EEP_SCAN_MODE"}));
    // The added row still carries the source's value, even though the box text was changed.
    EXPECT_EQ(form_.ui()->tableWidgetEEPRom->item(2, 1)->text(), "0x1F");
}

TEST_F(AdderTest, CancelAddsNothing)
{
    Make(&node_);
    // The ticked box must not matter once Cancel is pressed: the two original rows stay alone.
    Tick("EEP_SCAN_MODE");
    dialog_->show();
    QTest::mouseClick(dialog_->form()->cancel_pushButton, Qt::LeftButton);
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_EQ(Names(), (QStringList{"EEP_TP_STRUCTURE", "EEP_OTHER"}));
}

} // namespace
