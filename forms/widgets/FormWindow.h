// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: the window base of the secondary windows: adopted as a top-level window, shown
// application-modally with a nested event loop.
#pragma once

#include <QSize>
#include <QString>
#include <QWidget>

class QEventLoop;

namespace zandor::forms {

// A secondary window: caption, fixed client size, close box (and minimize when asked), shown
// modally by showModal(); adopted as a secondary top-level window (forms/windowing/TopLevel.h).
// Closing it (its own buttons, the close box, the system menu, Alt+F4) only hides it, so its
// controls keep their state from one showing to the next. Esc does nothing; Enter and Return press
// the push button that has the focus, as Space does. No push button of it is a default or cancel
// button (a plain widget rather than QDialog for that reason).
class FormWindow : public QWidget {
    Q_OBJECT

  public:
    FormWindow(const QString& caption, QSize clientSize, bool minimizeButton,
               QWidget* parent = nullptr);
    ~FormWindow() override;

    // Shows the window application-modal and runs a nested event loop until it is closed; every
    // other event, timer ticks included, goes on being dispatched meanwhile, and the program's
    // other windows refuse input. The first showing centres the window on its screen; later ones
    // bring it back where it was when it was hidden. When the loop returns, the window is hidden
    // and the window that was active before it is active again. Called while the window is already
    // shown modally, it only brings it to the front and returns at once.
    void showModal();

    // True while showModal() runs for this window.
    bool isShownModally() const { return loop_ != nullptr; }

  signals:
    // The window was hidden: closed by the player or by one of its buttons.
    void closed();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    QEventLoop* loop_ = nullptr;
};

}  // namespace zandor::forms
