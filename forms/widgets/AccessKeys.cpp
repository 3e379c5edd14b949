// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: access keys given automatically to the captions of one menu level.
#include "forms/widgets/AccessKeys.h"

#include <QSet>

namespace zandor::forms {

QStringList withAccessKeys(const QStringList& captions) {
    QSet<QChar> taken;
    QStringList marked;
    for (const QString& caption : captions) {
        QString escaped = caption;
        escaped.replace(QLatin1Char('&'), QLatin1String("&&"));
        int chosen = -1;
        for (int i = 0; i < caption.size(); ++i) {
            const QChar c = caption[i].toUpper();
            if (caption[i].isLetterOrNumber() && !taken.contains(c)) {
                taken.insert(c);
                chosen = i;
                break;
            }
        }
        if (chosen >= 0) {
            // Index in the escaped text: every '&' before it became two characters.
            const int shift = int(caption.left(chosen).count(QLatin1Char('&')));
            escaped.insert(chosen + shift, QLatin1Char('&'));
        }
        marked.append(escaped);
    }
    return marked;
}

}  // namespace zandor::forms
