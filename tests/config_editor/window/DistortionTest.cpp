// A distortion value chosen in its box is an edit like any other: marked, saved, reloaded.
#include "config_editor/dialogs/AddEEPROMParameters.h"
#include "config_editor/window/WindowFixture.h"
#include "ui_AddEEPROMParameters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace {

// A file that does not open fails the test with its name, but empty data is still returned and the
// caller goes on.
QByteArray Data(const char* name)
{
    QFile file(QStringLiteral(NIMBO_WINDOW_TEST_DATA "/") + QString::fromLatin1(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// The test panel, whose buttons block has a distortion parameter, with one of the given word.
QByteArray PanelWithDistortion(const QByteArray& word, bool withDistortion = true)
{
    QByteArray text = Data("PanelWithButtons.xml");
    // The option is inserted by replacing the closing eprom_param line, so it becomes the block's
    // last option; with withDistortion false the panel comes back unchanged.
    if (withDistortion)
        text.replace("\n  </eprom_param>\n",
                     "\n    <option>\n      <name>EEP_DISTORTION_X</name>\n      <value>" + word +
                         "</value>\n    </option>\n  </eprom_param>\n");
    return text;
}

class DistortionTest : public WindowTest
{
protected:
    void Load(const QByteArray& document)
    {
        // The real document is used here. The toolchain's eeprom source gets an extra define for
        // EEP_BUTTON_DISTO, the parameter the tests later look for in the button EEPROM table.
        fakeDocument_ = false;
        app_.write("toolchain/MORVEL_eeprom.c",
                   Data("MORVEL_eeprom.c") + "\t#define EEP_BUTTON_DISTO NO_DISTO\n");
        WriteConf("Morvel_Environment", app_.file("toolchain"));
        WriteConf("Nimbo_Solution", "NimboC");
        WriteConf("LastFile", Doc("panel.xml", document));
        Start();
        // An assertion that fails inside this void helper only returns from Load, and the test
        // body then keeps running.
        ASSERT_TRUE(window_->IsDocumentLoaded()) << Status().toStdString();
        ASSERT_FALSE(window_->IsModified());
    }
    QString Saved() { return QString::fromUtf8(app_.read("panel.xml")); }
    // Compares the name against column 0, skipping rows that have no item there; returns -1 when
    // no row matches.
    static int RowOf(const QTableWidget* table, const QString& name)
    {
        for (int row = 0; row < table->rowCount(); ++row) {
            if (table->item(row, 0) && table->item(row, 0)->text() == name)
                return row;
        }
        return -1;
    }
    static QComboBox* BoxOf(const QTableWidget* table, const QString& name)
    {
        const int row = RowOf(table, name);
        // The box is the cell widget in column 1; the result is null when the row is missing or
        // that cell holds no combo box.
        return row < 0 ? nullptr : qobject_cast<QComboBox*>(table->cellWidget(row, 1));
    }
    // Chooses word in the parameter's box, checks the mark, saves and checks file and reload.
    void ChooseSaveAndReload(QTableWidget* table, const QString& name, const QString& word)
    {
        QComboBox* box = BoxOf(table, name);
        ASSERT_NE(box, nullptr) << name.toStdString();
        // The spy checks that choosing a word raises exactly one cellChanged, and that it is for
        // the parameter's own row.
        QSignalSpy cells(table, &QTableWidget::cellChanged);
        box->setCurrentIndex(box->findText(word));
        ASSERT_EQ(cells.size(), 1);
        EXPECT_EQ(cells[0][0].toInt(), RowOf(table, name));
        EXPECT_TRUE(window_->IsModified());
        EXPECT_TRUE(window_->windowTitle().endsWith('*'));
        window_->Save();
        EXPECT_FALSE(window_->IsModified()) << Status().toStdString();
        // The option is accepted at either of the two indent levels it may have in the saved file.
        EXPECT_TRUE(Saved().contains("<name>" + name + "</name>\n      <value>" + word + "</value>") ||
                    Saved().contains("<name>" + name + "</name>\n        <value>" + word + "</value>"))
            << Saved().toStdString();
        // The box is looked up again because the save reloads the document, so the box held before
        // may no longer be the one shown.
        QComboBox* reloaded = BoxOf(table, name);
        ASSERT_NE(reloaded, nullptr);
        EXPECT_EQ(reloaded->currentText(), word);
    }
};

TEST_F(DistortionTest, AChangeInEitherEepromTableIsMarkedSavedAndReloaded)
{
    Load(PanelWithDistortion("NO_DISTO"));
    ChooseSaveAndReload(ui()->tableWidgetEEPRom, "EEP_DISTORTION_X", "STRONG_DISTO_NEG");
    ChooseSaveAndReload(ui()->tableWidgetButtonEeprom, "EEP_BUTTON_DISTO", "STRONG_DISTO_POS");
}

TEST_F(DistortionTest, AMovedRowKeepsItsWordAndItsBoxStillMarks)
{
    Load(PanelWithDistortion("LIGHT_DISTO_NEG"));
    QTableWidget* table = ui()->tableWidgetEEPRom;
    const int row = RowOf(table, "EEP_DISTORTION_X");
    ASSERT_GT(row, 0);
    table->setCurrentCell(row, 0);
    // Ctrl+Up on the current row moves it up one row, and the move by itself marks the document
    // modified.
    QTest::keyClick(table, Qt::Key_Up, Qt::ControlModifier);
    ASSERT_EQ(RowOf(table, "EEP_DISTORTION_X"), row - 1);
    EXPECT_EQ(BoxOf(table, "EEP_DISTORTION_X")->currentText(), "LIGHT_DISTO_NEG");
    EXPECT_TRUE(window_->IsModified());
    ChooseSaveAndReload(table, "EEP_DISTORTION_X", "STRONG_DISTO_POS");
    EXPECT_EQ(RowOf(table, "EEP_DISTORTION_X"), row - 1);
}

TEST_F(DistortionTest, AnAddedParameterMarksAndItsBoxMarks)
{
    Load(PanelWithDistortion(QByteArray(), false));
    // The handler runs when the add dialog opens: it checks that the distortion parameter is
    // offered, ticks it and presses OK.
    OnModal modal([](QWidget* widget) {
        auto* adder = qobject_cast<AddEEPROMParameters*>(widget);
        ASSERT_NE(adder, nullptr);
        ASSERT_NE(adder->Offer("EEP_DISTORTION_X"), nullptr);
        adder->Offer("EEP_DISTORTION_X")->setChecked(true);
        QTest::mouseClick(adder->form()->ok_pushButton, Qt::LeftButton);
    });
    // With no current cell, the context menu is raised on an empty selection, and the prompt
    // answers it with Add New.
    ui()->tableWidgetEEPRom->setCurrentCell(-1, -1);
    prompt_.AnswerMenu("Add New");
    // Emitting the signal directly opens the window's context menu without a real mouse event.
    emit ui()->tableWidgetEEPRom->customContextMenuRequested(QPoint(1, 1));
    EXPECT_TRUE(window_->IsModified());
    ChooseSaveAndReload(ui()->tableWidgetEEPRom, "EEP_DISTORTION_X", "LIGHT_DISTO_POS");
}

TEST_F(DistortionTest, AnUnknownWordIsShownNotedAndSavedUnchanged)
{
    Load(PanelWithDistortion("MEDIUM_DISTO_POS"));
    QComboBox* box = BoxOf(ui()->tableWidgetEEPRom, "EEP_DISTORTION_X");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->currentText(), "MEDIUM_DISTO_POS");
    // A word outside the box's choices is still shown as its current text, and the status line
    // names both the parameter and the word.
    EXPECT_EQ(box->count(), 6);
    EXPECT_TRUE(Status().contains("EEP_DISTORTION_X") && Status().contains("MEDIUM_DISTO_POS"))
        << Status().toStdString();
    // An unrelated edit makes the save happen, and the distortion word must come back unchanged.
    ui()->lineEditproject->setText("Edited");
    window_->Save();
    EXPECT_TRUE(Saved().contains("<name>EEP_DISTORTION_X</name>\n      <value>MEDIUM_DISTO_POS</value>"))
        << Saved().toStdString();
    EXPECT_EQ(BoxOf(ui()->tableWidgetEEPRom, "EEP_DISTORTION_X")->currentText(), "MEDIUM_DISTO_POS");
}

} // namespace
