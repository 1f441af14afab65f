// Menus: items and the main menu bar of a form.
#include <QMenu>
#include <QMenuBar>

#include "platform/form_impl.h"

namespace platform_detail {

static void AddMenuItems(QMenu* menu, TMenuItem* item) {
    for (const auto& child : item->Items()) {
        TMenuItem* c = child.get();
        if (c->Items().empty()) {
            QAction* a = menu->addAction(Q(c->Caption()));
            QObject::connect(a, &QAction::triggered, [c] { RunHandler([c] { c->Click(); }); });
        } else {
            AddMenuItems(menu->addMenu(Q(c->Caption())), c);
        }
    }
}

void FormImpl::BuildMenu() {
    if (!main_menu) return;
    if (!menu) {
        menu = new QMenuBar(window);
        menu->setNativeMenuBar(false);
    }
    menu->clear();
    for (const auto& top : main_menu->Items()) {
        TMenuItem* t = top.get();
        if (t->Items().empty()) {
            QAction* a = menu->addAction(Q(t->Caption()));
            QObject::connect(a, &QAction::triggered, [t] { RunHandler([t] { t->Click(); }); });
        } else {
            AddMenuItems(menu->addMenu(Q(t->Caption())), t);
        }
    }
    menu->setFont(ToQFont(TFont{"MS Sans Serif", -12, clBlack}));
    menu->show();
    Relayout();
}

}  // namespace platform_detail

using namespace platform_detail;

// ---------------------------------------------------------------- TMenuItem

TMenuItem::TMenuItem(const std::string& caption) : caption_(caption) {}
TMenuItem::~TMenuItem() = default;

TMenuItem* TMenuItem::Add(const std::string& caption) {
    items_.push_back(std::make_unique<TMenuItem>(caption));
    return items_.back().get();
}

TMenuItem* TMenuItem::Find(const std::string& caption) const {
    for (const auto& i : items_)
        if (i->Caption() == caption) return i.get();
    return nullptr;
}

void TMenuItem::Click() { Fire(OnClick, this); }

// ---------------------------------------------------------------- TMainMenu

TMainMenu::TMainMenu(TForm* form) : form_(form) {
    form->FormImplementation()->main_menu = this;
}

TMainMenu::~TMainMenu() {
    if (form_ && form_->FormImplementation()) form_->FormImplementation()->main_menu = nullptr;
}

TMenuItem* TMainMenu::Add(const std::string& caption) {
    items_.push_back(std::make_unique<TMenuItem>(caption));
    // A hidden form builds its menu bar when it is shown.
    if (form_->Visible()) form_->FormImplementation()->BuildMenu();
    return items_.back().get();
}
