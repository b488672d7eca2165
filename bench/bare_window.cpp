// The yardstick for the start-up benchmark: a bare Qt program that shows one
// empty window of the main menu's size and quits after its first paint.

#include "paint_probe.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(859, 441);
    PaintProbe probe(&window);
    window.show();
    return QApplication::exec();
}
