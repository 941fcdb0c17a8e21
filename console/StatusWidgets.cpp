/*
 * Builds the status bar widgets in a fixed left-to-right order and rewrites their rich-text
 * captions as values arrive. Each label holds two FONT spans made by Caption: a green caption,
 * then the value in a second colour. Values passed in are HTML-escaped first. The overflow button
 * switches between two style sheets, and the heartbeat bar moves one step per Beat. Build must run
 * before any other member, since every other member uses the widget pointers that Build sets.
 */
#include "console/StatusWidgets.h"

#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>

namespace {
// These are the two style sheets the overflow button switches between; ClearOverflow goes back to
// the one Build sets.
const char kOverflowStyle[] = "background:red; color:yellow; border-style:flat";
const char kReadingFineStyle[] = "color:green; border-style:flat";

// Caption("X-Ch.: ", "16") gives "<FONT COLOR=green>X-Ch.: </FONT><FONT
// COLOR=steelblue>16</FONT>". The three arguments are filled in a single pass, so a % inside value
// is not replaced again. Value goes in as given, which is why the setters escape it.
QString Caption(const char* caption, const QString& value, const char* colour = "steelblue")
{
    return QStringLiteral("<FONT COLOR=green>%1</FONT><FONT COLOR=%2>%3</FONT>")
        .arg(QString::fromLatin1(caption), QString::fromLatin1(colour), value);
}

QLabel* AddLabel(QMainWindow* window, const QString& text, int stretch)
{
    // The label is made a child of the window, so it is deleted along with the window.
    auto* label = new QLabel(text, window);
    // Only the Ready label is given stretch 1, so it takes the spare width and pushes the others
    // to the right.
    window->statusBar()->addWidget(label, stretch);
    return label;
}
} // namespace

void StatusWidgets::Build(QMainWindow* window)
{
    labelReady = AddLabel(window, QStringLiteral("Ready"), 1);
    // Build uses the short captions ("M-Ver.: "), while ResetVersionLabels and the setters use the
    // long ones ("M-Version: "); the single space keeps the value part of each label from being
    // empty.
    labelMasterVersion = AddLabel(window, Caption("M-Ver.: ", QStringLiteral(" ")), 0);
    labelSlaveVersion = AddLabel(window, Caption("S-Ver.: ", QStringLiteral(" ")), 0);
    labelEepromVersion = AddLabel(window, Caption("E-Ver.: ", QStringLiteral(" ")), 0);
    labelEepromVersion->setToolTip(
        QStringLiteral("Read Eeprom Struct Version from EEP, if the color is red the "
                       "eeprom struct version is unmatched with APP."));
    labelElectrodesX = AddLabel(window, Caption("X-Ch.: ", QStringLiteral(" ")), 0);
    labelElectrodesY = AddLabel(window, Caption("Y-Ch.: ", QStringLiteral(" ")), 0);

    progressHeartbeat = new QProgressBar(window);
    progressHeartbeat->setTextVisible(false);
    // Beat wraps at 100, so the bar only shows 0 to 99 and never fills completely.
    progressHeartbeat->setRange(0, 100);
    progressHeartbeat->setMaximumHeight(18);
    progressHeartbeat->setMaximumWidth(60);
    window->statusBar()->addWidget(progressHeartbeat);

    buttonOverflow = new QPushButton(QStringLiteral("Overflow"), window);
    buttonOverflow->setObjectName(QStringLiteral("buttonOverflow"));
    buttonOverflow->setMinimumWidth(70);
    buttonOverflow->setStyleSheet(QString::fromLatin1(kReadingFineStyle));
    // The shortcut presses the button just as a click would.
    buttonOverflow->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C));
    buttonOverflow->setToolTip(QStringLiteral(
        "<FONT COLOR=GREEN>(Ctrl+Alt+C)</FONT>If it is green, reading fine;it is yellow, reading overflow!"));
    window->statusBar()->addWidget(buttonOverflow);
}

void StatusWidgets::ResetVersionLabels()
{
    labelMasterVersion->setText(Caption("M-Version: ", QStringLiteral(" ")));
    labelSlaveVersion->setText(Caption("S-Version: ", QStringLiteral(" ")));
    labelEepromVersion->setText(Caption("E-Version: ", QStringLiteral(" ")));
    // The channel captions are left without their closing tag.
    labelElectrodesX->setText(QStringLiteral("<FONT COLOR=green>X-Ch.: </FONT><FONT COLOR=steelblue>"));
    labelElectrodesY->setText(QStringLiteral("<FONT COLOR=green>Y-Ch.: </FONT><FONT COLOR=steelblue>"));
}

void StatusWidgets::SetMasterVersion(const QString& version)
{
    labelMasterVersion->setText(Caption("M-Version: ", version.toHtmlEscaped()));
}

void StatusWidgets::SetSlaveVersion(const QString& version)
{
    labelSlaveVersion->setText(Caption("S-Version: ", version.toHtmlEscaped()));
}

void StatusWidgets::SetElectrodesX(const QString& count)
{
    labelElectrodesX->setText(Caption("X-Ch.: ", count.toHtmlEscaped()));
}

void StatusWidgets::SetElectrodesY(const QString& count)
{
    labelElectrodesY->setText(Caption("Y-Ch.: ", count.toHtmlEscaped()));
}

void StatusWidgets::SetEepromVersion(const QString& version, bool matched)
{
    // On a mismatch, the version passed in is not shown; only a red "error" appears.
    labelEepromVersion->setText(matched ? Caption("E-Version: ", version.toHtmlEscaped())
                                        : Caption("E-Version: ", QStringLiteral("error"), "red"));
}

void StatusWidgets::ShowOverflow()
{
    buttonOverflow->setStyleSheet(QString::fromLatin1(kOverflowStyle));
}

void StatusWidgets::ClearOverflow()
{
    buttonOverflow->setStyleSheet(QString::fromLatin1(kReadingFineStyle));
}

void StatusWidgets::Beat()
{
    const int next = progressHeartbeat->value() + 1;
    // 98 goes to 99, then 99 gives 100, which turns into 0.
    progressHeartbeat->setValue(next == 100 ? 0 : next);
}
