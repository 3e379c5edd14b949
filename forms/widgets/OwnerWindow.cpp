// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: the owner link of the secondary windows and message boxes.
#include "forms/widgets/OwnerWindow.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace zandor::forms {
namespace {

QPointer<QWidget>& owner() {
    static QPointer<QWidget> main;
    return main;
}

// Links its dialog to the owner window whenever the dialog's native window is shown. It watches
// the QWindow, not the widget: QDialog places itself in its own showEvent(), which runs after
// the widget's event filters; the QWindow's show event comes after that, just before mapping.
class LinkAtShow final : public QObject {
  public:
    static constexpr const char* kName = "zandorLinkAtShow";

    explicit LinkAtShow(QWidget* dialog) : QObject(dialog), dialog_(dialog) {
        setObjectName(QLatin1String(kName));
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) linkToOwnerWindow(dialog_);
        return false;
    }

  private:
    QWidget* dialog_;
};

}  // namespace

void setOwnerWindow(QWidget* main) {
    owner() = main;
}

QWidget* ownerWindow() {
    return owner().data();
}

void linkToOwnerWindow(QWidget* window) {
    QWidget* main = ownerWindow();
    if (window == nullptr || !window->isWindow() || main == nullptr) return;
    main = main->window();
    if (main == window || main->windowHandle() == nullptr) return;
    // The native window must exist to carry the link; a top-level's is created here at no cost,
    // since showing would create it anyway.
    window->winId();
    if (QWindow* handle = window->windowHandle()) handle->setTransientParent(main->windowHandle());
}

void linkToOwnerWindowWhenShown(QWidget* dialog) {
    if (dialog == nullptr) return;
    // One filter per dialog, owned by it (found by name: it has no meta-object of its own).
    if (dialog->findChild<QObject*>(QLatin1String(LinkAtShow::kName), Qt::FindDirectChildrenOnly) !=
        nullptr)
        return;
    dialog->winId();
    if (QWindow* handle = dialog->windowHandle())
        handle->installEventFilter(new LinkAtShow(dialog));
}

void handKeyboardBack(const QWidget* closed, QWidget* previous) {
    const auto usable = [closed](QWidget* w) {
        return w != nullptr && w != closed && w->isWindow() && w->isVisible();
    };
    QWidget* target = nullptr;
    if (QWidget* modal = QApplication::activeModalWidget(); usable(modal))
        target = modal;
    else if (usable(previous))
        target = previous;
    else if (ownerWindow() != nullptr && usable(ownerWindow()->window()))
        target = ownerWindow()->window();
    if (target != nullptr) target->activateWindow();
}

}  // namespace zandor::forms
