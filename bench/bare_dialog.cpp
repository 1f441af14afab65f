// The baseline: the least a Qt Widgets program does to put a dialog on screen.
#include <QApplication>
#include <QDialog>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle("Bare dialog");
    dialog.resize(400, 119);
    dialog.show();
    return app.exec();
}
