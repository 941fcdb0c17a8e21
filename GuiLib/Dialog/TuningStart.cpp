#include "Dialog/TuningStart.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

const char kRed[] = "color:red;";
const char kGreen[] = "color:green;";

QString LabelNameOf(const QString& boxName)
{
    static const QRegularExpression check(QStringLiteral("check(.*)"));
    return QString(boxName).replace(check, QStringLiteral("label\\1"));
}

} // namespace

TuningStart::TuningStart(QWidget* parent) : QDialog(parent, Qt::WindowFlags{})
{
    SetupForm();
    for (QObject* child : ui.frameConditions->children())
        if (auto* label = qobject_cast<QLabel*>(child))
            label->setStyleSheet(QString::fromLatin1(kRed));
    for (QCheckBox* box : {ui.checkConditionFirst, ui.checkConditionSecond, ui.checkConditionThird,
                           ui.checkConditionFourth, ui.checkConditionFifth, ui.checkConditionSixth})
        connect(box, &QCheckBox::stateChanged, this, &TuningStart::CheckConditions);
    connect(ui.checkReadyAll, &QCheckBox::stateChanged, this, &TuningStart::CheckAll);
}

void TuningStart::SetupForm()
{
    setObjectName(QStringLiteral("TuningStart"));
    setWindowTitle(tr("TuningStart"));
    resize(490, 372);
    setModal(true);
    QFont font(QStringLiteral("Tahoma"));
    setFont(font);
    setLocale(QLocale(QLocale::English, QLocale::UnitedStates));

    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);

    ui.frameConditions = new QFrame(this);
    ui.frameConditions->setObjectName(QStringLiteral("frameConditions"));
    ui.frameConditions->setFrameShape(QFrame::Box);
    ui.frameConditions->setFrameShadow(QFrame::Raised);
    auto* grid = new QGridLayout(ui.frameConditions);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 50);

    struct Row
    {
        QCheckBox** box;
        const char* name;
        const char* text;
    };
    const Row rows[] = {
        {&ui.checkConditionFirst, "ConditionFirst", "Real MP Hardware used"},
        {&ui.checkConditionSecond, "ConditionSecond",
         "Use the real VCC and GND for the panel (connect through the I2C Master with the panel)"},
        {&ui.checkConditionThird, "ConditionThird", "Display should be connected (fully assembled panel)"},
        {&ui.checkConditionFourth, "ConditionFourth", "GND of display and panel have to be connected"},
        {&ui.checkConditionFifth, "ConditionFifth", "Display turned on and worst pattern showing"},
        {&ui.checkConditionSixth, "ConditionSixth", "Worst noise conditions(environment should very noise)"},
        {&ui.checkReadyAll, "ReadyAll", "Everything ready"},
    };
    int row = 0;
    for (const Row& r : rows) {
        auto* box = new QCheckBox(ui.frameConditions);
        box->setObjectName(QStringLiteral("check") + QLatin1String(r.name));
        *r.box = box;
        auto* label = new QLabel(tr(r.text), ui.frameConditions);
        label->setObjectName(QStringLiteral("label") + QLatin1String(r.name));
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        grid->addWidget(box, row, 0);
        grid->addWidget(label, row, 1);
        if (box == ui.checkReadyAll)
            ui.labelReadyAll = label;
        ++row;
    }
    layout->addWidget(ui.frameConditions);

    ui.buttonStart = new QPushButton(tr("Start Tuning Mode"), this);
    ui.buttonStart->setObjectName(QStringLiteral("buttonStart"));
    ui.buttonStart->setEnabled(false);
    layout->addWidget(ui.buttonStart);
    ui.buttonCancel = new QPushButton(tr("Cancel"), this);
    ui.buttonCancel->setObjectName(QStringLiteral("buttonCancel"));
    layout->addWidget(ui.buttonCancel);

    connect(ui.buttonStart, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui.buttonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.checkReadyAll, &QCheckBox::clicked, ui.buttonStart, &QPushButton::setEnabled);
    for (QCheckBox* box : {ui.checkConditionThird, ui.checkConditionSecond, ui.checkConditionFirst,
                           ui.checkConditionFourth, ui.checkConditionFifth, ui.checkConditionSixth})
        connect(ui.checkReadyAll, &QCheckBox::clicked, box, &QCheckBox::setChecked);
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
    if (state != Qt::Checked) {
        ui.buttonStart->setEnabled(false);
        ui.checkReadyAll->setChecked(false);
        return;
    }
    if (allConditions) {
        ui.buttonStart->setEnabled(true);
        ui.checkReadyAll->setChecked(true);
    }
}

void TuningStart::CheckAll(int state)
{
    ui.labelReadyAll->setStyleSheet(QString::fromLatin1(state == Qt::Checked ? kGreen : kRed));
}
