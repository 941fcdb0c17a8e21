#pragma once

#include <QStringList>

class QWidget;

// Lists the visible, enabled actions and push/tool buttons of `window` that nothing answers:
// no receiver of their own beyond the ones Qt's menus, action groups and button boxes add.
// Each entry is the control's object name (or its text when it has none). Controls named in
// `readLater` are skipped: their state is read when another control acts (check boxes, say).
QStringList DeadControls(QWidget* window, const QStringList& readLater = {});
