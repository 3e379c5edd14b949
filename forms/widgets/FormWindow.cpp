// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: the window base of the program: a fixed frame, its place on the screen, and the
// application-modal showing with a nested event loop that the secondary windows use.
#include "forms/widgets/FormWindow.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QEventLoop>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPointer>
#include <QPushButton>

#include "forms/windowing/TopLevel.h"

namespace zandor::forms {
namespace {

// Screen readers present the secondary windows as dialogs, under their captions.
QAccessibleInterface* formWindowInterface(const QString& className, QObject* object) {
    auto* window = qobject_cast<FormWindow*>(object);
    if (window == nullptr || className != QLatin1String(FormWindow::staticMetaObject.className()))
        return nullptr;
    return new QAccessibleWidget(window, QAccessible::Dialog);
}

}  // namespace

void setFormColour(QWidget* w, const QColor& colour) {
    if (w == nullptr) {
        return;
    }
    QPalette palette = w->palette();
    for (const auto role : {QPalette::Window, QPalette::Button}) {
        palette.setColor(role, colour);
    }
    // Text in the window-text colour while enabled; disabled controls keep the style's greyed
    // text, so a disabled button still looks disabled.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
            palette.setColor(group, role, kWindowText);
        }
    }
    w->setPalette(palette);
    w->setAutoFillBackground(true);
}

void fitLabelToText(QLabel* label) {
    if (label == nullptr) {
        return;
    }
    label->setWordWrap(false);
    label->setMargin(0);
    label->setIndent(0);
    label->resize(label->fontMetrics().size(Qt::TextSingleLine, label->text()));
}

FormWindow::FormWindow(const QString& caption, QSize clientSize, bool minimizeButton,
                       QWidget* parent)
    : QWidget(parent) {
    // Before anything can ask for this window's interface, which is then kept.
    static const bool accessible = (QAccessible::installFactory(&formWindowInterface), true);
    Q_UNUSED(accessible);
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
