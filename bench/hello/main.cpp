// The baseline of the start-up benchmark: the smallest Qt Widgets program that shows a window.
#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QLabel label(QStringLiteral("Hallo Welt"));
    label.show();
    return application.exec();
}
