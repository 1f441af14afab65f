// Containers and pages: group boxes, panels, bevels, notebooks and tab sets.
#include <QGroupBox>
#include <QPainter>
#include <QTabBar>
#include <algorithm>

#include "platform/qt_internal.h"

using namespace platform_detail;

namespace {

// Draws and drives the container controls. Each control keeps its own state and makes its Qt
// widget in NewWidget, and HandOver passes on what the base does not. Panels and bevels paint by
// reading their owner, so their setters only store a value and ask for a repaint, while group
// boxes and tab bars hold copies that the setters must refresh too. The notebook switches pages
// through their visibility. The tab set keeps the index asked for apart from the one its bar
// shows, and a click changes the index before OnClick fires.
class PanelWidget : public QWidget {
public:
    using QWidget::QWidget;
    TPanel* owner = nullptr;

protected:
    void paintEvent(QPaintEvent*) override;
};

class BevelWidget : public QWidget {
public:
    using QWidget::QWidget;
    TBevel* owner = nullptr;

protected:
    void paintEvent(QPaintEvent*) override;
};

// The old tab set: small trapezoid tabs under the notebook, each as wide as
// its caption, the selected one joined to the page above.
class TabSetWidget : public QTabBar {
public:
    using QTabBar::QTabBar;
    TColor selectedColor = clBtnFace;  // the other tabs are white

protected:
    // A caption 40 pixels wide gives a tab of 56. The height is the bar's present one, but at
    // least the font height plus 6: a font of 14 in a bar of 25 gives 25.
    QSize tabSizeHint(int index) const override {
        return QSize(fontMetrics().horizontalAdvance(tabText(index)) + 16, std::max(height(), fontMetrics().height() + 6));
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Window));
        p.setFont(font());
        QColor line = palette().color(QPalette::WindowText);
        // Stays -1 when no tab is current, and the edge is then drawn unbroken.
        int selectedLeft = -1, selectedRight = -1;
        for (int i = 0; i < count(); ++i) {
            QRect r = tabRect(i).adjusted(0, 0, -1, -2);
            bool selected = i == currentIndex();
            QPolygon tab;
            // A tab rectangle 60 by 20 at the origin is cut to right 58 and bottom 17, so the
            // corners are (0,0), (4,17), (54,17) and (58,0): wide at the page, narrow at the foot.
            tab << QPoint(r.left(), r.top()) << QPoint(r.left() + 4, r.bottom()) << QPoint(r.right() - 4, r.bottom())
                << QPoint(r.right(), r.top());
            // The selected tab in its own colour, open at the top: it is joined to the page.
            p.setPen(Qt::NoPen);
            // Filled without a pen, because drawPolygon would close the outline across the top.
            // The polyline leaves the top open, and the other tabs get that line separately.
            p.setBrush(ToQColor(selected ? selectedColor : clWindow));
            p.drawPolygon(tab);
            p.setPen(line);
            p.drawPolyline(tab);
            if (!selected) p.drawLine(tab.first(), tab.last());
            p.drawText(r, Qt::AlignCenter, tabText(i));
            if (selected) {
                selectedLeft = r.left();
                selectedRight = r.right();
            }
        }
        // The page's edge runs along the top but for the selected tab.
        p.setPen(line);
        if (selectedLeft < 0) {
            p.drawLine(0, 0, width(), 0);
        } else {
            // With the selected tab from 56 to 110, the edge runs from 0 to 56 and from 110 to the
            // right end.
            p.drawLine(0, 0, selectedLeft, 0);
            p.drawLine(selectedRight, 0, width(), 0);
        }
    }
};

// The rectangle is a copy, so a caller nesting frames must shrink its own. The bottom and right
// lines are drawn last and take the two corners they share with the top and left lines.
void DrawFrame3D(QPainter& p, QRect r, const QColor& topLeft, const QColor& bottomRight, int width) {
    for (int i = 0; i < width; ++i) {
        p.setPen(topLeft);
        p.drawLine(r.left(), r.top(), r.right(), r.top());
        p.drawLine(r.left(), r.top(), r.left(), r.bottom());
        p.setPen(bottomRight);
        p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        p.drawLine(r.right(), r.top(), r.right(), r.bottom());
        r.adjust(1, 1, -1, -1);
    }
}

void PanelWidget::paintEvent(QPaintEvent*) {
    if (!owner) return;
    QPainter p(this);
    QRect r = rect();
    p.fillRect(r, ToQColor(owner->Color()));
    QColor hi = ToQColor(clBtnHighlight), sh = ToQColor(clBtnShadow);
    auto bevel = [&](TBevelCut cut) {  // one pixel wide
        if (cut == bvNone) return;
        bool raised = cut == bvRaised;
        DrawFrame3D(p, r, raised ? hi : sh, raised ? sh : hi, 1);
        // The next bevel goes inside this one: in a panel 20 pixels wide the outer frame spans 0
        // to 19 and the inner one 1 to 18. A bvNone cut returns earlier and takes no room.
        r.adjust(1, 1, -1, -1);
    };
    bevel(owner->BevelOuter());
    bevel(owner->BevelInner());
    if (!owner->Caption().empty()) {
        p.setPen(ToQColor(owner->Font().Color));
        p.setFont(ToQFont(owner->Font()));
        // Centred in the whole widget, not in what the bevels leave, so changing a bevel does not
        // shift the caption.
        p.drawText(rect(), Qt::AlignCenter, StripMnemonic(owner->Caption()));
    }
}

void BevelWidget::paintEvent(QPaintEvent*) {
    if (!owner) return;
    QPainter p(this);
    QColor hi = ToQColor(clBtnHighlight), sh = ToQColor(clBtnShadow);
    // The light comes from the top left: a lowered shape has its first colour in shadow and its
    // second in highlight, a raised one the reverse.
    bool lowered = owner->Style() == TBevelStyle::bsLowered;
    QColor a = lowered ? sh : hi, b = lowered ? hi : sh;
    // drawRect with a one-pixel pen covers one pixel more than the rectangle's size. In a 10 by 10
    // widget the two frames of bsFrame cover 0 to 8 and 1 to 9, which just fits.
    QRect r = rect().adjusted(0, 0, -1, -1);
    switch (owner->Shape()) {
        case TBevelShape::bsBox: DrawFrame3D(p, rect(), a, b, 1); break;
        case TBevelShape::bsFrame:
            p.setPen(a);
            p.drawRect(r.adjusted(0, 0, -1, -1));
            p.setPen(b);
            p.drawRect(r.adjusted(1, 1, 0, 0));
            break;
        case TBevelShape::bsTopLine:
            p.setPen(a);
            p.drawLine(0, 0, width(), 0);
            p.setPen(b);
            p.drawLine(0, 1, width(), 1);
            break;
        case TBevelShape::bsBottomLine:
            p.setPen(a);
            p.drawLine(0, height() - 2, width(), height() - 2);
            p.setPen(b);
            p.drawLine(0, height() - 1, width(), height() - 1);
            break;
        case TBevelShape::bsLeftLine:
            p.setPen(a);
            p.drawLine(0, 0, 0, height());
            p.setPen(b);
            p.drawLine(1, 0, 1, height());
            break;
        case TBevelShape::bsRightLine:
            p.setPen(a);
            p.drawLine(width() - 2, 0, width() - 2, height());
            p.setPen(b);
            p.drawLine(width() - 1, 0, width() - 1, height());
            break;
    }
}

}  // namespace

// ---------------------------------------------------------------- group boxes, panels, bevels

namespace platform_detail {

// Does nothing until the widget exists; HandOverGroup then sets the title from the stored caption.
void TitleGroup(const TControl* c) {
    if (auto* w = Made<QGroupBox>(c)) w->setTitle(StripMnemonic(c->Caption()));
}
void HandOverGroup(const TControl* c) {
    c->Widget()->setAutoFillBackground(true);
    TitleGroup(c);
}

}  // namespace platform_detail

TGroupBox::TGroupBox(TWinControl* parent) : TWinControl(parent) { MakeWidgetIfParentHasOne(); }
QWidget* TGroupBox::NewWidget(QWidget* parent) { return new QGroupBox(parent); }
void TGroupBox::HandOver() { HandOverGroup(this); }
// QGroupBox keeps its own title, so the repaint done by the base version would not be enough.
void TGroupBox::SetCaption(const std::string& s) {
    caption_ = s;
    TitleGroup(this);
}

TPanel::TPanel(TWinControl* parent) : TWinControl(parent) { MakeWidgetIfParentHasOne(); }

QWidget* TPanel::NewWidget(QWidget* parent) { return new PanelWidget(parent); }
// The painter draws nothing until it has this pointer. The widget is deleted in the control's
// destructor, so the pointer is not left behind in it.
void TPanel::HandOver() { W_<PanelWidget>(this)->owner = this; }

void TPanel::SetBevelOuter(TBevelCut b) { bevel_outer_ = b; UpdateIfMade(this); }
void TPanel::SetBevelInner(TBevelCut b) { bevel_inner_ = b; UpdateIfMade(this); }
void TPanel::SetCaption(const std::string& s) { caption_ = s; UpdateIfMade(this); }

TBevel::TBevel(TWinControl* parent) : TControl(parent) { MakeWidgetIfParentHasOne(); }

QWidget* TBevel::NewWidget(QWidget* parent) { return new BevelWidget(parent); }

void TBevel::HandOver() {
    W_<BevelWidget>(this)->owner = this;
    // Clicks on a bevel reach the widget beneath it.
    Widget()->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TBevel::SetShape(TBevelShape s) { shape_ = s; UpdateIfMade(this); }
void TBevel::SetStyle(TBevelStyle s) { style_ = s; UpdateIfMade(this); }

// ---------------------------------------------------------------- notebook and tab set

namespace {
// A plain QWidget child paints no background of its own; the fill uses the Window colour that
// ApplyPalette sets.
QWidget* FilledWidget(QWidget* parent) {
    auto* w = new QWidget(parent);
    w->setAutoFillBackground(true);
    return w;
}

class NotebookPage : public TWinControl {
public:
    explicit NotebookPage(TWinControl* parent) : TWinControl(parent) { MakeWidgetIfParentHasOne(); }

protected:
    QWidget* NewWidget(QWidget* parent) override { return FilledWidget(parent); }
};
}  // namespace

TNotebook::TNotebook(TWinControl* parent) : TWinControl(parent) { MakeWidgetIfParentHasOne(); }

QWidget* TNotebook::NewWidget(QWidget* parent) { return FilledWidget(parent); }

TWinControl* TNotebook::AddPage(const std::string& caption) {
    auto* page = new NotebookPage(this);
    page->SetCaption(caption);
    // The page takes the notebook's size as it is now, so give the notebook its bounds before
    // adding pages.
    page->SetBounds(0, 0, width_, height_);
    pages_.push_back(page);
    // The first page becomes current without OnPageChanged. Later pages leave the index alone and
    // are hidden by the loop below.
    if (page_index_ < 0) page_index_ = 0;
    for (size_t i = 0; i < pages_.size(); ++i) pages_[i]->SetVisible(int(i) == page_index_);
    return page;
}

TWinControl* TNotebook::Page(int i) const { return (i >= 0 && i < int(pages_.size())) ? pages_[i] : nullptr; }
int TNotebook::PageCount() const { return int(pages_.size()); }

void TNotebook::SetPageIndex(int i) {
    // An index out of range or already current changes nothing and raises no event.
    if (i < 0 || i >= int(pages_.size()) || i == page_index_) return;
    page_index_ = i;
    for (size_t k = 0; k < pages_.size(); ++k) pages_[k]->SetVisible(int(k) == i);
    // The focus cannot stay on a hidden page.
    if (TForm* f = Form()) {
        TWinControl* a = f->ActiveControl();
        // CanFocus looks at the visibility of the parents, so this check has to follow the loop
        // that hides the old page.
        if (a && !a->CanFocus()) f->SetActiveControl(nullptr);
    }
    Fire(OnPageChanged, this);
}

TTabSet::TTabSet(TWinControl* parent) : TWinControl(parent) { MakeWidgetIfParentHasOne(); }

QWidget* TTabSet::NewWidget(QWidget* parent) { return new TabSetWidget(parent); }

void TTabSet::HandOver() {
    auto* w = W_<TabSetWidget>(this);
    w->selectedColor = selected_color_;
    w->setUsesScrollButtons(false);
    w->setShape(QTabBar::RoundedSouth);
    w->setDrawBase(false);
    w->setExpanding(false);
    w->setFocusPolicy(Qt::NoFocus);
    {
        QSignalBlocker block(w);
        for (const auto& t : tabs_) w->addTab(StripMnemonic(t));
        // Uses the index the bar last showed, since tab_index_ may hold one without a tab.
        w->setCurrentIndex(bar_index_);
    }
    // tabBarClicked comes only from the mouse, also on the tab already selected, so index changes
    // by code do not raise OnClick. It reports -1 for a click beside the tabs.
    QObject::connect(w, &QTabBar::tabBarClicked, [this](int i) {
        if (i >= 0) RunHandler([this, i] { ClickTab(i); });
    });
}

void TTabSet::SetTabs(const std::vector<std::string>& tabs) {
    tabs_ = tabs;
    if (!tabs.empty()) tab_index_ = bar_index_ = 0;
    else bar_index_ = -1;
    auto* w = Made<QTabBar>(this);
    if (!w) return;
    // Removing and adding tabs moves QTabBar's current index, so its signals are held back until
    // the list is complete.
    QSignalBlocker block(w);
    while (w->count()) w->removeTab(0);
    for (const auto& t : tabs) w->addTab(StripMnemonic(t));
    if (!tabs.empty()) w->setCurrentIndex(0);
}

void TTabSet::SetTabIndex(int i) {
    // With three tabs and the second shown, asking for 7 makes TabIndex 7 while bar_index_ stays
    // 1; a widget made later then shows the second tab.
    tab_index_ = i;
    // The bar keeps its tab when asked for one it does not have.
    if (i >= 0 && i < int(tabs_.size())) bar_index_ = i;
    if (auto* w = Made<QTabBar>(this)) {
        QSignalBlocker block(w);
        w->setCurrentIndex(i);
    }
}

void TTabSet::SetSelectedColor(TColor c) {
    selected_color_ = c;
    if (auto* w = Made<TabSetWidget>(this)) {
        // The widget paints from its own copy of the colour, which must be replaced before the
        // update.
        w->selectedColor = c;
        w->update();
    }
}
void TTabSet::SetBackgroundColor(TColor c) { SetColor(c); }

void TTabSet::ClickTab(int i) {
    SetTabIndex(i);
    Fire(OnClick, this);
}
