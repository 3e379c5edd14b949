// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: the window base of the secondary windows: adopted as a top-level window, shown
// application-modally with a nested event loop.
#include "forms/widgets/FormWindow.h"

#include <QEventLoop>
#include <QHideEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

#include "forms/widgets/AccessibleRole.h"
#include "forms/windowing/TopLevel.h"

namespace zandor::forms {

FormWindow::FormWindow(const QString& caption, QSize clientSize, bool minimizeButton,
                       QWidget* parent)
    : QWidget(parent) {
    // Screen readers present the secondary windows as dialogs, under their captions.
    presentToScreenReadersAs<FormWindow, QAccessible::Dialog>();
    adoptTopLevel(this, TopLevelRole::secondary(clientSize, minimizeButton));
    setWindowTitle(caption);
    setWindowModality(Qt::ApplicationModal);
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
    const QPointer<FormWindow> self = this;

    // A window the player minimized and then closed opens normally again.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    // Linked to the main window and placed as it shows; given the keyboard back when it hides.
    show();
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

void FormWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A spontaneous hide is the window being minimized, the other one the window being mapped
    // anew to bring it back from there: either way it stays open and modal.
    if (event->spontaneous() || isBeingRemapped(this)) {
        return;
    }
    if (loop_ != nullptr) {
        loop_->exit();
    }
    emit closed();
}

}  // namespace zandor::forms
