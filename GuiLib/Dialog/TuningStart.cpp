/*
 * Wires up the tune-mode check list. Each of the six condition boxes recolors the labels and
 * decides whether Start is enabled, while "Everything ready" drives all six boxes through its
 * clicked signal. Colors are set as style sheets, and a condition's label is found from its box's
 * object name.
 */
#include "Dialog/TuningStart.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

namespace {

const char kRed[] = "color:red;";
const char kGreen[] = "color:green;";

// Maps a box's object name to its label's name, e.g. "checkConditionFirst" becomes
// "labelConditionFirst". A name without "check" comes back unchanged.
QString LabelNameOf(const QString& boxName)
{
    static const QRegularExpression check(QStringLiteral("check(.*)"));
    return QString(boxName).replace(check, QStringLiteral("label\\1"));
}

} // namespace

TuningStart::TuningStart(QWidget* parent) : QDialog(parent, Qt::WindowFlags{})
{
    ui.setupUi(this);
    connect(ui.buttonStart, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui.buttonCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Only the clicked signal fans out to the six boxes, and setChecked does not emit it. So when
    // CheckConditions ticks or clears checkReadyAll, the six boxes are left as they are.
    connect(ui.checkReadyAll, &QCheckBox::clicked, ui.buttonStart, &QPushButton::setEnabled);
    for (QCheckBox* box : {ui.checkConditionThird, ui.checkConditionSecond, ui.checkConditionFirst,
                           ui.checkConditionFourth, ui.checkConditionFifth, ui.checkConditionSixth})
        connect(ui.checkReadyAll, &QCheckBox::clicked, box, &QCheckBox::setChecked);
    for (QObject* child : ui.frameConditions->children())
        if (auto* label = qobject_cast<QLabel*>(child))
            label->setStyleSheet(QString::fromLatin1(kRed));
    for (QCheckBox* box : {ui.checkConditionFirst, ui.checkConditionSecond, ui.checkConditionThird,
                           ui.checkConditionFourth, ui.checkConditionFifth, ui.checkConditionSixth})
        connect(box, &QCheckBox::stateChanged, this, &TuningStart::CheckConditions);
    connect(ui.checkReadyAll, &QCheckBox::stateChanged, this, &TuningStart::CheckAll);
}

void TuningStart::CheckConditions(int state)
{
    bool allConditions = true;
    for (QObject* child : ui.frameConditions->children()) {
        auto* box = qobject_cast<QCheckBox*>(child);
        if (!box)
            continue;
        if (auto* label = ui.frameConditions->findChild<QLabel*>(LabelNameOf(box->objectName()),
                                                                 Qt::FindDirectChildrenOnly))
            label->setStyleSheet(QString::fromLatin1(box->isChecked() ? kGreen : kRed));
        if (box != ui.checkReadyAll && !box->isChecked())
            allConditions = false;
    }
    // state is the changed box's new state. Clearing any box disables Start and clears
    // checkReadyAll, whose stateChanged then turns its label red through CheckAll.
    if (state != Qt::Checked) {
        ui.buttonStart->setEnabled(false);
        ui.checkReadyAll->setChecked(false);
        return;
    }
    // All six ticked one by one has the same effect as ticking "Everything ready".
    if (allConditions) {
        ui.buttonStart->setEnabled(true);
        ui.checkReadyAll->setChecked(true);
    }
}

void TuningStart::CheckAll(int state)
{
    ui.labelReadyAll->setStyleSheet(QString::fromLatin1(state == Qt::Checked ? kGreen : kRed));
}
