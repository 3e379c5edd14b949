// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: the program's two message boxes and the application title.
#include "forms/widgets/MessageBoxes.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include "forms/widgets/MaximizeRefusal.h"
#include "forms/widgets/OwnerWindow.h"
#include "forms/widgets/WindowPlacement.h"

namespace zandor::forms {

QString applicationTitleFor(const QString& executablePath) {
    const QString name = QFileInfo(executablePath).fileName();
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    const QString stem = dot < 0 ? name : name.left(dot);
    if (stem.isEmpty()) return stem;
    return stem.left(1) + stem.mid(1).toLower();
}

QString applicationTitle() {
    return applicationTitleFor(QCoreApplication::applicationFilePath());
}

namespace {

// A message box that takes its place by the program's own rule (centred on the screen, frame
// included) once its size is final: QMessageBox sizes itself in its showEvent(), after QDialog
// has already chosen a place for the old size (over the parent, when there is one).
class PlacedMessageBox final : public QMessageBox {
  public:
    using QMessageBox::QMessageBox;

  protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        if (!event->spontaneous()) placeOnShowing(this);
    }
};

void runBox(QMessageBox& box) {
    if (QAbstractButton* ok = box.button(QMessageBox::Ok)) ok->setIcon(QIcon());  // no check mark
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    // Owned by the main window, yet placed on the screen as a box without a parent is.
    linkToOwnerWindowWhenShown(&box);
    refuseMaximizeOnWayland(&box);
    const QPointer<QWidget> previous = QApplication::activeWindow();
    box.exec();
    handKeyboardBack(&box, previous.data());
}

}  // namespace

void showMessageBox(const QString& text) {
    PlacedMessageBox box(QMessageBox::NoIcon, applicationTitle(), text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (screen != nullptr) label->setMaximumWidth(screen->geometry().width() / 2);
        label->setWordWrap(true);
    }
    runBox(box);
}

QString errorBoxText(const QString& message) {
    if (!message.isEmpty() && message.back() > QLatin1Char('.')) return message + QLatin1Char('.');
    return message;
}

void showErrorBox(const QString& message) {
    PlacedMessageBox box(QMessageBox::Critical, applicationTitle(), errorBoxText(message),
                         QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    runBox(box);
}

}  // namespace zandor::forms
