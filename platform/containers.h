#pragma once
// Containers and pages: group boxes, panels, bevels, notebooks and the tab
// sets at their foot.
#include "platform/control.h"

enum class TBevelCut { bvNone, bvLowered, bvRaised };
using enum TBevelCut;

class TGroupBox : public TWinControl {
public:
    explicit TGroupBox(TWinControl* parent);
    void SetCaption(const std::string& s) override;

protected:
    QWidget* NewWidget(QWidget* parent) override;
    void HandOver() override;
};

class TPanel : public TWinControl {
public:
    explicit TPanel(TWinControl* parent);
    void SetBevelOuter(TBevelCut b);
    void SetBevelInner(TBevelCut b);
    void SetCaption(const std::string& s) override;
    TBevelCut BevelOuter() const { return bevel_outer_; }
    TBevelCut BevelInner() const { return bevel_inner_; }

protected:
    QWidget* NewWidget(QWidget* parent) override;
    void HandOver() override;

private:
    TBevelCut bevel_outer_ = bvRaised, bevel_inner_ = bvNone;
};

enum class TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine };
enum class TBevelStyle { bsLowered, bsRaised };

class TBevel : public TControl {
public:
    explicit TBevel(TWinControl* parent);
    void SetShape(TBevelShape s);
    void SetStyle(TBevelStyle s);
    TBevelShape Shape() const { return shape_; }
    TBevelStyle Style() const { return style_; }

protected:
    QWidget* NewWidget(QWidget* parent) override;
    void HandOver() override;

private:
    TBevelShape shape_ = TBevelShape::bsBox;
    TBevelStyle style_ = TBevelStyle::bsLowered;
};

// Notebook: pages of controls, one shown at a time.
class TNotebook : public TWinControl {
public:
    explicit TNotebook(TWinControl* parent);
    // Adds a page; its controls are created with the returned page as parent.
    TWinControl* AddPage(const std::string& caption);
    TWinControl* Page(int i) const;
    int PageCount() const;
    int PageIndex() const { return page_index_; }
    // Changing the page raises OnPageChanged.
    void SetPageIndex(int i);
    TNotifyEvent OnPageChanged;

protected:
    QWidget* NewWidget(QWidget* parent) override;

private:
    std::vector<TWinControl*> pages_;
    int page_index_ = -1;
};

// Tab set at the foot of a notebook.
class TTabSet : public TWinControl {
public:
    explicit TTabSet(TWinControl* parent);
    void SetTabs(const std::vector<std::string>& tabs);
    const std::vector<std::string>& Tabs() const { return tabs_; }
    int TabIndex() const { return tab_index_; }
    void SetTabIndex(int i);  // by code: no OnClick
    void SetSelectedColor(TColor c);
    void SetBackgroundColor(TColor c);
    // The user clicks a tab: TabIndex changes, then OnClick.
    void ClickTab(int i);

protected:
    QWidget* NewWidget(QWidget* parent) override;
    void HandOver() override;

private:
    std::vector<std::string> tabs_;
    int tab_index_ = -1;
    int bar_index_ = -1;  // the tab the bar shows: an invalid index leaves it as it was
    TColor selected_color_ = clBtnFace;
};
