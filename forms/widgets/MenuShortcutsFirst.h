// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: menu shortcuts before the focused control. A focused line edit claims Ctrl+V (paste)
// before the menu sees it; this filter turns such claims down for the keys of the menu's enabled
// items, so the menu command runs and the box gets nothing.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QAction;

namespace zandor::forms {

class MenuShortcutsFirst : public QObject {
    Q_OBJECT
  public:
    // Watches the key events of every widget inside `window` (install on the application).
    MenuShortcutsFirst(QWidget* window, QList<QAction*> actions, QObject* parent);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPointer<QWidget> window_;
    QList<QAction*> actions_;
};

}  // namespace zandor::forms
