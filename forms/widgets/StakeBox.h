// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: the stake box: a one-line edit box of limited length whose typed characters pass
// through a key filter first. Pasted or dropped text is not filtered.
#pragma once

#include <QLineEdit>
#include <functional>

namespace zandor::forms {

class StakeBox : public QLineEdit {
    Q_OBJECT
  public:
    // Returns the character to insert, or 0 to drop it.
    using KeyFilter = std::function<char32_t(char32_t)>;

    StakeBox(const QString& name, const QRect& geometry, int maxLength, QWidget* parent);
    void setKeyFilter(KeyFilter filter) { filter_ = std::move(filter); }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    KeyFilter filter_;
};

}  // namespace zandor::forms
