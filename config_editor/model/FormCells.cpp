/*
 * Small helpers the node classes share for tables, combo boxes and text. They mark and recognise
 * absent cells by their background, find the current column, select combo items by exact text,
 * parse numbers strictly, and read or set the value of content nodes.
 */
#include "config_editor/model/FormCells.h"

#include "config_editor/model/ContentNode.h"
#include "config_editor/model/ModelText.h"

#include <QComboBox>
#include <QTableWidget>

namespace morvel_gui {

bool IsAbsentMarked(const QTableWidgetItem* item)
{
    // Only the brush colour is compared, so an item painted by MarkAbsent is recognised whatever
    // its pattern.
    return item && item->background().color() == QColor(Qt::darkGray);
}

void MarkAbsent(QTableWidgetItem* item)
{
    if (item)
        item->setBackground(QBrush(Qt::darkGray, Qt::Dense6Pattern));
}

bool IsCoverId(const QString& id)
{
    return id == QLatin1String("Lift") || id == QLatin1String("Unused");
}

void MarkSet(QTableWidgetItem* item)
{
    if (item)
        item->setBackground(QBrush(Qt::white, Qt::SolidPattern));
}

int CurrentColumnOf(const QTableWidget* table)
{
    const int column = table->currentColumn();
    // Qt gives -1 when there is no current cell; a column at or past the count is treated as none
    // as well.
    return column >= 0 && column < table->columnCount() ? column : -1;
}

int EditColumnOf(const QTableWidget* table)
{
    const int column = CurrentColumnOf(table);
    if (column >= 0)
        return column;
    return table->columnCount() > 0 ? 0 : -1;
}

QString CellText(const QTableWidget* table, int row, int column)
{
    const QTableWidgetItem* item = table ? table->item(row, column) : nullptr;
    return item ? item->text() : QString();
}

void SelectComboText(QComboBox* box, const std::string& value)
{
    // findText gives -1 when nothing matches, and setting index -1 clears the selection.
    if (box)
        box->setCurrentIndex(box->findText(ToWidgetText(value), Qt::MatchExactly | Qt::MatchCaseSensitive));
}

bool CurrentComboText(const QComboBox* box, std::string* out)
{
    if (!box || box->currentIndex() < 0)
        return false;
    *out = ToDocumentText(box->currentText());
    return true;
}

// Example: "12" gives 12, while "0x0C" or "" give 0.
int DecimalOrZero(const std::string& text)
{
    bool ok = false;
    const int value = ToWidgetText(text).toInt(&ok, 10);
    return ok ? value : 0;
}

bool ParseColumnNumber(const std::string& text, int* number)
{
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    // Empty text, or a sign alone, is rejected.
    if (i == text.size())
        return false;
    for (size_t k = i; k < text.size(); ++k) {
        if (text[k] < '0' || text[k] > '9')
            return false;
    }
    // Anything longer lies far outside every table.
    if (text.size() - i > 9)
        return false;
    *number = std::stoi(text);
    return true;
}

std::string ContentValue(const NodePtr& node)
{
    // A null node, or one that is not a ContentNode, gives empty text.
    const auto content = boost::dynamic_pointer_cast<ContentNode>(node);
    return content ? content->Value() : std::string();
}

void SetContentValue(const NodePtr& node, const std::string& value)
{
    if (const auto content = boost::dynamic_pointer_cast<ContentNode>(node))
        content->SetValue(value);
}

} // namespace morvel_gui
