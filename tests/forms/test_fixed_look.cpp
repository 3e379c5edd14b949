// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor tests: the program's own look (style, palette, font) leaves nothing for a desktop theme
// to fill in, and comes back by itself when a theme sets its own.
#include <QApplication>
#include <QLineEdit>
#include <QStyle>
#include <QStyleFactory>
#include <QtTest>
#include <functional>

#include "forms/widgets/FixedLook.h"

using zandor::forms::applyFixedLook;
using zandor::forms::fixedFont;
using zandor::forms::fixedPalette;
using zandor::forms::hasFixedLook;

namespace {

// A dark theme's palette: light text on dark grey, every role set.
QPalette darkPalette() {
    QPalette dark(QColor(0xff, 0xff, 0xff), QColor(0x42, 0x42, 0x45), QColor(0x97, 0x97, 0x97),
                  QColor(0x30, 0x2f, 0x2e), QColor(0x4a, 0x49, 0x47), QColor(0xff, 0xff, 0xff),
                  QColor(0xff, 0xff, 0xff), QColor(0x3d, 0x3d, 0x3d), QColor(0x22, 0x20, 0x20));
    for (int g = 0; g < QPalette::NColorGroups; ++g)
        for (int r = 0; r < QPalette::NColorRoles; ++r)
            dark.setColor(QPalette::ColorGroup(g), QPalette::ColorRole(r),
                          dark.color(QPalette::ColorGroup(g), QPalette::ColorRole(r)));
    return dark;
}

using Change = std::function<void()>;

}  // namespace

Q_DECLARE_METATYPE(Change)

class FixedLookTest : public QObject {
    Q_OBJECT

  private slots:
    void aThemesPaletteFillsInNothing() {
        // Resolving the fixed palette against a theme's keeps every colour of every group.
        const QPalette fixed = fixedPalette();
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

    void theLookComesBackAfterAThemeSetsItsOwn_data() {
        QTest::addColumn<Change>("change");
        QTest::newRow("a dark palette") << Change([] { QApplication::setPalette(darkPalette()); });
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
