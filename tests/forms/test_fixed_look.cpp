// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor tests: the program's own look (style, palette, font) leaves nothing for a desktop theme
// to fill in, comes back by itself when a theme sets its own, and draws what differs between Qt
// releases or desktops (the untitled group frame, the error box's icon, the scroll bars) the
// game's way.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "forms/widgets/FixedLook.h"
#include "forms/widgets/RadioGroup.h"

using zandor::forms::applyFixedLook;
using zandor::forms::fixedFont;
using zandor::forms::fixedPalette;
using zandor::forms::hasFixedLook;
using zandor::forms::kUntitledGroupFrameTop;
using zandor::forms::RadioGroup;

namespace {

// A dark theme's palette: light text on dark grey, every role set.
QPalette darkPalette() {
    QPalette dark(QColor(0xff, 0xff, 0xff), QColor(0x42, 0x42, 0x45), QColor(0x97, 0x97, 0x97),
                  QColor(0x30, 0x2f, 0x2e), QColor(0x4a, 0x49, 0x47), QColor(0xff, 0xff, 0xff),
                  QColor(0xff, 0xff, 0xff), QColor(0x3d, 0x3d, 0x3d), QColor(0x22, 0x20, 0x20));
    // Writing each colour back over itself changes no colour but marks it as set explicitly.
    // QPalette::resolve() goes by these marks, so the palette competes for every role as a theme's
    // would.
    for (int g = 0; g < QPalette::NColorGroups; ++g)
        for (int r = 0; r < QPalette::NColorRoles; ++r)
            dark.setColor(QPalette::ColorGroup(g), QPalette::ColorRole(r),
                          dark.color(QPalette::ColorGroup(g), QPalette::ColorRole(r)));
    return dark;
}

using Change = std::function<void()>;

// An icon theme in `folder` whose "dialog-error" is a plain blue 48 x 48 square, as a desktop's
// icon theme would serve its own picture.
bool writeIconTheme(const QTemporaryDir& folder) {
    const QString theme = folder.filePath(QStringLiteral("blue"));
    if (!QDir().mkpath(theme + QStringLiteral("/48x48/status"))) return false;
    QFile index(theme + QStringLiteral("/index.theme"));
    if (!index.open(QIODevice::WriteOnly)) return false;
    index.write(
        "[Icon Theme]\nName=blue\nDirectories=48x48/status\n\n"
        "[48x48/status]\nSize=48\nType=Fixed\n");
    index.close();
    QImage square(48, 48, QImage::Format_RGB32);
    square.fill(Qt::blue);
    return square.save(theme + QStringLiteral("/48x48/status/dialog-error.png"));
}

}  // namespace

// Lets QTest::addColumn() and QFETCH carry a std::function through QVariant, so that a data row
// can hold the change to make.
Q_DECLARE_METATYPE(Change)

class FixedLookTest : public QObject {
    Q_OBJECT

  private slots:
    void aThemesPaletteFillsInNothing() {
        // Resolving the fixed palette against a theme's keeps every colour of every group.
        const QPalette fixed = fixedPalette();
        // resolve() keeps the colours that are explicitly set in the fixed palette and takes the
        // others from the argument. A role forgotten there would turn dark here.
        const QPalette resolved = fixed.resolve(darkPalette());
        for (int g = 0; g < QPalette::NColorGroups; ++g)
            for (int r = 0; r < QPalette::NColorRoles; ++r) {
                const auto group = QPalette::ColorGroup(g);
                const auto role = QPalette::ColorRole(r);
                QVERIFY2(resolved.color(group, role) == fixed.color(group, role),
                         qPrintable(QStringLiteral("group %1 role %2").arg(g).arg(r)));
            }
        // The entry boxes stay white with black text, the panels light grey.
        QCOMPARE(fixed.color(QPalette::Active, QPalette::Base), QColor(Qt::white));
        QCOMPARE(fixed.color(QPalette::Active, QPalette::Text), QColor(Qt::black));
        QCOMPARE(fixed.color(QPalette::Active, QPalette::ButtonText), QColor(Qt::black));
    }

    void anUntitledGroupsFrameLiesWhereTheGameDrawsIt() {
        // The Mode panel's group: no title, two items. Qt 6.4's Fusion drew its frame 3 pixels
        // below the top, 6.8's at the top; the game's style draws it at its own place on both.
        applyFixedLook();
        QWidget panel;
        panel.setAutoFillBackground(true);
        panel.resize(137, 87);
        auto* group = new RadioGroup(QStringLiteral("RGModo"), {8, 17, 121, 64},
                                     {QStringLiteral("Without Bets"), QStringLiteral("With Bets")},
                                     fixedFont(), &panel);
        const QImage shot = panel.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb background = panel.palette().color(QPalette::Window).rgb();
        const QRect frame = group->geometry();
        const int middle = frame.center().x();
        for (int y = frame.top(); y < frame.top() + kUntitledGroupFrameTop; ++y)
            for (int x = frame.left(); x <= frame.right(); ++x)
                QVERIFY2(
                    shot.pixel(x, y) == background,
                    qPrintable(QStringLiteral("frame ink at %1,%2 above its top").arg(x).arg(y)));
        // Fusion's frame picture has a clear outer row: its line lies one row inside its top.
        int line = frame.top();
        while (line < frame.bottom() && shot.pixel(middle, line) == background) ++line;
        QVERIFY2(line - frame.top() >= kUntitledGroupFrameTop &&
                     line - frame.top() <= kUntitledGroupFrameTop + 1,
                 qPrintable(QStringLiteral("the frame's top line is %1 rows below the group's top")
                                .arg(line - frame.top())));
        // The bottom edge stays on the group's last row.
        QVERIFY(shot.pixel(middle, frame.bottom()) != background);
    }

    void theErrorBoxShowsTheGamesStopSignWhateverTheIconTheme() {
        applyFixedLook();
        const QImage own = QMessageBox(QMessageBox::Critical, QString(), QString())
                               .iconPixmap()
                               .toImage()
                               .convertToFormat(QImage::Format_ARGB32);
        // 32 pixels square (the box's layout is made for that size), red with a white cross.
        QCOMPARE(own.size(), QSize(32, 32));
        QCOMPARE(QColor(own.pixel(15, 15)), QColor(Qt::white));
        QCOMPARE(QColor(own.pixel(15, 4)), QColor(Qt::red));

        QTemporaryDir folder;
        QVERIFY(folder.isValid() && writeIconTheme(folder));
        const QStringList paths = QIcon::themeSearchPaths();
        const QString name = QIcon::themeName();
        QIcon::setThemeSearchPaths({folder.path()});
        QIcon::setThemeName(QStringLiteral("blue"));
        QVERIFY(!QIcon::fromTheme(QStringLiteral("dialog-error")).isNull());
        const QImage themed = QMessageBox(QMessageBox::Critical, QString(), QString())
                                  .iconPixmap()
                                  .toImage()
                                  .convertToFormat(QImage::Format_ARGB32);
        QIcon::setThemeName(name);
        QIcon::setThemeSearchPaths(paths);
        QCOMPARE(themed, own);
    }

    void aScrollBarHasTheGamesGeometryAndAnswersItsMouse_data() {
        // A vertical bar 200 pixels long over 0..10, a page of 10, at 5: the handle takes half
        // the groove between the two 16-pixel buttons, in its middle.
        QTest::addColumn<int>("part");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<int>("valueAfterClick");
        QTest::newRow("the up button")
            << int(QStyle::SC_ScrollBarSubLine) << QRect(0, 0, 16, 16) << 4;
        QTest::newRow("the down button")
            << int(QStyle::SC_ScrollBarAddLine) << QRect(0, 184, 16, 16) << 6;
        QTest::newRow("above the handle")
            << int(QStyle::SC_ScrollBarSubPage) << QRect(0, 16, 16, 42) << 0;
        QTest::newRow("below the handle")
            << int(QStyle::SC_ScrollBarAddPage) << QRect(0, 142, 16, 42) << 10;
        QTest::newRow("the handle") << int(QStyle::SC_ScrollBarSlider) << QRect(0, 58, 16, 84) << 5;
    }

    void aScrollBarHasTheGamesGeometryAndAnswersItsMouse() {
        // Qt 6.4's and 6.8's Fusion lay scroll bars out differently; the game's style gives the
        // same parts on both, and a click lands on the part drawn under the pointer.
        QFETCH(int, part);
        QFETCH(QRect, rect);
        QFETCH(int, valueAfterClick);
        applyFixedLook();
        QScrollBar bar(Qt::Vertical);
        bar.setRange(0, 10);
        bar.setPageStep(10);
        bar.setValue(5);
        QCOMPARE(bar.sizeHint().width(), 16);
        bar.resize(16, 200);
        QStyleOptionSlider option;
        option.initFrom(&bar);
        option.orientation = Qt::Vertical;
        option.minimum = 0;
        option.maximum = 10;
        option.pageStep = 10;
        option.singleStep = 1;
        option.sliderPosition = 5;
        option.sliderValue = 5;
        const auto subControl = QStyle::SubControl(part);
        QStyle* style = bar.style();
        QCOMPARE(style->subControlRect(QStyle::CC_ScrollBar, &option, subControl, &bar), rect);
        QCOMPARE(style->hitTestComplexControl(QStyle::CC_ScrollBar, &option, rect.center(), &bar),
                 subControl);
        QTest::mouseClick(&bar, Qt::LeftButton, {}, rect.center());
        QCOMPARE(bar.value(), valueAfterClick);
    }

    void aScrollBarsArrowsAreTheGamesOwn() {
        // Solid triangles 7 pixels wide and 4 deep, centred in the 16-pixel buttons on whole
        // pixels (Qt 6.8's Windows style draws them 6 wide and 3 deep, 6.4's as here).
        applyFixedLook();
        QScrollBar bar(Qt::Vertical);
        bar.setRange(0, 10);
        bar.setPageStep(10);
        bar.resize(16, 200);
        const QImage shot = bar.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb ink = fixedPalette().color(QPalette::Active, QPalette::ButtonText).rgb();
        const auto row = [&shot, ink](int y) {
            QString cells;
            for (int x = 2; x < 13; ++x) cells += shot.pixel(x, y) == ink ? u'#' : u'.';
            return cells;
        };
        const QStringList up{row(5), row(6), row(7), row(8), row(9), row(10)};
        QCOMPARE(up, QStringList({"...........", ".....#.....", "....###....", "...#####...",
                                  "..#######..", "..........."}));
        const QStringList down{row(189), row(190), row(191), row(192), row(193), row(194)};
        QCOMPARE(down, QStringList({"...........", "..#######..", "...#####...", "....###....",
                                    ".....#.....", "..........."}));
    }

    void theLookComesBackAfterAThemeSetsItsOwn_data() {
        QTest::addColumn<Change>("change");
        QTest::newRow("a dark palette") << Change([] { QApplication::setPalette(darkPalette()); });
        // Starts from the current palette and changes a single role, so a look that differs in one
        // colour must be noticed as well.
        QTest::newRow("one dark role") << Change([] {
            QPalette p = QApplication::palette();
            p.setColor(QPalette::Base, Qt::black);
            QApplication::setPalette(p);
        });
        QTest::newRow("another style")
            << Change([] { QApplication::setStyle(QStyleFactory::create("Windows")); });
        QTest::newRow("a style sheet")
            << Change([] { qApp->setStyleSheet("QLineEdit { background: black; color: white }"); });
        QTest::newRow("another font")
            << Change([] { QApplication::setFont(QFont(QStringLiteral("DejaVu Serif"), 16)); });
        // Makes four changes in a row before the event loop runs again, so one restoring has to
        // undo them together.
        QTest::newRow("all of them, as a theme plugin sets them") << Change([] {
            QApplication::setStyle(QStyleFactory::create("Windows"));
            QApplication::setPalette(darkPalette());
            qApp->setStyleSheet("QMenuBar { border: none }");
            QApplication::setFont(QFont(QStringLiteral("DejaVu Serif"), 16));
        });
    }

    void theLookComesBackAfterAThemeSetsItsOwn() {
        QFETCH(Change, change);
        applyFixedLook();
        QVERIFY(hasFixedLook());
        QLineEdit box;
        box.show();
        change();
        QVERIFY(!hasFixedLook());
        QTRY_VERIFY(hasFixedLook());
        QCOMPARE(QApplication::style()->objectName(), QStringLiteral("Fusion"));
        QCOMPARE(box.palette().color(QPalette::Active, QPalette::Base), QColor(Qt::white));
        QCOMPARE(box.palette().color(QPalette::Active, QPalette::Text), QColor(Qt::black));
        QCOMPARE(box.font(), fixedFont());
    }
};

QTEST_MAIN(FixedLookTest)
#include "test_fixed_look.moc"
