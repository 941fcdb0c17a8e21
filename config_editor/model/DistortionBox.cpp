#include "config_editor/model/DistortionBox.h"

#include "config_editor/model/EepromNode.h"

#include <QComboBox>
#include <QTableWidget>

namespace morvel_gui {

bool PutDistortionBox(QTableWidget* table, int row, const QString& value)
{
    auto* box = new QComboBox(table);
    for (const char* word : DistortionWords)
        box->addItem(QString::fromLatin1(word));
    int index = box->findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive);
    const bool known = index >= 0;
    if (!known) {
        box->addItem(value);
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
    table->setCellWidget(row, 1, box);
    // The box lives outside the table's items, so its changes reach the table's listeners
    // (the modified mark) as a change of the cell it sits in, found anew as rows move.
    QObject::connect(box, qOverload<int>(&QComboBox::currentIndexChanged), table, [table, box] {
        for (int r = 0; r < table->rowCount(); ++r) {
            if (table->cellWidget(r, 1) == box) {
                emit table->cellChanged(r, 1);
                return;
            }
        }
    });
    return known;
}

} // namespace morvel_gui
