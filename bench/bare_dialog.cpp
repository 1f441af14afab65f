// The baseline: the least a Qt Widgets program does to put a dialog on screen.
// With --label the dialog also shows one line of text, so the font system is
// set up as in any window with a caption or a label.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <cstring>

int main(int argc, char** argv) {
    bool label = argc > 1 && std::strcmp(argv[1], "--label") == 0;
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle("Bare dialog");
    dialog.resize(400, 119);
    if (label) (new QLabel("Bare dialog", &dialog))->move(10, 10);
    dialog.show();
    return app.exec();
}
