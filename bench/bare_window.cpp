// The yardstick for the start-up benchmark: a bare Qt program that shows one
// empty window of the main menu's size and quits after its first paint.
// With --text the window also shows one line of Cyrillic text, so the cost every
// program pays for its first text (the font database, fallbacks for Cyrillic) can
// be told apart from the cost of Labworks itself.

#include "paint_probe.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(859, 441);
    if (argc > 1 && qstrcmp(argv[1], "--text") == 0) {
        auto *label = new QLabel(QStringLiteral("Лабораторні роботи"), &window);
        label->move(20, 20);
    }
    PaintProbe probe(&window);
    window.show();
    return QApplication::exec();
}
