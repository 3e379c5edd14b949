// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
//
// Zandor tests: scripts/add-spdx-headers.sh on a small git repository of the test's own: it heads
// every tracked C++, CMake and shell source that has no licence line, after a "#!" line, keeps
// modes, leaves other, untracked and already headed files alone, and a second run changes nothing;
// with --check it only lists the sources without the line and fails while there are any.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include "tests/support/Skip.h"
#include "tests/support/ToolRun.h"

using zandor::test::haveTool;
using zandor::test::runTool;

namespace {

const QByteArray kCpp =
    "// SPDX-FileCopyrightText: 2026 Quimbo Design\n// SPDX-License-Identifier: MIT\n";
const QByteArray kHash =
    "# SPDX-FileCopyrightText: 2026 Quimbo Design\n# SPDX-License-Identifier: MIT\n";

// The fixture: each file's text before the run and the text it must have after it.
struct FixtureFile {
    const char* path;
    QByteArray before;
    QByteArray after;
    bool tracked = true;
    bool executable = false;
};

QByteArray headedLong();

std::vector<FixtureFile> fixture() {
    const QByteArray headed =
        "// Zandor: headed already.\n// SPDX-License-Identifier: MIT\nint x;\n";
    return {
        {"game/Rules.cpp", "// Zandor: the rules.\nint f();\n",
         kCpp + "// Zandor: the rules.\nint f();\n"},
        {"game/Rules.h", "#pragma once\n", kCpp + "#pragma once\n"},
        {"game/with space.cpp", "int g();\n", kCpp + "int g();\n"},
        {"game/Headed.cpp", headed, headed},
        {"CMakeLists.txt", "project(X)\n", kHash + "project(X)\n"},
        {"cmake/Tools.cmake", "set(A 1)\n", kHash + "set(A 1)\n"},
        {"scripts/run.sh", "#!/usr/bin/env bash\necho run\n",
         "#!/usr/bin/env bash\n" + kHash + "echo run\n", true, true},
        {"ci/run", "#!/bin/sh\nexec true\n", "#!/bin/sh\n" + kHash + "exec true\n", true, true},
        {"docs/notes.txt", "notes\n", "notes\n"},
        {"tools/draw.py", "#!/usr/bin/python3\nprint()\n", "#!/usr/bin/python3\nprint()\n"},
        {"game/Untracked.cpp", "int u;\n", "int u;\n", false},
        // Headed, with a line longer than a pipe holds right after the header: the search must
        // still find the header and leave the file alone.
        {"game/Table.h", headedLong(), headedLong()},
        // A "#!" line alone, without its newline: the header goes on lines of its own.
        {"scripts/bare.sh", "#!/bin/sh", "#!/bin/sh\n" + kHash, true, true},
    };
}

QByteArray headedLong() {
    return "// SPDX-License-Identifier: MIT\nconst char* t = \"" + QByteArray(300000, 'x') +
           "\";\n";
}

// The fixture's sources that have no licence line before the run, in git's order.
QByteArray unheaded() {
    return "CMakeLists.txt\nci/run\ncmake/Tools.cmake\ngame/Rules.cpp\ngame/Rules.h\n"
           "game/with space.cpp\nscripts/bare.sh\nscripts/run.sh\n";
}

}  // namespace

class LicenceHeadersTest : public QObject {
    Q_OBJECT

    QTemporaryDir repo_;

    QByteArray read(const char* path) const {
        QFile f(repo_.filePath(QLatin1String(path)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    zandor::test::ToolRun script(const QStringList& args = {}) const {
        // The copy under test, run inside the fixture repository.
        return runTool(QStringLiteral("bash"),
                       QStringList{repo_.filePath(QStringLiteral("add-spdx-headers.sh"))} + args,
                       60000, repo_.path());
    }

  private slots:
    void initTestCase() {
        if (!haveTool("git")) ZANDOR_SKIP_MISSING("git is not installed (Debian package git)");
        QVERIFY(repo_.isValid());
        QVERIFY(runTool(QStringLiteral("git"), {"init", "-q"}, 20000, repo_.path()).ok());
        QVERIFY(QFile::copy(QStringLiteral(ZANDOR_SOURCE_DIR "/scripts/add-spdx-headers.sh"),
                            repo_.filePath(QStringLiteral("add-spdx-headers.sh"))));
        QStringList tracked;
        for (const FixtureFile& f : fixture()) {
            const QString path = repo_.filePath(QLatin1String(f.path));
            QVERIFY(QDir().mkpath(QFileInfo(path).path()));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(f.before);
            file.close();
            if (f.executable)
                QVERIFY(file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeUser));
            if (f.tracked) tracked << QLatin1String(f.path);
        }
        const auto add =
            runTool(QStringLiteral("git"), QStringList{"add", "--"} + tracked, 20000, repo_.path());
        QVERIFY2(add.ok(), qPrintable(add.report()));
    }

    void checkListsTheSourcesWithoutTheLineAndChangesNothing() {
        const auto run = script({QStringLiteral("--check")});
        QVERIFY(run.finished);
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.out, unheaded());
        QVERIFY2(run.err.contains("run bash scripts/add-spdx-headers.sh"), run.err.constData());
        for (const FixtureFile& f : fixture()) QCOMPARE(read(f.path), f.before);
    }

    void unknownArgumentChangesNothing() {
        const auto run = script({QStringLiteral("--chek")});
        QVERIFY(run.finished);
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains("usage:"), run.err.constData());
        for (const FixtureFile& f : fixture()) QCOMPARE(read(f.path), f.before);
    }

    void firstRunHeadsEachSourceThatLacksTheLine() {
        const auto run = script();
        QVERIFY2(run.ok(), qPrintable(run.report()));
        for (const FixtureFile& f : fixture()) {
            QCOMPARE(read(f.path), f.after);
            if (f.executable)
                QVERIFY2(QFileInfo(repo_.filePath(QLatin1String(f.path))).isExecutable(), f.path);
        }
        // No scratch file is left behind.
        const auto status =
            runTool(QStringLiteral("git"), {"status", "--porcelain", "--untracked-files=all"},
                    20000, repo_.path());
        QVERIFY(!status.out.contains(".spdx."));
    }

    void secondRunChangesNothing() {
        const auto run = script();
        QVERIFY2(run.ok(), qPrintable(run.report()));
        QCOMPARE(run.out, QByteArray());
        for (const FixtureFile& f : fixture()) QCOMPARE(read(f.path), f.after);
    }

    void checkPassesOnceEverySourceIsHeaded() {
        const auto run = script({QStringLiteral("--check")});
        QVERIFY2(run.ok(), qPrintable(run.report()));
        QCOMPARE(run.out, QByteArray());
    }
};

ZANDOR_TEST_GUILESS_MAIN(LicenceHeadersTest)
#include "test_licence_headers.moc"
