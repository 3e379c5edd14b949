// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
//
// Zandor tests: the manual page (packaging/zandor.6) names every key of the main window as the
// program defines it: each menu item's shortcut with the item it runs, and the access keys of
// the menus, of their items and of the buttons. A key changed in the program and not on the
// page fails here.
#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QtTest>
#include <memory>

#include "assets/Fonts.h"
#include "forms/Main.h"
#include "tests/support/Fakes.h"

using namespace zandor;

namespace {

// The page as a reader sees it, on one line: the comments, requests and font changes of roff
// taken out, the words of .B and .BR lines kept, every run of blanks one space.
QString plainText(const QString& roff) {
    QStringList words;
    for (QString line : roff.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String(".\\\""))) continue;
        if (line.startsWith(QLatin1Char('.'))) {
            static const QRegularExpression fontRequest(QStringLiteral("^\\.(B|I|BR|IR|RB|SH) "));
            const auto m = fontRequest.match(line);
            if (!m.hasMatch()) continue;
            line = line.mid(m.capturedLength());
            // ".BR Zandor ," alternates fonts word by word: the words run together.
            if (m.captured(1).size() == 2) line.remove(QLatin1Char(' '));
        }
        static const QRegularExpression fontChange(QStringLiteral("\\\\f[BIRP]"));
        line.remove(fontChange);
        line.replace(QLatin1String("\\-"), QLatin1String("-"));
        words << line;
    }
    return words.join(QLatin1Char(' ')).simplified();
}

// A caption as shown, without its access-key mark, and the key the mark gives it.
QString shown(const QString& caption) {
    QString text = caption;
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove(QLatin1Char('&'));
    return text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
}
QString accessKey(const QString& caption) {
    return QKeySequence::mnemonic(caption).toString(QKeySequence::PortableText);
}

}  // namespace

class ManualPageTest : public QObject {
    Q_OBJECT

    QString page_;
    test::FixedTimeOfDay clock_;
    test::ScriptedRandom random_;
    std::unique_ptr<forms::TFMain> main_;

  private slots:
    void initTestCase() {
        QFile file(QStringLiteral(ZANDOR_MANUAL_PAGE));
        QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text), ZANDOR_MANUAL_PAGE);
        page_ = plainText(QString::fromUtf8(file.readAll()));
        QVERIFY(page_.contains(QLatin1String("KEYS")));
        assets::registerFonts();
        // Never shown: its menus and buttons are all that is read.
        main_ = std::make_unique<forms::TFMain>(&clock_, &random_);
    }
    void cleanupTestCase() { main_.reset(); }

    void everyMenuShortcutIsListedWithItsItem() {
        int shortcuts = 0;
        for (QAction* menu : main_->menuBar()->actions()) {
            QVERIFY(menu->menu() != nullptr);
            for (QAction* item : menu->menu()->actions()) {
                if (item->shortcut().isEmpty()) continue;
                ++shortcuts;
                // "Ctrl+N Game > New: ..."
                const QString entry =
                    QStringLiteral("%1 %2 > %3")
                        .arg(item->shortcut().toString(QKeySequence::PortableText),
                             shown(menu->text()), shown(item->text()));
                QVERIFY2(page_.contains(entry), qPrintable(entry));
            }
        }
        QVERIFY(shortcuts > 0);
    }

    void everyMenuAndItemAccessKeyIsNamed() {
        for (QAction* menu : main_->menuBar()->actions()) {
            const QString key = accessKey(menu->text());
            QVERIFY2(!key.isEmpty(), qPrintable(menu->text()));
            QVERIFY2(page_.contains(key), qPrintable(key + QStringLiteral(" for ") + menu->text()));
            for (QAction* item : menu->menu()->actions()) {
                // "N (New)": the letter alone in the open menu.
                const QString letter = accessKey(item->text()).section(QLatin1Char('+'), -1);
                QVERIFY2(!letter.isEmpty(), qPrintable(item->text()));
                const QString entry = QStringLiteral("%1 (%2)").arg(letter, shown(item->text()));
                QVERIFY2(page_.contains(entry), qPrintable(entry));
            }
        }
    }

    void everyButtonAccessKeyIsNamed() {
        int buttons = 0;
        for (QAbstractButton* button : main_->findChildren<QAbstractButton*>()) {
            const QString key = accessKey(button->text());
            if (key.isEmpty()) continue;
            ++buttons;
            // "Alt+S presses Start."
            const QString entry = QStringLiteral("%1 presses %2.").arg(key, shown(button->text()));
            QVERIFY2(page_.contains(entry), qPrintable(entry));
        }
        QVERIFY(buttons > 0);
    }
};

QTEST_MAIN(ManualPageTest)
#include "test_manual_page.moc"
