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

// One colour role in the active (also inactive) and the disabled group.
struct RoleColour {
    QPalette::ColorRole role;
    QRgb active;
    QRgb disabled;
};

// The colours Qt's Fusion style is drawn in on a desktop without a theme of its own, where the
// game was designed. Disabled controls: greyed text, a grey highlight, the entry boxes' base in
// the window grey. These are the roles of Qt 6.4; a later Qt's (Accent since 6.6) take the
// highlight's colours, as Qt derives Accent from Highlight. Written by role name, so no count
// ties the table to one Qt version.
constexpr std::array kRoleColours{
    RoleColour{QPalette::WindowText, 0xff000000, 0xffbebebe},
    RoleColour{QPalette::Button, 0xffefefef, 0xffefefef},
    RoleColour{QPalette::Light, 0xffffffff, 0xffffffff},
    RoleColour{QPalette::Midlight, 0xffcacaca, 0xffcacaca},
    RoleColour{QPalette::Dark, 0xff9f9f9f, 0xffbebebe},
    RoleColour{QPalette::Mid, 0xffb8b8b8, 0xffb8b8b8},
    RoleColour{QPalette::Text, 0xff000000, 0xffbebebe},
    RoleColour{QPalette::BrightText, 0xffffffff, 0xffffffff},
    RoleColour{QPalette::ButtonText, 0xff000000, 0xffbebebe},
    RoleColour{QPalette::Base, 0xffffffff, 0xffefefef},
    RoleColour{QPalette::Window, 0xffefefef, 0xffefefef},
    RoleColour{QPalette::Shadow, 0xff767676, 0xffb1b1b1},
    RoleColour{QPalette::Highlight, 0xff308cc6, 0xff919191},
    RoleColour{QPalette::HighlightedText, 0xffffffff, 0xffffffff},
    RoleColour{QPalette::Link, 0xff0000ff, 0xff0000ff},
    RoleColour{QPalette::LinkVisited, 0xffff00ff, 0xffff00ff},
    RoleColour{QPalette::AlternateBase, 0xfff7f7f7, 0xfff7f7f7},
    RoleColour{QPalette::NoRole, 0xff000000, 0xff000000},
    RoleColour{QPalette::ToolTipBase, 0xffffffdc, 0xffffffdc},
    RoleColour{QPalette::ToolTipText, 0xff000000, 0xff000000},
    RoleColour{QPalette::PlaceholderText, 0x80000000, 0x80000000},
};

// The role whose colours a role the table does not name takes.
constexpr QPalette::ColorRole kUnknownRoleLike = QPalette::Highlight;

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

void setRole(QPalette& palette, QPalette::ColorRole role, const RoleColour& colours) {
    palette.setColor(QPalette::Active, role, QColor::fromRgba(colours.active));
    palette.setColor(QPalette::Inactive, role, QColor::fromRgba(colours.active));
    palette.setColor(QPalette::Disabled, role, QColor::fromRgba(colours.disabled));
}

const RoleColour* findRole(QPalette::ColorRole role) {
    for (const RoleColour& colours : kRoleColours)
        if (colours.role == role) return &colours;
    return nullptr;
}

}  // namespace

QPalette fixedPalette() {
    // Every role of every group is set, so nothing is left for a platform theme to fill in.
    QPalette palette;
    const RoleColour* fallback = findRole(kUnknownRoleLike);
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto colorRole = QPalette::ColorRole(role);
        const RoleColour* colours = findRole(colorRole);
        setRole(palette, colorRole, colours ? *colours : *fallback);
    }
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
