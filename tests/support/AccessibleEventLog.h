// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor tests: what the program tells screen readers: every accessibility event, caught with
// QAccessible's update handler in place of the platform bridge.
#pragma once

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QAccessible>
#include <QList>
#include <QPointer>
#include <QStringList>

namespace zandor::test {

// Records the events from its construction to its destruction; one log at a time. Qt hands
// events on only while a screen reader is active, and none is on a test platform: the log makes
// the platform's accessibility active meanwhile, as a screen reader's arrival would.
class AccessibleEventLog {
  public:
    struct Entry {
        QAccessible::Event type;
        QPointer<QObject> object;
        QAccessible::Role role;
        QString name;  // the object's accessible name when the event was raised
    };

    AccessibleEventLog() {
        entries().clear();
        QAccessible::installUpdateHandler(&record);
        setActive(true);
    }
    ~AccessibleEventLog() {
        setActive(false);
        QAccessible::installUpdateHandler(nullptr);
    }
    // False where the platform has no accessibility at all; the log then stays empty.
    static bool available() { return platformAccessibility() != nullptr; }
    AccessibleEventLog(const AccessibleEventLog&) = delete;
    AccessibleEventLog& operator=(const AccessibleEventLog&) = delete;

    void clear() { entries().clear(); }
    int count(QAccessible::Event type, const QObject* object) const {
        int n = 0;
        for (const Entry& e : entries())
            if (e.type == type && e.object == object) ++n;
        return n;
    }
    // What a screen reader speaks without the focus: a notification that shows, by its name.
    QStringList announcements() const {
        QStringList texts;
        for (const Entry& e : entries())
            if (e.type == QAccessible::ObjectShow && e.role == QAccessible::Notification)
                texts << e.name;
        return texts;
    }

  private:
    static QPlatformAccessibility* platformAccessibility() {
        QPlatformIntegration* integration = QGuiApplicationPrivate::platformIntegration();
        return integration != nullptr ? integration->accessibility() : nullptr;
    }
    static void setActive(bool active) {
        if (QPlatformAccessibility* a = platformAccessibility()) a->setActive(active);
    }
    static QList<Entry>& entries() {
        static QList<Entry> list;
        return list;
    }
    static void record(QAccessibleEvent* event) {
        QAccessibleInterface* iface = event->accessibleInterface();
        const bool valid = iface != nullptr && iface->isValid();
        entries().append({event->type(), event->object(),
                          valid ? iface->role() : QAccessible::NoRole,
                          valid ? iface->text(QAccessible::Name) : QString()});
    }
};

}  // namespace zandor::test
