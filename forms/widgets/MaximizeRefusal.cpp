// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: fixed-size windows that refuse the maximized state on Wayland.
#include "forms/widgets/MaximizeRefusal.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace zandor::forms {
namespace {

// Follows one window through a refused maximize request:
// Idle -> (request made) Lifted -> (compositor maximized it) Restoring -> (normal size back) Idle.
class MaximizeRefusal final : public QObject {
  public:
    static constexpr const char* kName = "zandorMaximizeRefusal";

    explicit MaximizeRefusal(QWidget* window) : QObject(window), window_(window) {
        setObjectName(QLatin1String(kName));
        window->installEventFilter(this);
        watchHandle();
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_) return false;
        // The native window comes into being at the first showing.
        if (handle_.isNull()) watchHandle();
        switch (event->type()) {
            case QEvent::WindowStateChange:
                if (phase_ == Phase::Lifted && window_->isMaximized()) {
                    phase_ = Phase::Restoring;
                    // Outside the compositor's state event, which is still being delivered.
                    QTimer::singleShot(0, this, [this] {
                        if (window_->isMaximized()) window_->showNormal();
                    });
                }
                break;
            case QEvent::Resize:
                if (phase_ == Phase::Restoring && !window_->isMaximized() &&
                    window_->size() == fixedSize_) {
                    // Only now: fixing the size while the compositor still holds the maximized
                    // state would be the very protocol error this avoids.
                    window_->setMaximumSize(fixedSize_);
                    phase_ = Phase::Idle;
                }
                break;
            default:
                break;
        }
        return false;
    }

  private:
    enum class Phase { Idle, Lifted, Restoring };

    void watchHandle() {
        QWindow* handle = window_->windowHandle();
        if (handle == nullptr || handle == handle_) return;
        handle_ = handle;
        // Emitted inside QWindow::setWindowStates(), right after the request went to the
        // compositor and before any answer can arrive.
        connect(handle, &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
            if (phase_ != Phase::Idle || state != Qt::WindowMaximized) return;
            if (window_->minimumSize() != window_->maximumSize()) return;  // not fixed-size
            fixedSize_ = window_->maximumSize();
            phase_ = Phase::Lifted;
            window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        });
    }

    QWidget* window_;
    QPointer<QWindow> handle_;
    Phase phase_ = Phase::Idle;
    QSize fixedSize_;
};

}  // namespace

void refuseMaximizeOnWayland(QWidget* window) {
    if (window == nullptr || !QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    // One per window (found by name: the helper class has no meta-object of its own).
    if (window->findChild<QObject*>(QLatin1String(MaximizeRefusal::kName),
                                    Qt::FindDirectChildrenOnly) != nullptr)
        return;
    new MaximizeRefusal(window);
}

}  // namespace zandor::forms
