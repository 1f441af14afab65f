#pragma once
// Private to platform/: what the form, the key path, the menus and the
// application share about windows.
#include <QWidget>

#include "platform/qt_internal.h"

class QEventLoop;
class QMenuBar;

namespace platform_detail {

struct FormImpl {
    TForm* form = nullptr;
    QWidget* window = nullptr;  // the top-level window: menu bar and client area
    QWidget* client = nullptr;  // the form's own widget
    QMenuBar* menu = nullptr;
    QEventLoop* loop = nullptr;
    TMainMenu* main_menu = nullptr;
    void BuildMenu();
    bool changing_focus = false;
    TWinControl* pending_focus = nullptr;
    bool setting_qt_focus = false;
    int client_w = 0, client_h = 0;
    void Relayout();
    void ApplyWindowFlags();
    void ApplyBorderIcons(unsigned icons);
};

// The active window of the program, and whether another program's window
// took the activation from it.
extern TForm* g_active_form;
extern bool g_app_inactive;
// Set while the application is being torn down: no event reaches a handler.
extern bool g_shutting_down;

// Installs the key filter and follows the window system's focus moves.
void WatchKeysAndFocus();

}  // namespace platform_detail
