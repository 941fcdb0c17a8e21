#pragma once

// Checks shared by the form tests: where each named widget or layout sits and what it says.

#include <gtest/gtest.h>

#include <QApplication>
#include <QBoxLayout>
#include <QGridLayout>
#include <QStringList>
#include <QWidget>

#include <vector>

namespace formcheck {

// One item of a layout: a grid cell (row, column, spans) or, in a box layout, its index as row
// with column -1. text is checked where the widget has a "text" property.
struct Item
{
    const char* name;
    const char* layout;
    int row, column, rowSpan, columnSpan;
    const char* text;
};

inline void ExpectItems(QWidget* form, const std::vector<Item>& items)
{
    for (const Item& item : items) {
        auto* layout = form->findChild<QLayout*>(item.layout);
        ASSERT_NE(layout, nullptr) << item.layout;
        QLayoutItem* entry = nullptr;
        QWidget* widget = form->findChild<QWidget*>(item.name);
        if (widget)
            entry = layout->itemAt(layout->indexOf(widget));
        else
            entry = form->findChild<QLayout*>(item.name);
        ASSERT_NE(entry, nullptr) << item.name;
        const int index = layout->indexOf(entry);
        ASSERT_GE(index, 0) << item.name << " not in " << item.layout;
        if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
            int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
            EXPECT_EQ(std::vector<int>({row, column, rowSpan, columnSpan}),
                      std::vector<int>({item.row, item.column, item.rowSpan, item.columnSpan}))
                << item.name;
        } else {
            EXPECT_EQ(index, item.row) << item.name;
        }
        if (widget && widget->property("text").isValid() && !widget->inherits("QProgressBar")) {
            EXPECT_EQ(widget->property("text").toString(), QString::fromUtf8(item.text)) << item.name;
        }
    }
}

inline void ExpectBox(QWidget* form, const char* name, int spacing, const QMargins& margins)
{
    auto* layout = form->findChild<QLayout*>(name);
    ASSERT_NE(layout, nullptr) << name;
    EXPECT_EQ(layout->spacing(), spacing) << name;
    EXPECT_EQ(layout->contentsMargins(), margins) << name;
}

// The named widgets in the order Tab visits them, starting from the first name.
inline QStringList TabOrder(QWidget* form, const QStringList& names)
{
    QStringList order;
    QWidget* first = form->findChild<QWidget*>(names.value(0));
    if (!first)
        return order;
    QWidget* widget = first;
    do {
        if (names.contains(widget->objectName()))
            order.append(widget->objectName());
        widget = widget->nextInFocusChain();
    } while (widget && widget != first);
    return order;
}

} // namespace formcheck
