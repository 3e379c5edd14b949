// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: the program's own style, palette and font, kept against the desktop's theme.
#include "forms/widgets/FixedLook.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QRgb>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <array>

#include "assets/Fonts.h"

namespace zandor::forms {
namespace {

constexpr int kRoles = QPalette::NColorRoles;
using RoleColours = std::array<QRgb, kRoles>;

// In the order of QPalette::ColorRole: WindowText, Button, Light, Midlight, Dark, Mid, Text,
// BrightText, ButtonText, Base, Window, Shadow, Highlight, HighlightedText, Link, LinkVisited,
// AlternateBase, NoRole, ToolTipBase, ToolTipText, PlaceholderText. These are the colours Qt's
// Fusion style is drawn in on a desktop without a theme of its own, where the game was designed.
static_assert(kRoles == 21, "one colour per role of this Qt version");
constexpr RoleColours kActive{
    0xff000000, 0xffefefef, 0xffffffff, 0xffcacaca, 0xff9f9f9f, 0xffb8b8b8, 0xff000000,
    0xffffffff, 0xff000000, 0xffffffff, 0xffefefef, 0xff767676, 0xff308cc6, 0xffffffff,
    0xff0000ff, 0xffff00ff, 0xfff7f7f7, 0xff000000, 0xffffffdc, 0xff000000, 0x80000000};
// Disabled controls: greyed text, a grey highlight, the entry boxes' base in the window grey.
constexpr RoleColours kDisabled{
    0xffbebebe, 0xffefefef, 0xffffffff, 0xffcacaca, 0xffbebebe, 0xffb8b8b8, 0xffbebebe,
    0xffffffff, 0xffbebebe, 0xffefefef, 0xffefefef, 0xffb1b1b1, 0xff919191, 0xffffffff,
    0xff0000ff, 0xffff00ff, 0xfff7f7f7, 0xff000000, 0xffffffdc, 0xff000000, 0x80000000};

constexpr int kFontPixels = 12;

// Puts the look back after a theme changed it. Installed on the application, it sees every
// event that announces such a change and restores the look from the event loop, once per burst:
// not inside the setter that sent the event.
class LookKeeper final : public QObject {
  public:
    explicit LookKeeper(QObject* parent) : QObject(parent) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::ApplicationPaletteChange:
            case QEvent::ApplicationFontChange:
            case QEvent::ThemeChange:
            case QEvent::StyleChange:
                scheduleRestore();
                break;
            default:
                break;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    void scheduleRestore() {
        if (scheduled_) return;
        scheduled_ = true;
        QTimer::singleShot(0, this, [this] {
            scheduled_ = false;
            setFixedLook();
        });
    }

  public:
    static void setFixedLook() {
        // The style sheet first: it wraps the style, and a style set over it would stay wrapped.
        if (!qApp->styleSheet().isEmpty()) qApp->setStyleSheet(QString());
        if (QApplication::style()->name().compare(QLatin1String(kFixedStyle),
                                                  Qt::CaseInsensitive) != 0)
            QApplication::setStyle(QStyleFactory::create(QLatin1String(kFixedStyle)));
        const QPalette palette = fixedPalette();
        if (QApplication::palette() != palette ||
            QApplication::palette().resolveMask() != palette.resolveMask())
            QApplication::setPalette(palette);
        const QFont font = fixedFont();
        if (QApplication::font() != font) QApplication::setFont(font);
    }

  private:
    bool scheduled_ = false;
};

void setGroup(QPalette& palette, QPalette::ColorGroup group, const RoleColours& colours) {
    for (int role = 0; role < kRoles; ++role)
        palette.setColor(group, QPalette::ColorRole(role),
                         QColor::fromRgba(colours[std::size_t(role)]));
}

}  // namespace

QPalette fixedPalette() {
    QPalette palette;
    setGroup(palette, QPalette::Active, kActive);
    setGroup(palette, QPalette::Inactive, kActive);
    setGroup(palette, QPalette::Disabled, kDisabled);
    return palette;
}

QFont fixedFont() {
    QFont font(assets::familyName(assets::Face::Verdana));
    font.setPixelSize(kFontPixels);
    return font;
}

bool hasFixedLook() {
    const QPalette palette = fixedPalette();
    return qApp->styleSheet().isEmpty() &&
           QApplication::style()->name().compare(QLatin1String(kFixedStyle), Qt::CaseInsensitive) ==
               0 &&
           QApplication::palette() == palette &&
           QApplication::palette().resolveMask() == palette.resolveMask() &&
           QApplication::font() == fixedFont();
}

void applyFixedLook() {
    static QPointer<LookKeeper> keeper;
    if (keeper.isNull()) {
        keeper = new LookKeeper(qApp);
        qApp->installEventFilter(keeper);
    }
    LookKeeper::setFixedLook();
}

}  // namespace zandor::forms
