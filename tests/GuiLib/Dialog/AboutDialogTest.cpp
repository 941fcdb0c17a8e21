/*
 * Checks the about dialog's fixed geometry, that its text names the program with no placeholder
 * left unfilled, that its link label opens external links, and that Escape rejects it.
 */
#include "Dialog/AboutDialog.h"

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(AboutDialog, ShowsTheProgramAndALink)
{
    AboutDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), "AboutDialog");
    EXPECT_EQ(dialog.size(), QSize(449, 188));
    EXPECT_EQ(dialog.layout(), nullptr);
    EXPECT_EQ(dialog.ui.textBrowser->geometry(), QRect(10, 10, 431, 170));
    EXPECT_EQ(dialog.ui.label_68->geometry(), QRect(340, 150, 91, 16));
    const QString text = dialog.ui.textBrowser->toPlainText();
    EXPECT_TRUE(text.contains("Lantry"));
    EXPECT_TRUE(text.contains("Version 1.0"));
    EXPECT_FALSE(text.contains("@"
                               "VERSION@"));
    EXPECT_FALSE(text.contains("@DATE@"));
    EXPECT_TRUE(dialog.ui.label_68->openExternalLinks());
    EXPECT_TRUE(dialog.ui.label_68->text().contains("href="));
}

TEST(AboutDialog, EscapeCloses)
{
    AboutDialog dialog;
    // Queued with a 0 ms single shot so the key press arrives after exec() has started its event
    // loop, which would otherwise block before it.
    QTimer::singleShot(0, &dialog, [&] { QTest::keyClick(&dialog, Qt::Key_Escape); });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
}

} // namespace
