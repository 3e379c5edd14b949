// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: a panel with a raised bevel one pixel wide, filled with its background colour.
#pragma once

#include <QColor>
#include <QWidget>

namespace zandor::forms {

class BevelPanel : public QWidget {
    Q_OBJECT
  public:
    BevelPanel(const QString& name, const QRect& geometry, const QColor& background,
               QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace zandor::forms
