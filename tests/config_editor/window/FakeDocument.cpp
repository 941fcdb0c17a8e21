/*
 * An EditorDocument for window tests that reads a small <doc> format into the form and writes it
 * back. Read refuses any document with a refuse element; otherwise it fills the project, type
 * boxes, pin cells, button columns and the IC-solution row. Collect gathers the same fields from
 * the form into saved_ through Text and counts its calls in collected. Save writes saved_ to the
 * path atomically, so Collect must run first or Save writes what saved_ held before. Because Text
 * writes the elements Read looks for, a save followed by a reload round-trips these fields.
 */
#include "config_editor/window/FakeDocument.h"

#include "config_editor/form/NimboConfigForm.h"
#include "config_editor/model/EepromNode.h"
#include "images/ConfSettings.h"
#include "platform/AtomicWrite.h"

#include <QSettings>

namespace {
QString ElementText(mxml_node_t* element)
{
    mxml_node_t* child = mxmlGetFirstChild(element);
    // Only an opaque first child counts, so an empty element, or one whose first child is an
    // element, reads as empty text.
    if (!child || mxmlGetType(child) != MXML_OPAQUE)
        return QString();
    return QString::fromUtf8(mxmlGetOpaque(child));
}

mxml_node_t* Find(mxml_node_t* top, const char* name, mxml_node_t* from = nullptr)
{
    // Given a previous match as from, the search continues after it, always bounded by top.
    return mxmlFindElement(from ? from : top, top, name, nullptr, nullptr, MXML_DESCEND);
}

void SelectText(QComboBox* box, const QString& text)
{
    // A text not in the box makes findText return -1, which leaves the box with no current item.
    box->setCurrentIndex(box->findText(text));
}

QString Escape(const QString& text)
{
    return text.toHtmlEscaped();
}
} // namespace

bool FakeDocument::Read(mxml_node_t* top, Ui::NimboConfigClass* ui)
{
    // A refuse element anywhere makes the read fail before any widget is touched.
    if (Find(top, "refuse"))
        return false;
    // The water command column shows only for a document that has one.
    ui->tableSetupCommand->setColumnHidden(4, !Find(top, "water"));
    if (mxml_node_t* e = Find(top, "project"))
        ui->lineEditproject->setText(ElementText(e));
    if (mxml_node_t* e = Find(top, "x_type"))
        SelectText(ui->comboBoxXtype, ElementText(e));
    if (mxml_node_t* e = Find(top, "y_type"))
        SelectText(ui->comboBoxYtype, ElementText(e));
    // Each pin element sets row 0 of the column its column attribute names; any table attribute
    // other than "y" means the X table.
    for (mxml_node_t* e = Find(top, "pin"); e; e = Find(top, "pin", e)) {
        QTableWidget* table = QString::fromUtf8(mxmlElementGetAttr(e, "table")) == QLatin1String("y")
                                  ? ui->tablepinY
                                  : ui->tablepinX;
        const int column = QString::fromUtf8(mxmlElementGetAttr(e, "column")).toInt();
        table->item(0, column)->setText(ElementText(e));
    }
    QTableWidget* buttons = ui->tableWidgetButtonConnection;
    int count = 0;
    for (mxml_node_t* e = Find(top, "button"); e; e = Find(top, "button", e)) {
        // Each button appends one column, headed by its pin attribute. Columns from an earlier
        // read stay, but the count label counts only this read's buttons.
        const int column = buttons->columnCount();
        buttons->setColumnCount(column + 1);
        buttons->setHorizontalHeaderItem(
            column, new QTableWidgetItem(QString::fromUtf8(mxmlElementGetAttr(e, "pin"))));
        buttons->setItem(0, column, new QTableWidgetItem(ElementText(e)));
        ++count;
    }
    ui->labelButtonNumber->setText(QString::number(count));
    if (mxml_node_t* e = Find(top, "button_type"))
        SelectText(ui->comboBoxButtonTypes, ElementText(e));

    // The EEPROM table's IC-solution row and what it selects.
    const QString solution =
        QSettings(morvel_gui::ConfFilePath(), QSettings::IniFormat).value("Nimbo_Solution").toString();
    if (mxml_node_t* e = Find(top, "ic")) {
        const QString value = ElementText(e);
        QTableWidget* eeprom = ui->tableWidgetEEPRom;
        eeprom->setRowCount(1);
        eeprom->setItem(0, 0, new QTableWidgetItem(QStringLiteral("EEP_IC_SOLUTION")));
        eeprom->setItem(0, 1, new QTableWidgetItem(value));
        // A value other than 0x00 selects a solution and locks both type boxes. A value of 0x00,
        // or no ic element, disables the solution box and unlocks the type boxes.
        if (value != QLatin1String("0x00")) {
            ui->comboBoxICSolution->setCurrentIndex(
                morvel_gui::IcSolutionIndex(value.toStdString(), solution));
            ui->comboBoxICSolution->setEnabled(true);
            ui->comboBoxXtype->setEnabled(false);
            ui->comboBoxYtype->setEnabled(false);
            return true;
        }
    }
    ui->comboBoxICSolution->setEnabled(false);
    ui->comboBoxXtype->setEnabled(true);
    ui->comboBoxYtype->setEnabled(true);
    return true;
}

void FakeDocument::Collect(Ui::NimboConfigClass* ui)
{
    ++collected;
    QByteArray extra;
    for (QTableWidget* table : {ui->tablepinX, ui->tablepinY}) {
        for (int column = 0; column < table->columnCount(); ++column) {
            QTableWidgetItem* item = table->item(0, column);
            // Empty and hidden columns are skipped, so pins that a narrower type hides are not
            // written.
            if (!item || item->text().isEmpty() || table->isColumnHidden(column))
                continue;
            extra += QStringLiteral("<pin table=\"%1\" column=\"%2\">%3</pin>\n")
                         .arg(table == ui->tablepinX ? QStringLiteral("x") : QStringLiteral("y"))
                         .arg(column)
                         .arg(Escape(item->text()))
                         .toUtf8();
        }
    }
    QTableWidget* buttons = ui->tableWidgetButtonConnection;
    for (int column = 0; column < buttons->columnCount(); ++column) {
        extra += QStringLiteral("<button pin=\"%1\">%2</button>\n")
                     .arg(buttons->horizontalHeaderItem(column)->text(),
                          buttons->item(0, column) ? buttons->item(0, column)->text() : QString())
                     .toUtf8();
    }
    // The date is joined from the three date labels with dots, as D.M.Y.
    extra += QStringLiteral("<project>%1</project>\n<date>%2.%3.%4</date>\n")
                 .arg(Escape(ui->lineEditproject->text()), ui->labelday->text(), ui->labelmonth->text(),
                      ui->labelyear->text())
                 .toUtf8();
    if (ui->actionButtonSupport->isChecked())
        extra += " <buttons></buttons>\n";
    if (!ui->comboBoxButtonTypes->currentText().isEmpty())
        extra += "<button_type>" + ui->comboBoxButtonTypes->currentText().toUtf8() + "</button_type>\n";
    QString ic;
    // The IC value is cell (0,1) of the EEPROM table, where Read placed it; an empty table gives
    // an empty value, and Text then writes no ic element.
    if (ui->tableWidgetEEPRom->rowCount() > 0 && ui->tableWidgetEEPRom->item(0, 1))
        ic = ui->tableWidgetEEPRom->item(0, 1)->text();
    saved_ = Text(ui->comboBoxXtype->currentText(), ui->comboBoxYtype->currentText(), ic,
                  QString::fromUtf8(extra));
}

bool FakeDocument::Save(const QString& path, QString* problem)
{
    // The program's own writer, as the real document uses.
    return platform::WriteFileAtomically(path, saved_, problem);
}

DocumentFactory FakeDocument::Factory()
{
    return [] { return std::unique_ptr<EditorDocument>(new FakeDocument()); };
}

QByteArray FakeDocument::Text(const QString& xType, const QString& yType, const QString& ic,
                              const QString& extra)
{
    QString text = QStringLiteral("<?xml version=\"1.0\"?>\n<doc>\n");
    // Empty types and IC are left out, so a later Read leaves those boxes as they were.
    if (!xType.isEmpty())
        text += QStringLiteral("<x_type>%1</x_type>\n").arg(xType);
    if (!yType.isEmpty())
        text += QStringLiteral("<y_type>%1</y_type>\n").arg(yType);
    if (!ic.isEmpty())
        text += QStringLiteral("<ic>%1</ic>\n").arg(ic);
    // extra is already markup and is appended as is; the types and IC above are inserted without
    // escaping.
    text += extra;
    text += QStringLiteral("</doc>\n");
    return text.toUtf8();
}
