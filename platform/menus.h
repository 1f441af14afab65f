#pragma once
// Menus: menu items and the main menu of a form.
#include "platform/control.h"

class TMenuItem : public TObject {
public:
    explicit TMenuItem(const std::string& caption);
    ~TMenuItem() override;
    const std::string& Caption() const { return caption_; }
    TMenuItem* Add(const std::string& caption);
    const std::vector<std::unique_ptr<TMenuItem>>& Items() const { return items_; }
    TMenuItem* Find(const std::string& caption) const;
    int HelpContext() const { return help_context_; }
    void SetHelpContext(int c) { help_context_ = c; }
    // The user chooses the item (runs through the dispatcher).
    void Click();
    TNotifyEvent OnClick;

private:
    std::string caption_;
    std::vector<std::unique_ptr<TMenuItem>> items_;
    int help_context_ = 0;
};

class TMainMenu {
public:
    // The menu bar above the form's client area.
    explicit TMainMenu(TForm* form);
    ~TMainMenu();
    TMenuItem* Add(const std::string& caption);
    const std::vector<std::unique_ptr<TMenuItem>>& Items() const { return items_; }

private:
    TForm* form_;
    std::vector<std::unique_ptr<TMenuItem>> items_;
};
