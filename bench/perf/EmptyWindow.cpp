// SPDX-FileCopyrightText: 2026 Quimbo Design
// SPDX-License-Identifier: MIT
// Zandor benchmark: the yardstick for start-up and memory: an empty Qt Widgets window of the main
// window's size ($ZANDOR_BENCH_WINDOW_SIZE, "WIDTHxHEIGHT"), built in the same tree with the same
// compiler and flags. With $ZANDOR_BENCH_WINDOW_TEXT it shows that text in one label: the least
// any window with text costs (the font configuration, a font engine, text shaping).
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QList<QByteArray> size = qgetenv("ZANDOR_BENCH_WINDOW_SIZE").split('x');
    const int width = size.value(0).toInt(), height = size.value(1).toInt();
    if (size.size() != 2 || width <= 0 || height <= 0) {
        std::fprintf(stderr, "Set ZANDOR_BENCH_WINDOW_SIZE to the window size, e.g. 792x568.\n");
        return 2;
    }
    QWidget window;
    window.setWindowTitle(QStringLiteral("Empty"));
    window.setFixedSize(width, height);
    if (qEnvironmentVariableIsSet("ZANDOR_BENCH_WINDOW_TEXT")) {
        auto* label = new QLabel(qEnvironmentVariable("ZANDOR_BENCH_WINDOW_TEXT"), &window);
        label->move(8, 8);
    }
    window.show();
    return QApplication::exec();
}
