#pragma once
// Boxes: edit boxes, combo boxes and list boxes.
#include "platform/control.h"

class TEdit : public TWinControl {
public:
    explicit TEdit(TWinControl* parent);
    std::string Text() const;
    void SetText(const std::string& s);
    bool ReadOnly() const;
    void SetReadOnly(bool v);
    void SetAutoSelect(bool v) { auto_select_ = v; }
    bool AutoSelect() const { return auto_select_; }
    void SetHideSelection(bool v);
    void SetMaxLength(int n);
    void SetAlignment(TAlignment a);
    void SelectAll();
    int SelStart() const;
    int SelLength() const;
    bool CanFocusKind() const override { return true; }
    TNotifyEvent OnChange;

protected:
    QWidget* NewWidget(QWidget* parent) override;
    void HandOver() override;

private:
    bool auto_select_ = true;
    // Until the widget is made (then the widget holds them).
    std::string text_;
    bool read_only_ = false, keep_selection_ = false;
    int max_length_ = 32767;
    std::optional<TAlignment> alignment_;
    int sel_start_ = -1, sel_length_ = 0;
};

class TComboBox : public TWinControl {
public:
    enum Style { csDropDown, csDropDownList };
    explicit TComboBox(TWinControl* parent, Style style = csDropDown);
    std::vector<std::string> Items() const;
    void SetItems(const std::vector<std::string>& items);
    void AddItem(const std::string& s);
    void ClearItems();
    // -1 = none. Setting it by code raises no OnChange.
    int ItemIndex() const;
    void SetItemIndex(int i);
    std::string Text() const;
    void SetText(const std::string& s);
    void SetItemHeight(int) {}  // ignored: only owner-drawn lists set it; these take their font's
    bool CanFocusKind() const override { return true; }
    // The user picks an item (OnChange runs).
    void SelectItemAsUser(int i);
    TNotifyEvent OnChange;

protected:
    QWidget* NewWidget(QWidget* parent) override;
    void HandOver() override;

private:
    Style style_;
    std::vector<std::string> items_;
    int item_index_ = -1;
    std::string edit_text_;  // the edit field's text (drop-down with edit field)
};

class TListBox : public TWinControl {
public:
    explicit TListBox(TWinControl* parent);
    std::vector<std::string> Items() const;
    void SetItems(const std::vector<std::string>& items);
    int ItemIndex() const;
    void SetItemIndex(int i);
    bool CanFocusKind() const override { return true; }
    void SelectItemAsUser(int i);

protected:
    QWidget* NewWidget(QWidget* parent) override;
    void HandOver() override;

private:
    std::vector<std::string> items_;
    int item_index_ = -1;
};
