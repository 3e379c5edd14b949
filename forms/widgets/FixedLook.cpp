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
#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>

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

// Draws one arrow of a scroll bar's buttons: a solid triangle pointing `arrow`'s way, centred in
// `rect` on whole pixels, its base 2 * depth - 1 pixels wide. In a 16-pixel button it is 7 pixels
// wide and 4 deep. Drawn row by row, so every Qt gives the same pixels.
void drawScrollArrow(QPainter* painter, QStyle::PrimitiveElement arrow, const QRect& rect,
                     const QColor& colour) {
    const bool vertical =
        arrow == QStyle::PE_IndicatorArrowUp || arrow == QStyle::PE_IndicatorArrowDown;
    const int across = vertical ? rect.width() : rect.height();
    const int along = vertical ? rect.height() : rect.width();
    const int depth = std::max(1, (std::min(across, along) - 4) / 3);
    const int base = 2 * depth - 1;
    const int start = (across - base) / 2;  // where the base begins, across the arrow
    const int top = (along - depth) / 2;    // where the tip's row or column lies, along it
    const bool towardsStart =
        arrow == QStyle::PE_IndicatorArrowUp || arrow == QStyle::PE_IndicatorArrowLeft;
    for (int row = 0; row < depth; ++row) {
        // Row 0 is the tip's: one pixel; each row further out is two pixels wider.
        const int offset = towardsStart ? top + row : top + depth - 1 - row;
        const int from = start + depth - 1 - row;
        const int length = 2 * row + 1;
        if (vertical)
            painter->fillRect(rect.x() + from, rect.y() + offset, length, 1, colour);
        else
            painter->fillRect(rect.x() + offset, rect.y() + from, 1, length, colour);
    }
}

// Qt's Windows style with the game's own arrows: the style the scroll bars are drawn, measured
// and hit-tested in. Its bevelled buttons, handle and dotted groove are drawn the same by every
// Qt 6 release; the arrows are not (Qt 6.8 draws them a pixel lower and an even number of pixels
// wide), so the buttons are drawn without Qt's arrows and get the game's, in the whole button,
// one pixel down and to the right while pressed.
class ScrollBarStyle final : public QProxyStyle {
  public:
    explicit ScrollBarStyle(QStyle* windows) : QProxyStyle(windows) {}

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        QProxyStyle::drawControl(element, option, painter, widget);
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (bar == nullptr || (element != CE_ScrollBarAddLine && element != CE_ScrollBarSubLine))
            return;
        const bool add = element == CE_ScrollBarAddLine;
        PrimitiveElement arrow = add ? PE_IndicatorArrowDown : PE_IndicatorArrowUp;
        if (bar->orientation == Qt::Horizontal) {
            const bool right = add != (bar->direction == Qt::RightToLeft);
            arrow = right ? PE_IndicatorArrowRight : PE_IndicatorArrowLeft;
        }
        const int shift = (option->state & State_Sunken) ? 1 : 0;
        drawScrollArrow(painter, arrow, option->rect.translated(shift, shift),
                        option->palette.buttonText().color());
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        switch (element) {
            case PE_IndicatorArrowUp:
            case PE_IndicatorArrowDown:
            case PE_IndicatorArrowLeft:
            case PE_IndicatorArrowRight:
                return;  // drawControl draws the buttons' arrows
            default:
                QProxyStyle::drawPrimitive(element, option, painter, widget);
        }
    }
};

// The scroll bars' style, or none where the Qt build lacks the Windows style.
std::unique_ptr<QStyle> makeScrollBarStyle() {
    QStyle* windows = QStyleFactory::create(QLatin1String(kScrollBarStyle));
    if (windows == nullptr) return nullptr;
    return std::make_unique<ScrollBarStyle>(windows);
}

bool isScrollBarMetric(QStyle::PixelMetric metric) {
    switch (metric) {
        case QStyle::PM_ScrollBarExtent:
        case QStyle::PM_ScrollBarSliderMin:
        case QStyle::PM_MaximumDragDistance:
            return true;
        default:
            return false;
    }
}

bool isScrollBarHint(QStyle::StyleHint hint) {
    switch (hint) {
        case QStyle::SH_ScrollBar_MiddleClickAbsolutePosition:
        case QStyle::SH_ScrollBar_ScrollWhenPointerLeavesControl:
        case QStyle::SH_ScrollBar_LeftClickAbsolutePosition:
        case QStyle::SH_ScrollBar_ContextMenu:
        case QStyle::SH_ScrollBar_RollBetweenButtons:
        case QStyle::SH_ScrollBar_Transient:
            return true;
        default:
            return false;
    }
}

// Fusion with what the game decides itself where Qt releases or the desktop's platform theme
// differ: the untitled group box's frame lies kUntitledGroupFrameTop pixels below the box's top
// (Qt 6.4 drew it there, 6.8 at the top); access keys are always underlined (Qt 6.8 asks the
// platform, which may hide them until Alt is held); the text cursor is one pixel wide; dialog
// buttons are laid out for an icon, as on a desktop without a theme (the boxes then clear the
// icon itself: MessageBoxes.cpp), whatever a theme says; the error box shows the game's own stop
// sign (Qt 6.4 drew an XPM, Qt 6.8 a larger PNG, and either takes the desktop's icon theme where
// one is set); scroll bars are drawn, measured and hit-tested by ScrollBarStyle (Fusion's differ
// between Qt 6.4 and 6.8: the handle's width, the buttons' borders, the arrows).
class FixedStyle final : public QProxyStyle {
  public:
    FixedStyle()
        : QProxyStyle(QStyleFactory::create(QLatin1String(kFixedStyle))),
          groupFrame_(QLatin1String(kGroupFramePicture)),
          stopSign_(QPixmap::fromImage(stopSign())),
          scrollBars_(makeScrollBarStyle()) {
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

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        if (control == CC_ScrollBar && scrollBars_) {
            scrollBars_->drawComplexControl(control, option, painter, widget);
            return;
        }
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl subControl, const QWidget* widget) const override {
        if (control == CC_ScrollBar && scrollBars_)
            return scrollBars_->subControlRect(control, option, subControl, widget);
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    }

    SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                     const QPoint& point, const QWidget* widget) const override {
        if (control == CC_ScrollBar && scrollBars_)
            return scrollBars_->hitTestComplexControl(control, option, point, widget);
        return QProxyStyle::hitTestComplexControl(control, option, point, widget);
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        if (type == CT_ScrollBar && scrollBars_)
            return scrollBars_->sizeFromContents(type, option, size, widget);
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (isScrollBarHint(hint) && scrollBars_)
            return scrollBars_->styleHint(hint, option, widget, returnData);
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
        if (isScrollBarMetric(metric) && scrollBars_)
            return scrollBars_->pixelMetric(metric, option, widget);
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
    std::unique_ptr<QStyle> scrollBars_;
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
