// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: the program's two message boxes and the application title.
#include "forms/widgets/MessageBoxes.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include "forms/windowing/TopLevel.h"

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

void runBox(QMessageBox& box) {
    if (QAbstractButton* ok = box.button(QMessageBox::Ok)) ok->setIcon(QIcon());  // no check mark
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    // Owned by the main window, yet placed on the screen by the program's own rule (centred,
    // frame included) once QMessageBox has given itself its final size as it shows.
    adoptTopLevel(&box, TopLevelRole::box());
    // exec() where nothing but the answer hides the box: the platforms' own modal dialog. Where
    // the adoption hides and shows a minimized box again to bring it back, exec()'s loop would
    // end at that hiding: modal like exec(), with a loop that only the box's answer ends.
    if (!remapsMinimizedModals()) {
        box.exec();
        return;
    }
    box.setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    QObject::connect(&box, &QDialog::finished, &loop, &QEventLoop::quit);
    box.show();
    loop.exec();
}

}  // namespace

void showMessageBox(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, applicationTitle(), text, QMessageBox::Ok);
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
    QMessageBox box(QMessageBox::Critical, applicationTitle(), errorBoxText(message),
                    QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    runBox(box);
}

}  // namespace zandor::forms
