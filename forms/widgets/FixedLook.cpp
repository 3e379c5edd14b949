// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: the program's own style, palette and font, kept against the desktop's theme.
#include "forms/widgets/FixedLook.h"

#include <qdrawutil.h>
#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QRgb>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTimer>
#include <array>
#include <cstdlib>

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

// Fusion's group box frame: a picture drawn stretched between its 6-pixel corners. Every Qt 6
// release carries it under this name.
constexpr const char* kGroupFramePicture =
    ":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png";
constexpr int kGroupFrameCorner = 6;

// The error box's stop sign, 32 x 32: a red disc with a white cross, its grey shadow to the lower
// right. Drawn pixel by pixel (no antialiasing), so every Qt gives the same pixels.
QImage stopSign() {
    constexpr int kSize = 32;
    constexpr int kRadius = 15;       // the disc's, about the centre of pixel (15, 15)
    constexpr int kShadowOffset = 2;  // down and to the right
    constexpr int kArm = 7;           // the cross reaches this far from the centre
    QImage image(kSize, kSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const auto inDisc = [](int x, int y) {
        // Twice the distance from the pixel's middle to the disc's centre, squared.
        const int dx = 2 * x + 1 - 2 * kRadius;
        const int dy = 2 * y + 1 - 2 * kRadius;
        return dx * dx + dy * dy <= 4 * kRadius * kRadius;
    };
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const int dx = x - kRadius;
            const int dy = y - kRadius;
            const bool cross = std::abs(dx) <= kArm && std::abs(dy) <= kArm &&
                               (std::abs(dx - dy) <= 2 || std::abs(dx + dy) <= 2);
            if (inDisc(x, y))
                image.setPixel(x, y, cross ? 0xffffffff : 0xffff0000);
            else if (inDisc(x - kShadowOffset, y - kShadowOffset))
                image.setPixel(x, y, 0xff999999);
        }
    return image;
}

// Fusion with what the game decides itself where Qt releases or the desktop's platform theme
// differ: the untitled group box's frame lies kUntitledGroupFrameTop pixels below the box's top
// (Qt 6.4 drew it there, 6.8 at the top); access keys are always underlined (Qt 6.8 asks the
// platform, which may hide them until Alt is held); the text cursor is one pixel wide; dialog
// buttons are laid out for an icon, as on a desktop without a theme (the boxes then clear the
// icon itself: MessageBoxes.cpp), whatever a theme says; the error box shows the game's own stop
// sign (Qt 6.4 drew an XPM, Qt 6.8 a larger PNG, and either takes the desktop's icon theme where
// one is set).
class FixedStyle final : public QProxyStyle {
  public:
    FixedStyle()
        : QProxyStyle(QStyleFactory::create(QLatin1String(kFixedStyle))),
          groupFrame_(QLatin1String(kGroupFramePicture)),
          stopSign_(QPixmap::fromImage(stopSign())) {
        setObjectName(QLatin1String(kFixedStyle));
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        const auto* box = qobject_cast<const QGroupBox*>(widget);
        if (element == PE_FrameGroupBox && box != nullptr && box->title().isEmpty() &&
            !box->isCheckable() && !groupFrame_.isNull()) {
            const int corner = kGroupFrameCorner;
            qDrawBorderPixmap(painter, option->rect.adjusted(0, kUntitledGroupFrameTop, 0, 0),
                              QMargins(corner, corner, corner, corner), groupFrame_);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        switch (hint) {
            case SH_UnderlineShortcut:
                return 1;
            case SH_DialogButtonBox_ButtonsHaveIcons:
                return 1;
            default:
                return QProxyStyle::styleHint(hint, option, widget, returnData);
        }
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_TextCursorWidth) return 1;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (icon == SP_MessageBoxCritical) return QIcon(stopSign_);
        return QProxyStyle::standardIcon(icon, option, widget);
    }

  private:
    QPixmap groupFrame_;
    QPixmap stopSign_;
};

bool hasFixedStyle() {
    return dynamic_cast<const FixedStyle*>(QApplication::style()) != nullptr;
}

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
        if (!hasFixedStyle()) QApplication::setStyle(new FixedStyle);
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
    return qApp->styleSheet().isEmpty() && hasFixedStyle() && QApplication::palette() == palette &&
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
