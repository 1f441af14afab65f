// TForm: its window, showing and hiding, modal loops, activation and the tab order.
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <algorithm>

#include "platform/form_impl.h"

namespace platform_detail {

// Gives each TForm a top-level window with a client widget inside, and runs showing, modal loops,
// activation and the tab order on them. The widgets are made late: setters store their values and
// touch the window only if it exists, and NewWidget applies what was stored. ActivateForm switches
// g_active_form and g_app_inactive and raises the activation events, whether the call comes from
// Show, from the end of ShowModal or from Qt's activation event. active_control_ is the control
// the form remembers; where the form hands Qt's focus back to it, setting_qt_focus is raised
// around the call.
TForm* g_active_form = nullptr;
bool g_app_inactive = false;

class FormWindowWidget : public QWidget {
public:
    explicit FormWindowWidget(FormImpl* impl) : impl_(impl) {}

protected:
    void closeEvent(QCloseEvent* e) override {
        // Ignoring the event keeps Qt from hiding the window itself; Close decides whether to hide
        // the form or just end its modal loop.
        e->ignore();
        if (g_shutting_down) {
            e->accept();
            return;
        }
        TForm* f = impl_->form;
        RunHandler([f] { f->Close(); });
    }
    void changeEvent(QEvent* e) override {
        if (e->type() == QEvent::ActivationChange && isActiveWindow() && !g_shutting_down) {
            TForm* f = impl_->form;
            // Back from another program counts as an activation: ActivateForm
            // reads and clears the flag itself.
            if (g_active_form != f || g_app_inactive) ActivateForm(f);
            // A click that brought the window back came before the activation:
            // Qt noted the control it chose, which takes the focus as a click
            // gives it. Otherwise Qt's focus goes back to the control the form remembers.
            TWinControl* clicked = FocusableControlOf(focusWidget());
            // A control is taken as clicked only if it differs from the remembered one, belongs to
            // this form and can take the focus. ChangeFocus then leaves the remembered box
            // properly, with its exit; the other branch merely restores Qt's focus.
            if (clicked && clicked != f->ActiveControl() && clicked->Form() == f && clicked->CanFocus()) {
                ChangeFocus(f, clicked, true);
            } else if (TWinControl* c = f->ActiveControl()) {
                // The form already counts c as active, so this is no move by the user; the flag
                // marks it as the form's own doing.
                impl_->setting_qt_focus = true;
                c->Widget()->setFocus(Qt::ActiveWindowFocusReason);
                impl_->setting_qt_focus = false;
            }
        }
        QWidget::changeEvent(e);
    }

private:
    FormImpl* impl_;
};

class ClientWidget : public QWidget {
public:
    explicit ClientWidget(FormImpl* impl) : impl_(impl) { setAutoFillBackground(true); }

protected:
    void paintEvent(QPaintEvent*) override {
        TForm* f = impl_->form;
        if (!f) return;
        TCanvas* c = f->Canvas();
        std::function<void()> handler;
        // Stays empty without an OnPaint. The painting goes to the canvas image first, which is
        // then copied onto the widget.
        if (f->OnPaint) handler = [f] { RunHandler([f] { f->OnPaint(f); }); };
        PaintCanvas(*c, width(), height(), f->Color(), handler);
        QPainter p(this);
        p.drawImage(0, 0, CanvasImage(*c));
    }

private:
    FormImpl* impl_;
};

// The client size excludes the menu bar. With a 300 by 200 client and a menu 22 high, the client
// sits at y 22 and the window becomes 300 by 222. A sizeable window is merely resized, others are
// fixed at that size. Without a window there is nothing to do, as NewWidget calls this again.
void FormImpl::Relayout() {
    if (!window) return;
    int mh = menu ? menu->sizeHint().height() : 0;
    if (menu) menu->setGeometry(0, 0, client_w, mh);
    client->setGeometry(0, mh, client_w, client_h);
    QSize total(client_w, client_h + mh);
    if (form->BorderStyle() == bsSizeable) {
        window->resize(total);
    } else {
        window->setFixedSize(total);
    }
}

QWidget* FormWindow(TForm* form) {
    // Asking for the widget first makes the window if need be; before that the window pointer is
    // null.
    form->Widget();
    return form->FormImplementation()->window;
}
QWidget* FormClient(TForm* form) { return form->Widget(); }

// OnDeactivate runs while the old form still counts as active, OnActivate after the switch. A form
// that is already active is left alone unless another program had the activation: then it gets
// OnActivate again, without an OnDeactivate. A null form just clears the active one.
void ActivateForm(TForm* form) {
    TForm* before = g_active_form;
    if (before == form && !g_app_inactive) return;
    if (before && before != form && before->OnDeactivate) RunHandler([before] { before->OnDeactivate(before); });
    g_active_form = form;
    g_app_inactive = false;
    if (form && form->OnActivate) RunHandler([form] { form->OnActivate(form); });
}

}  // namespace platform_detail

using namespace platform_detail;

// ---------------------------------------------------------------- TForm

TForm::TForm(const std::string& name) : TWinControl(nullptr), form_impl_(std::make_unique<FormImpl>()) {
    // Set first, because the FormImpl methods reach the form's settings through this pointer.
    form_impl_->form = this;
    SetName(name);
    color_ = clBtnFace;
    parent_color_ = false;
    parent_font_ = false;
    font_ = TFont{};
    visible_ = false;
    SetBorderStyle(bsSizeable);
}

// Returns the client, not the window, so the form's controls are placed relative to the area below
// the menu. The window is mapped to the form as well.
QWidget* TForm::NewWidget(QWidget*) {
    FormImpl* fi = form_impl_.get();
    fi->window = new FormWindowWidget(fi);
    fi->client = new ClientWidget(fi);
    fi->client->setParent(fi->window);
    MapWidget(fi->window, this);
    fi->ApplyWindowFlags();
    fi->window->setWindowTitle(Q(caption_));
    fi->Relayout();
    return fi->client;
}

TForm::~TForm() {
    // Keeps the global from pointing at a destroyed form.
    if (g_active_form == this) g_active_form = nullptr;
    while (!children_.empty()) delete children_.back();
    // The client is a Qt child of the window and goes with it, so both widgets are unmapped before
    // the one delete.
    if (form_impl_->window) {
        UnmapWidget(form_impl_->window);
        UnmapWidget(impl_->widget);
        impl_->widget = nullptr;  // owned by the window
        delete form_impl_->window;
        form_impl_->window = nullptr;
    }
}

void TForm::SetClientSize(int width, int height) {
    width_ = width;
    height_ = height;
    form_impl_->client_w = width;
    form_impl_->client_h = height;
    form_impl_->Relayout();
}

void FormImpl::ApplyWindowFlags() {
    TBorderStyle b = form->BorderStyle();
    Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                            Qt::CustomizeWindowHint;
    if (b == bsSingle) flags |= Qt::WindowMinimizeButtonHint;
    if (b == bsSizeable) flags |= Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
    if (b == bsDialog) flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                              Qt::CustomizeWindowHint;
    // Qt hides a visible window when its flags are set, so it has to be shown again.
    bool was = window->isVisible();
    window->setWindowFlags(flags);
    if (was) window->show();
    // The flags were just rebuilt from the style alone, so icons chosen separately are put on top
    // again.
    if (form->border_icons_) ApplyBorderIcons(*form->border_icons_);
}

// The icons change the flags as Qt made them of the border style's.
void FormImpl::ApplyBorderIcons(unsigned icons) {
    Qt::WindowFlags flags = window->windowFlags();
    flags.setFlag(Qt::WindowMinimizeButtonHint, (icons & biMinimize) != 0);
    flags.setFlag(Qt::WindowMaximizeButtonHint, (icons & biMaximize) != 0);
    // One bit rules both the system menu and the close button. Icons of 3, for example, keep these
    // and minimize but remove maximize.
    flags.setFlag(Qt::WindowSystemMenuHint, (icons & biSystemMenu) != 0);
    flags.setFlag(Qt::WindowCloseButtonHint, (icons & biSystemMenu) != 0);
    window->setWindowFlags(flags);
}

void TForm::SetBorderStyle(TBorderStyle b) {
    border_style_ = b;
    // A new style discards the chosen icons, so callers set the icons after the style.
    border_icons_.reset();
    if (!form_impl_->window) return;
    form_impl_->ApplyWindowFlags();
    form_impl_->Relayout();
}

void TForm::SetBorderIcons(unsigned icons) {
    border_icons_ = icons;
    if (form_impl_->window) form_impl_->ApplyBorderIcons(icons);
}

void TForm::SetCaption(const std::string& s) {
    caption_ = s;
    if (form_impl_->window) form_impl_->window->setWindowTitle(Q(s));
}

// Centres the window in the screen area left free by task bars and the like: a 300 by 222 window
// in an area of 1920 by 1040 from the origin goes to 810, 409. A window already on view stays
// where it is.
static void PlaceWindow(TForm* f, QWidget* w) {
    if (f->FormImplementation() && w->isVisible()) return;
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect area = screen->availableGeometry();
    QSize s = w->size();
    w->move(area.x() + (area.width() - s.width()) / 2, area.y() + (area.height() - s.height()) / 2);
}

void TForm::Show() {
    QWidget* w = FormWindow(this);
    // Read before visible_ changes: showing a form that is already visible skips placement, OnShow
    // and the choice of a first control.
    bool wasVisible = visible_;
    visible_ = true;
    form_impl_->BuildMenu();
    // A window coming into view has no control entered yet: a focus move of
    // its show or activation handler leaves no box (whose exit would look up
    // or solve). The control it had, or its first, takes the focus after
    // them unless they chose one.
    TWinControl* remembered = nullptr;
    if (!wasVisible) {
        if (position_ == TFormPosition::poScreenCenter) PlaceWindow(this, w);
        remembered = active_control_;
        active_control_ = nullptr;
        Fire(OnShow, this);
    }
    w->show();
    if (!TestingMode()) {
        w->raise();
        w->activateWindow();
    }
    // Called directly rather than left to the window system; a later activation event then finds
    // the form active and does not raise OnActivate twice.
    ActivateForm(this);
    if (!wasVisible && !active_control_) active_control_ = remembered ? remembered : FindNextControl(nullptr, true);
    if (active_control_) {
        form_impl_->setting_qt_focus = true;
        active_control_->Widget()->setFocus(Qt::ActiveWindowFocusReason);
        form_impl_->setting_qt_focus = false;
    }
}

void TForm::BringToFront() {
    if (TestingMode() || !form_impl_->window) return;
    form_impl_->window->raise();
    form_impl_->window->activateWindow();
}

void TForm::Hide() {
    if (!visible_) return;
    // Cleared before OnHide runs, so a Hide called from that handler returns at once.
    visible_ = false;
    form_impl_->window->hide();
    Fire(OnHide, this);
    // Hiding a modal form without an answer counts as cancelling; an answer already given is kept.
    if (form_impl_->loop && modal_result_ == mrNone) modal_result_ = mrCancel;
    if (form_impl_->loop) form_impl_->loop->quit();
}

void TForm::Close() {
    // A modal form just has its loop ended here; ShowModal does the hiding after the loop.
    if (Modal()) {
        modal_result_ = mrCancel;
        form_impl_->loop->quit();
        return;
    }
    Hide();
    if (Application && Application->MainForm() == this) Application->Terminate();
}

bool TForm::Modal() const { return form_impl_->loop != nullptr; }

void TForm::SetModalResult(int r) {
    modal_result_ = r;
    // mrNone means no answer yet, so it leaves the loop running.
    if (r != mrNone && form_impl_->loop) form_impl_->loop->quit();
}

// Remembers the form active before, shows this one and waits until a result is set. The loop lives
// on this stack frame, and form_impl_->loop points to it just for that time, which is what Modal
// reports.
int TForm::ShowModal() {
    TForm* previous = g_active_form;
    // Reset before Show, so an old answer does not count while one given in OnShow does.
    modal_result_ = mrNone;
    QEventLoop loop;
    form_impl_->loop = &loop;
    FormWindow(this)->setWindowModality(Qt::ApplicationModal);
    {
        OutsideHandlers loopOfItsOwn;
        Show();
        bool answered = false;
        if (TestingMode()) {
            auto& hook = TestModalHook();
            if (hook.run) answered = hook.run(this);
            // An unanswered dialog in a test is cancelled instead of waiting for a user.
            if (!answered && modal_result_ == mrNone) modal_result_ = mrCancel;
        }
        // If the result came during Show, the quit was too early to stop a loop not yet running,
        // so the loop is not entered.
        if (modal_result_ == mrNone) loop.exec();
    }
    form_impl_->loop = nullptr;
    visible_ = false;
    form_impl_->window->hide();
    form_impl_->window->setWindowModality(Qt::NonModal);
    Fire(OnHide, this);
    if (previous && previous != this) {
        previous->BringToFront();
        ActivateForm(previous);
    } else if (g_active_form == this) {
        g_active_form = nullptr;
    }
    return modal_result_;
}

// Changes just what the form remembers; no focus moves and no exit runs.
void TForm::SetActiveControl(TWinControl* c) { active_control_ = c; }

// Walks the tab lists depth first, so a panel's boxes stand where the panel does. Focusable kinds
// are listed even when disabled, so the search can still start from one; containers are entered
// only when visible and enabled.
static void CollectFocusable(const TWinControl* parent, std::vector<TWinControl*>& out) {
    for (TWinControl* c : parent->TabList()) {
        if (c->CanFocusKind()) {
            out.push_back(c);
        } else if (c->Visible() && c->Enabled()) {
            CollectFocusable(c, out);
        }
    }
}

TWinControl* TForm::FindNextControl(TWinControl* c, bool forward) const {
    std::vector<TWinControl*> all;
    CollectFocusable(this, all);
    if (all.empty()) return nullptr;
    int n = int(all.size());
    int start = -1;
    if (c) {
        auto it = std::find(all.begin(), all.end(), c);
        if (it != all.end()) start = int(it - all.begin());
    }
    for (int step = 1; step <= n; ++step) {
        int i;
        if (start < 0) {
            i = forward ? step - 1 : n - step;
        } else {
            // The remainder of a negative number is negative in C++, hence the added n: with 5
            // controls, one step back from 0 gives -1, then 4. Without a start, the search begins
            // at the first control, or at the last when going backwards.
            i = ((start + (forward ? step : -step)) % n + n) % n;
        }
        TWinControl* cand = all[i];
        // The start itself is no answer, so a form with a single tab stop yields nullptr from
        // there and SelectNext does nothing.
        if (cand == c) continue;
        if (cand->TabStop() && cand->CanFocus()) return cand;
    }
    return nullptr;
}

void TForm::SelectNext(TWinControl* c, bool forward) {
    if (TWinControl* next = FindNextControl(c, forward)) next->SetFocus();
}

TCanvas* TForm::Canvas() {
    if (!canvas_) canvas_ = std::make_unique<TCanvas>(this);
    return canvas_.get();
}

void TForm::RegisterButton(TButtonControl* b) { buttons_.push_back(b); }
void TForm::UnregisterButton(TButtonControl* b) { buttons_.erase(std::remove(buttons_.begin(), buttons_.end(), b), buttons_.end()); }

// With several default buttons, the one registered first wins.
TButtonControl* TForm::DefaultButton() const {
    for (TButtonControl* b : buttons_)
        if (b->Default()) return b;
    return nullptr;
}

TButtonControl* TForm::CancelButton() const {
    for (TButtonControl* b : buttons_)
        if (b->Cancel()) return b;
    return nullptr;
}
