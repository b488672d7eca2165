// The yardstick of the browser's start-up benchmark (bench_web.py): a bare Qt
// program that shows one window of the main menu's size with one line of
// Cyrillic text in Qt's own font, the least any Qt program that shows text in a
// page pays. Shown as the program shows its windows on the web, at its own size
// with the frame Qt draws in the page (not full screen, Qt's default there), and
// centred.

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Лабораторні роботи"));
    window.resize(857, 439);
    auto *label = new QLabel(QStringLiteral("Лабораторні роботи"), &window);
    label->move(20, 20);
    if (const QScreen *screen = window.screen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.showNormal();
    return QApplication::exec();
}
