// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor tests: acts on modal windows as they open, the way a player answers them.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>

namespace zandor::test {

// Polls for a newly opened modal window; gives it to `onOpen` (which may close it) and counts
// how many opened. Closing is left to onOpen, so a test can look around with the window open;
// but a check that fails in onOpen returns early, so then the window is closed here: left open,
// its nested event loop would keep the test waiting until the watchdog kills it.
//
// A showing ends when the window hides, seen through an event filter rather than by polling: the
// same window reopened before the next poll is a new showing all the same.
class ModalWatcher : public QObject {
  public:
    explicit ModalWatcher(std::function<void(QWidget*)> onOpen) : onOpen_(std::move(onOpen)) {
        connect(&poll_, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr || showing_.contains(modal)) return;
            showing_.append(modal);
            modal->installEventFilter(this);
            ++opened;
            onOpen_(modal);
            if (QTest::currentTestFailed() && modal->isVisible() && !modal->close()) modal->hide();
        });
        poll_.start(5);
    }
    int opened = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide) {
            showing_.removeIf([watched](const QPointer<QWidget>& w) { return w == watched; });
            watched->removeEventFilter(this);
        }
        return false;
    }

  private:
    std::function<void(QWidget*)> onOpen_;
    QTimer poll_;
    QList<QPointer<QWidget>> showing_;  // modal windows seen open and not hidden since
};

}  // namespace zandor::test
