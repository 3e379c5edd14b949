// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor benchmark: linked into a program, reports when its first window has been painted and
// ends it. Installed when the application object is built, so the program's own main() runs
// unchanged. It prints one line, "first-frame <monotonic ns> <peak KiB> <width>x<height>", once
// the first paint of a top-level window has been flushed to the display, then quits the loop.
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <cstdio>

#include "BenchSupport.h"

namespace {

class FirstFrameProbe : public QObject {
  public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (done_ || event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (!widget->isWindow()) return false;
        done_ = true;
        // Queued: the paint event is sent while the frame is drawn into the backing store; the
        // frame reaches the display server when that returns, before the next queued call runs.
        const QSize size = widget->size();
        QMetaObject::invokeMethod(
            this,
            [size] {
                const std::int64_t now = zandor::bench::monotonicNs();
                std::printf("first-frame %lld %ld %dx%d\n", static_cast<long long>(now),
                            zandor::bench::peakRssKb(), size.width(), size.height());
                std::fflush(stdout);
                QCoreApplication::exit(0);
            },
            Qt::QueuedConnection);
        return false;
    }

  private:
    bool done_ = false;
};

void installFirstFrameProbe() {
    qApp->installEventFilter(new FirstFrameProbe(qApp));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(installFirstFrameProbe)
