// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: the window base of the program: a fixed frame, its place on the screen, and the
// application-modal showing with a nested event loop that the secondary windows use.
#include "forms/widgets/FormWindow.h"

#include <QApplication>
#include <QEventLoop>
#include <QHideEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>

#include "assets/Pictures.h"
#include "forms/widgets/AccessibleRole.h"
#include "forms/widgets/MaximizeRefusal.h"
#include "forms/widgets/OwnerWindow.h"

namespace zandor::forms {

void applyFixedFrame(QWidget* w, QSize clientSize, bool minimizeButton) {
    if (w == nullptr) {
        return;
    }
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (minimizeButton) {
        flags |= Qt::WindowMinimizeButtonHint;
    }
#if defined(Q_OS_WIN)
    // Without it Windows gives every top-level window a sizing border (WS_THICKFRAME), whatever
    // its fixed size: a thicker frame than the window's own, which Wine's window managers then
    // frame as resizable, with a sizing handle that puts the whole frame off centre.
    flags |= Qt::MSWindowsFixedSizeDialogHint;
#endif
    w->setWindowFlags(flags);
    // Equal minimum and maximum sizes: the window manager offers no resizing and, with the flags
    // above, no maximize button.
    w->setFixedSize(clientSize);
    w->setWindowIcon(assets::programIcon());
}

FormWindow::FormWindow(const QString& caption, QSize clientSize, bool minimizeButton,
                       QWidget* parent)
    : QWidget(parent) {
    // Screen readers present the secondary windows as dialogs, under their captions.
    presentToScreenReadersAs<FormWindow, QAccessible::Dialog>();
    applyFixedFrame(this, clientSize, minimizeButton);
    // A dialog-type window: X11 carries the owner link (WM_TRANSIENT_FOR) only for dialogs.
    setWindowFlag(Qt::Dialog);
    setWindowTitle(caption);
    setWindowModality(Qt::ApplicationModal);
    refuseMaximizeOnWayland(this);
}

FormWindow::~FormWindow() {
    if (loop_ != nullptr) {
        loop_->exit();
    }
}

void FormWindow::showModal() {
    if (loop_ != nullptr) {
        raise();
        activateWindow();
        return;
    }
    const QPointer<QWidget> previous = QApplication::activeWindow();
    const QPointer<FormWindow> self = this;

    // A window the player minimized and then closed opens normally again.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    linkToOwnerWindow(this);
    show();  // placed by showEvent()
    activateWindow();

    QEventLoop loop;
    loop_ = &loop;
    // Runs until hideEvent() ends it, or until the application quits, which ends every loop.
    loop.exec();
    if (self.isNull()) {
        return;
    }
    loop_ = nullptr;
    if (isVisible()) {
        hide();
    }
    handKeyboardBack(this, previous.data());
}

void FormWindow::keyPressEvent(QKeyEvent* event) {
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    switch (event->key()) {
        case Qt::Key_Escape:
            // Neither closes the window nor presses a button.
            event->accept();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Outside a QDialog a push button ignores Enter; here it presses the focused button.
            if (auto* button = qobject_cast<QPushButton*>(focusWidget());
                plain && button != nullptr && button->isEnabled() && button->isVisible()) {
                event->accept();
                button->click();
                return;
            }
            break;
        default:
            break;
    }
    QWidget::keyPressEvent(event);
}

void FormWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A spontaneous show is the window being restored from its minimized state: it keeps its place.
    if (!event->spontaneous()) placeOnShowing(this);
}

void FormWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A spontaneous hide is the window being minimized: it stays open and modal.
    if (event->spontaneous()) {
        return;
    }
    if (loop_ != nullptr) {
        loop_->exit();
    }
    emit closed();
}

}  // namespace zandor::forms
