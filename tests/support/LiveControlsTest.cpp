/*
 * Tests DeadControls on a main window that holds a File menu, a tool bar, an action group and an
 * Ok/Cancel button box in its central layout. Action adds a named action to the menu, and
 * optionally to the bar and the group. Button adds a named push button below the box. Each test
 * wires some receivers and shows the window, because the visibility checks need it shown. It then
 * compares the sorted names reported.
 */
#include "support/LiveControls.h"

#include <QActionGroup>
#include <QDialogButtonBox>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {
// A window with one answered and one silent control of each kind the check must tell apart.
struct Window
{
    QMainWindow main;
    QMenu* menu = main.menuBar()->addMenu("File");
    QToolBar* bar = main.addToolBar("bar");
    // Parented to the window, so it is deleted with it.
    QActionGroup* group = new QActionGroup(&main);
    // Starts without a parent; the constructor's layout call places it in the window.
    QDialogButtonBox* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

    QAction* Action(const QString& name, bool inBar = false, bool inGroup = false)
    {
        auto* action = new QAction(name, &main);
        action->setObjectName(name);
        menu->addAction(action);
        if (inBar)
            bar->addAction(action);
        if (inGroup) {
            // Group members are checkable, like the actions of an exclusive group.
            action->setCheckable(true);
            group->addAction(action);
        }
        return action;
    }

    QPushButton* Button(const QString& name)
    {
        auto* button = new QPushButton(name);
        button->setObjectName(name);
        main.centralWidget()->layout()->addWidget(button);
        return button;
    }

    Window()
    {
        auto* central = new QWidget;
        central->setLayout(new QVBoxLayout);
        main.setCentralWidget(central);
        central->layout()->addWidget(box);
        box->button(QDialogButtonBox::Ok)->setObjectName("ok");
        box->button(QDialogButtonBox::Cancel)->setObjectName("cancel");
    }
};
} // namespace

TEST(LiveControls, TellsAnsweredFromSilentControls)
{
    Window window;
    QObject::connect(window.Action("answered", true), &QAction::triggered, [] {});
    window.Action("silent", true);
    QObject::connect(window.Action("toggledOnly"), &QAction::toggled, [] {});
    window.Action("groupedSilent", false, true);
    QObject::connect(window.Action("groupedAnswered", false, true), &QAction::triggered, [] {});
    window.Action("hidden")->setVisible(false);
    window.Action("disabled")->setEnabled(false);
    QObject::connect(window.Button("clicked"), &QPushButton::clicked, [] {});
    window.Button("mute");
    window.Button("hiddenButton")->hide();
    QObject::connect(window.box, &QDialogButtonBox::accepted, [] {});
    // Showing the window makes the menu bar, tool bar and buttons visible, which the reachability
    // checks require.
    window.main.show();

    auto sorted = [](QStringList names) {
        names.sort();
        return names;
    };
    // "answered", "toggledOnly" and "groupedAnswered" have receivers of their own, and "clicked"
    // does too. "hidden", "disabled" and "hiddenButton" are skipped. Ok has AcceptRole and
    // accepted() has a receiver. Cancel has RejectRole with no rejected() receiver, so it is
    // reported with "groupedSilent" (only the group's link), "mute" and "silent".
    EXPECT_EQ(sorted(DeadControls(&window.main)), (QStringList{"cancel", "groupedSilent", "mute", "silent"}));
    // Names in readLater drop out of the result.
    EXPECT_EQ(sorted(DeadControls(&window.main, {"mute", "silent"})),
              (QStringList{"cancel", "groupedSilent"}));
}

TEST(LiveControls, GroupSignalAnswersItsActions)
{
    Window window;
    window.Action("one", false, true);
    window.Action("two", false, true);
    // The group's signal answers both of its actions.
    QObject::connect(window.group, &QActionGroup::triggered, [](QAction*) {});
    // The box's clicked() answers Ok and Cancel alike.
    QObject::connect(window.box, &QDialogButtonBox::clicked, [](QAbstractButton*) {});
    window.main.show();

    EXPECT_TRUE(DeadControls(&window.main).isEmpty());
}

TEST(LiveControls, ActionsOfHiddenMenusAreNotOnScreen)
{
    Window window;
    window.Action("inMenu");
    // With the menu closed and its entry hidden in the bar, "inMenu" is unreachable and not
    // reported.
    window.menu->menuAction()->setVisible(false);
    QObject::connect(window.box, &QDialogButtonBox::clicked, [](QAbstractButton*) {});
    window.main.show();

    EXPECT_TRUE(DeadControls(&window.main).isEmpty());
}
