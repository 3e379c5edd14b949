// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: a notice for screen readers: an object without pixels whose announcements a screen
// reader speaks at once, wherever the keyboard focus is.
#pragma once

#include <QWidget>

namespace zandor::forms {

class ReaderNotice : public QWidget {
    Q_OBJECT
  public:
    // Hidden and without focus: the player never sees it; a screen reader finds it as a
    // notification named after its last announcement.
    ReaderNotice(const QString& name, QWidget* parent);

    // Raises one event that a screen reader speaks with `text`.
    void announce(const QString& text);
};

}  // namespace zandor::forms
