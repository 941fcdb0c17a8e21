/*
 * Fills the About box's text, swapping its @VERSION@ and @DATE@ placeholders for the build's
 * version macro and compile date.
 */
#include "Dialog/AboutDialog.h"

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent)
{
    ui.setupUi(this);
    ui.textBrowser->setHtml(ui.textBrowser->toHtml()
                                .replace(QStringLiteral("@VERSION@"), QStringLiteral(NIMBO_VERSION))
                                .replace(QStringLiteral("@DATE@"), QStringLiteral(__DATE__)));
}
