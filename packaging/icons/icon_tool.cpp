// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor: writes the icon files made from the program icon.
// Usage: zandor_icon_tool scale <icon.png> <factor> <out.png>   (each pixel an n x n block)
//        zandor_icon_tool ico <icon.png> <out.ico>              (one 24-bit image)
#include <QByteArray>
#include <QImage>
#include <QSaveFile>
#include <QString>
#include <cstdio>

#include "IconFiles.h"

namespace {

// Command-line front end that loads a picture, has it scaled or packed as an icon, and writes the
// result. main matches the command together with its argument count, and each branch stops at the
// first step that fails. The exit status is 0 on success, 1 for a reported failure and 2 when the
// command line fits neither form.
int usage() {
    std::fputs(
        "Usage: zandor_icon_tool scale <icon.png> <factor> <out.png>\n"
        "       zandor_icon_tool ico <icon.png> <out.ico>\n",
        stderr);
    return 2;
}

int failure(const QString& message) {
    std::fprintf(stderr, "zandor_icon_tool: %s\n", qPrintable(message));
    return 1;
}

bool load(const QString& path, QImage* picture, QString* error) {
    if (picture->load(path)) return true;
    *error = QStringLiteral("Cannot read the picture %1").arg(path);
    return false;
}

// Writes the whole file or leaves whatever was there before.
bool save(const QString& path, const QByteArray& bytes, QString* error) {
    // QSaveFile collects the data apart from the target and replaces it only in commit(). A short
    // write skips the commit, and the destructor then discards what was written.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    *error = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) return usage();
    const QString command = QString::fromLocal8Bit(argv[1]);
    QString error;
    QImage picture;
    // argc includes the program name, so three operands make 5. A known command with the wrong
    // count falls through to usage().
    if (command == QLatin1String("scale") && argc == 5) {
        bool number = false;
        const int factor = QString::fromLocal8Bit(argv[3]).toInt(&number);
        // Only text that does not parse as an int is refused here; a factor such as 0 or 17 is
        // turned down by scaledByWholePixels.
        if (!number)
            return failure(QStringLiteral("The factor %1 is no whole number").arg(argv[3]));
        if (!load(QString::fromLocal8Bit(argv[2]), &picture, &error)) return failure(error);
        const QImage scaled = zandor::packaging::scaledByWholePixels(picture, factor, &error);
        if (scaled.isNull()) return failure(error);
        // The format is named explicitly, so the output name's extension does not matter. commit()
        // comes last, so a failed encoding leaves an existing file in place.
        QSaveFile file(QString::fromLocal8Bit(argv[4]));
        if (!file.open(QIODevice::WriteOnly) || !scaled.save(&file, "PNG") || !file.commit())
            return failure(QStringLiteral("Cannot write %1: %2").arg(argv[4], file.errorString()));
        return 0;
    }
    if (command == QLatin1String("ico") && argc == 4) {
        if (!load(QString::fromLocal8Bit(argv[2]), &picture, &error)) return failure(error);
        const QByteArray ico = zandor::packaging::icoFile(picture, &error);
        // A successful icon holds at least its headers, so an empty array can only mean failure,
        // with the reason in `error`.
        if (ico.isEmpty()) return failure(error);
        if (!save(QString::fromLocal8Bit(argv[3]), ico, &error)) return failure(error);
        return 0;
    }
    return usage();
}
