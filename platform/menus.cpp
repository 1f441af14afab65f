// Menus: items and the main menu bar of a form.
#include <QMenu>
#include <QMenuBar>

#include "platform/form_impl.h"

namespace platform_detail {

namespace {
// The items into a menu bar or a menu: an item with items of its own opens a menu of them.
template <class Menu>
void AddMenuItems(Menu* menu, const std::vector<std::unique_ptr<TMenuItem>>& items) {
    for (const auto& item : items) {
        TMenuItem* i = item.get();
        if (i->Items().empty()) {
            QAction* a = menu->addAction(Q(i->Caption()));
            QObject::connect(a, &QAction::triggered, [i] { RunHandler([i] { i->Click(); }); });
        } else {
            AddMenuItems(menu->addMenu(Q(i->Caption())), i->Items());
        }
    }
}
}  // namespace

void FormImpl::BuildMenu() {
    if (!main_menu) return;
    if (!menu) {
        menu = new QMenuBar(window);
        menu->setNativeMenuBar(false);
    }
    menu->clear();
    AddMenuItems(menu, main_menu->Items());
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
