// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor tests: running the tools of an installation test and reading what they wrote.
#pragma once

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include "ToolRun.h"

namespace zandor::test {

inline bool haveTool(const char* name) {
    return !QStandardPaths::findExecutable(QLatin1String(name)).isEmpty();
}

// The value of `key` in the [Desktop Entry] group of a desktop file; empty if it has none.
inline QString desktopEntryValue(const QString& path, const QString& key) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    bool inGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inGroup = line == QLatin1String("[Desktop Entry]");
        } else if (inGroup && line.startsWith(key + QLatin1Char('='))) {
            return line.mid(key.size() + 1);
        }
    }
    return {};
}

// How far `icon` is from the program icon enlarged `factor` times by whole pixels: an empty
// string when every pixel matches, else the first pixel that does not.
inline QString wholePixelMismatch(const QImage& icon, const QImage& original, int factor) {
    if (icon.size() != original.size() * factor)
        return QStringLiteral("size %1 x %2").arg(icon.width()).arg(icon.height());
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            if ((icon.pixel(x, y) | 0xff000000u) !=
                (original.pixel(x / factor, y / factor) | 0xff000000u))
                return QStringLiteral("pixel %1, %2").arg(x).arg(y);
    return {};
}

}  // namespace zandor::test
