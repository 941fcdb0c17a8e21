/*
 * Finds the enabled, on-screen actions and push or tool buttons of a window whose signals have no
 * receiver beyond the ones Qt's own menus, tool buttons, action groups and button boxes connect.
 * DeadControls checks all actions first and then all buttons. Reachable and MenuReachable decide
 * whether an action is shown through a chain of visible bars and menus. ActionAnswered and
 * ButtonAnswered compare receiver counts, read through ReceiverAccess, against the count Qt itself
 * adds.
 */
#include "support/LiveControls.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QDialogButtonBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

namespace {
// QObject::receivers is protected; a pointer to it formed in a derived class calls it on any object.
struct ReceiverAccess : QObject
{
    static int Count(const QObject* object, const char* signal)
    {
        // The result counts the connections to the signal named in SIGNAL() string form.
        auto receivers = &ReceiverAccess::receivers;
        return (object->*receivers)(signal);
    }
};

QString NameOf(const QObject* object, const QString& text)
{
    // An unnamed action with the text "Open" is reported as "Open".
    return object->objectName().isEmpty() ? text : object->objectName();
}

// A menu is on screen when one of its entry actions is shown by a visible bar or menu.
bool Reachable(const QAction* action, const QWidget* window, int depth = 0);

bool MenuReachable(const QMenu* menu, const QWidget* window, int depth)
{
    if (menu->isVisible())
        return true;
    // A closed popup is still reachable when its entry action shows in a visible bar or open menu.
    // For example, a closed File menu's entry action sits in the menu bar, so the File menu's
    // actions count as on screen. Past eight nested levels the search stops and reports the menu
    // as unreachable.
    return depth < 8 && Reachable(menu->menuAction(), window, depth + 1);
}

bool Reachable(const QAction* action, const QWidget* window, int depth)
{
    if (!action->isVisible())
        return false;
    for (QObject* object : action->associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(object)) {
            if (MenuReachable(menu, window, depth))
                return true;
        } else if (auto* widget = qobject_cast<QWidget*>(object)) {
            // The window is judged by its own visibility, and any other widget by whether it shows
            // while the window does.
            if (widget == window ? window->isVisible() : widget->isVisibleTo(window))
                return true;
        }
    }
    return false;
}

// Menus and tool buttons showing an action connect to its triggered() themselves.
int QtConnections(const QAction* action)
{
    int count = 0;
    for (QObject* object : action->associatedObjects())
        if (qobject_cast<QMenu*>(object) || qobject_cast<QToolButton*>(object))
            ++count;
    // An action whose associated objects are one QMenu and one QToolButton, and which is in a
    // group, gets 1 + 1 + 1 = 3.
    return count + (action->actionGroup() ? 1 : 0);
}

bool ActionAnswered(const QAction* action)
{
    // triggered() needs more receivers than the baseline. With the 3 above, a fourth receiver
    // answers the action.
    if (ReceiverAccess::Count(action, SIGNAL(triggered(bool))) > QtConnections(action))
        return true;
    // toggled() has no baseline here, so any receiver answers it.
    if (ReceiverAccess::Count(action, SIGNAL(toggled(bool))) > 0)
        return true;
    const QActionGroup* group = action->actionGroup();
    // A group's triggered(QAction*) answers every action in the group.
    return group && ReceiverAccess::Count(group, SIGNAL(triggered(QAction*))) > 0;
}

bool ButtonAnswered(const QAbstractButton* button)
{
    if (auto* tool = qobject_cast<const QToolButton*>(button)) {
        // A tool button that shows an action is judged by that action's receivers.
        if (tool->defaultAction())
            return ActionAnswered(tool->defaultAction());
        // A button with a menu opens it on click, so it counts as answered.
        if (tool->menu())
            return true;
    }
    if (auto* push = qobject_cast<const QPushButton*>(button); push && push->menu())
        return true;
    // Inside a button box, the box's own receiver on the button's clicked() raises the baseline to
    // one.
    int own = 0;
    for (QWidget* parent = button->parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto* box = qobject_cast<QDialogButtonBox*>(parent)) {
            own = 1;
            if (ReceiverAccess::Count(box, SIGNAL(clicked(QAbstractButton*))) > 0)
                return true;
            // buttonRole takes a non-const pointer.
            const auto role = box->buttonRole(const_cast<QAbstractButton*>(button));
            if (role == QDialogButtonBox::AcceptRole || role == QDialogButtonBox::YesRole)
                if (ReceiverAccess::Count(box, SIGNAL(accepted())) > 0)
                    return true;
            if (role == QDialogButtonBox::RejectRole || role == QDialogButtonBox::NoRole)
                if (ReceiverAccess::Count(box, SIGNAL(rejected())) > 0)
                    return true;
            // Only the nearest enclosing box is consulted.
            break;
        }
    }
    // A tool button's pressed() and released() must have more than one receiver to count, and a
    // push button's must have at least one.
    return ReceiverAccess::Count(button, SIGNAL(clicked(bool))) > own ||
           ReceiverAccess::Count(button, SIGNAL(toggled(bool))) > 0 ||
           ReceiverAccess::Count(button, SIGNAL(pressed())) >
               (qobject_cast<const QToolButton*>(button) ? 1 : 0) ||
           ReceiverAccess::Count(button, SIGNAL(released())) >
               (qobject_cast<const QToolButton*>(button) ? 1 : 0);
}
} // namespace

QStringList DeadControls(QWidget* window, const QStringList& readLater)
{
    QStringList dead;
    for (QAction* action : window->findChildren<QAction*>()) {
        // Separators, submenu entries and disabled actions are never reported.
        if (action->isSeparator() || action->menu() || !action->isEnabled())
            continue;
        if (readLater.contains(action->objectName()) || !Reachable(action, window))
            continue;
        // A tool bar's own toggle action or a dock's is answered by Qt.
        if (qobject_cast<QToolBar*>(action->parent()) || qobject_cast<QMenu*>(action->parent()))
            if (action->objectName().isEmpty())
                continue;
        if (!ActionAnswered(action))
            dead << NameOf(action, action->text());
    }
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        // Only push and tool buttons are judged, so check boxes and radio buttons are skipped.
        if (!qobject_cast<QPushButton*>(button) && !qobject_cast<QToolButton*>(button))
            continue;
        // Hidden buttons are skipped, as are buttons the window would not show.
        if (!button->isEnabled() || !(button == window || button->isVisibleTo(window)))
            continue;
        if (readLater.contains(button->objectName()))
            continue;
        // Tool bar buttons stand for their actions, which were checked above.
        if (qobject_cast<QToolBar*>(button->parentWidget()))
            continue;
        if (!ButtonAnswered(button))
            dead << NameOf(button, button->text());
    }
    return dead;
}
