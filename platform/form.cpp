// TForm, TApplication: windows, activation, modal loops, the focus model,
// key handling and the event dispatcher.
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QIconEngine>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleFactory>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "platform/exceptions.h"
#include "platform/files.h"
#include "platform/qt_internal.h"
#include "platform/services.h"
#include "platform/sysutils.h"

TApplication* Application = nullptr;

namespace platform_detail {

namespace {
bool g_testing = false;
int g_dispatch_depth = 0;
TForm* g_active_form = nullptr;
bool g_app_inactive = false;
bool g_shutting_down = false;
}  // namespace

bool TestingMode() { return g_testing; }
void SetTestingMode(bool on) { g_testing = on; }

ModalHook& TestModalHook() {
    static ModalHook hook;
    return hook;
}

void Fire(const TNotifyEvent& e, TObject* sender) {
    if (!e) return;
    if (g_dispatch_depth > 0) {
        e(sender);
        return;
    }
    Application->Dispatch([&] { e(sender); });
}

// Events that arrive as messages of their own (focus, activation, paint):
// their errors are shown where they happen, as a window procedure did.
static void DispatchHere(const std::function<void()>& f) {
    int saved = g_dispatch_depth;
    g_dispatch_depth = 0;
    Application->Dispatch(f);
    g_dispatch_depth = saved;
}

class FormWindowWidget;
class ClientWidget;

struct FormImpl {
    TForm* form = nullptr;
    FormWindowWidget* window = nullptr;
    ClientWidget* client = nullptr;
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

class FormWindowWidget : public QWidget {
public:
    explicit FormWindowWidget(FormImpl* impl) : impl_(impl) {}

protected:
    void closeEvent(QCloseEvent* e) override {
        e->ignore();
        if (g_shutting_down) {
            e->accept();
            return;
        }
        TForm* f = impl_->form;
        DispatchHere([f] { f->Close(); });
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
            if (clicked && clicked != f->ActiveControl() && clicked->Form() == f && clicked->CanFocus()) {
                ChangeFocus(f, clicked, true);
            } else if (TWinControl* c = f->ActiveControl()) {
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
        if (f->OnPaint) handler = [f] { DispatchHere([f] { f->OnPaint(f); }); };
        PaintCanvas(*c, width(), height(), f->Color(), handler);
        QPainter p(this);
        p.drawImage(0, 0, CanvasImage(*c));
    }

private:
    FormImpl* impl_;
};

static void AddMenuItems(QMenu* menu, TMenuItem* item) {
    for (const auto& child : item->Items()) {
        TMenuItem* c = child.get();
        if (c->Items().empty()) {
            QAction* a = menu->addAction(Q(c->Caption()));
            QObject::connect(a, &QAction::triggered, [c] { DispatchHere([c] { c->Click(); }); });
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
            QObject::connect(a, &QAction::triggered, [t] { DispatchHere([t] { t->Click(); }); });
        } else {
            AddMenuItems(menu->addMenu(Q(t->Caption())), t);
        }
    }
    menu->setFont(ToQFont(TFont{"MS Sans Serif", -12, clBlack}));
    menu->show();
    Relayout();
}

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
    form->Widget();
    return form->FormImplementation()->window;
}
QWidget* FormClient(TForm* form) { return form->Widget(); }
TForm* ActiveForm() { return g_active_form; }

void ActivateForm(TForm* form) {
    TForm* before = g_active_form;
    if (before == form && !g_app_inactive) return;
    if (before && before != form && before->OnDeactivate) DispatchHere([before] { before->OnDeactivate(before); });
    g_active_form = form;
    g_app_inactive = false;
    if (form && form->OnActivate) DispatchHere([form] { form->OnActivate(form); });
}

static void SetQtFocus(TForm* form, TWinControl* c, bool byMouse) {
    FormImpl* fi = form->FormImplementation();
    fi->setting_qt_focus = true;
    auto* edit = dynamic_cast<TEdit*>(c);
    // A box selects its text on entry by its auto-select alone: Qt's edit
    // field would select it for any keyboard focus.
    Qt::FocusReason reason = byMouse ? Qt::MouseFocusReason : edit ? Qt::OtherFocusReason : Qt::TabFocusReason;
    // A window without widgets gives the focus to its active control when it shows.
    if (QWidget* w = MadeWidget(c)) w->setFocus(reason);
    if (edit && !byMouse && edit->AutoSelect()) edit->SelectAll();
    fi->setting_qt_focus = false;
}

void ChangeFocus(TForm* form, TWinControl* target, bool byMouse) {
    if (!form || !target) return;
    FormImpl* fi = form->FormImplementation();
    if (fi->changing_focus) {
        // A handler moved the focus while the old control's exit ran: that wins.
        fi->pending_focus = target;
        return;
    }
    TWinControl* old = form->ActiveControl();
    if (old == target) {
        SetQtFocus(form, target, byMouse);
        return;
    }
    fi->changing_focus = true;
    fi->pending_focus = target;
    if (old && old->OnExit) DispatchHere([old] { old->OnExit(old); });
    target = fi->pending_focus;
    fi->changing_focus = false;
    form->SetActiveControl(target);
    if (target && !g_shutting_down) {
        SetQtFocus(form, target, byMouse);
        if (target != old && target->OnEnter) DispatchHere([target] { target->OnEnter(target); });
    }
}

static std::uint16_t VirtualKey(const QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_Backspace: return VK_BACK;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return VK_TAB;
        case Qt::Key_Return:
        case Qt::Key_Enter: return VK_RETURN;
        case Qt::Key_Escape: return VK_ESCAPE;
        case Qt::Key_Space: return VK_SPACE;
        case Qt::Key_PageUp: return VK_PRIOR;
        case Qt::Key_PageDown: return VK_NEXT;
        case Qt::Key_End: return VK_END;
        case Qt::Key_Home: return VK_HOME;
        case Qt::Key_Left: return VK_LEFT;
        case Qt::Key_Up: return VK_UP;
        case Qt::Key_Right: return VK_RIGHT;
        case Qt::Key_Down: return VK_DOWN;
        case Qt::Key_Delete: return VK_DELETE;
        case Qt::Key_F1: return VK_F1;
        default:
            if (e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z) return std::uint16_t('A' + (e->key() - Qt::Key_A));
            if (e->key() >= Qt::Key_0 && e->key() <= Qt::Key_9) return std::uint16_t('0' + (e->key() - Qt::Key_0));
            if (e->key() >= Qt::Key_F2 && e->key() <= Qt::Key_F12) return std::uint16_t(VK_F1 + 1 + (e->key() - Qt::Key_F2));
            return 0;
    }
}

static bool Usable(TButtonControl* b) { return b && b->CanFocusKind() && b->Showing() && b->Enabled(); }

static void ShowHelp(TForm* form) {
    TControl* c = form->ActiveControl();
    if (!c) c = form;
    for (; c; c = c->Parent()) {
        if (c->HelpContext() != 0) {
            int topic = c->HelpContext();
            DispatchHere([topic] { Application->HelpContext(topic); });
            return;
        }
    }
}

// Returns true when the key was eaten.
static bool HandleKey(TForm* form, QKeyEvent* e) {
    std::uint16_t vk = VirtualKey(e);
    TShiftState shift = 0;
    if (e->modifiers() & Qt::ShiftModifier) shift |= ssShift;
    if (e->modifiers() & Qt::ControlModifier) shift |= ssCtrl;
    if (e->modifiers() & Qt::AltModifier) shift |= ssAlt;
    TWinControl* focused = form->ActiveControl();

    if (vk == VK_F1) {
        ShowHelp(form);
        return true;
    }
    if (vk == VK_TAB && !(shift & (ssCtrl | ssAlt))) {
        bool backwards = (shift & ssShift) || e->key() == Qt::Key_Backtab;
        DispatchHere([&] { form->SelectNext(focused, !backwards); });
        return true;
    }
    if (vk != 0) {
        std::uint16_t key = vk;
        if (form->KeyPreview() && form->OnKeyDown) DispatchHere([&] { form->OnKeyDown(form, key, shift); });
        if (key != 0 && focused && focused->OnKeyDown) DispatchHere([&] { focused->OnKeyDown(focused, key, shift); });
        if (key == 0) return true;
    }
    if (vk == VK_RETURN && !(shift & (ssCtrl | ssAlt))) {
        // A button disabled while it had the focus cannot be pressed.
        if (auto* b = dynamic_cast<TButtonControl*>(focused); b && b->Enabled()) {
            DispatchHere([b] { b->Click(); });
            return true;
        }
        if (TButtonControl* d = form->DefaultButton(); Usable(d)) {
            DispatchHere([d] { d->Click(); });
            return true;
        }
    }
    if (vk == VK_ESCAPE) {
        if (TButtonControl* c = form->CancelButton(); Usable(c)) {
            DispatchHere([c] { c->Click(); });
            return true;
        }
    }
    QString text = e->text();
    char ch = 0;
    if (vk == VK_RETURN) ch = 13;
    else if (vk == VK_ESCAPE) ch = 27;
    else if (vk == VK_BACK) ch = 8;
    else if (text.size() == 1 && text[0].unicode() >= 32 && text[0].unicode() < 127) ch = char(text[0].unicode());
    if (ch == 0) return false;
    char key = ch;
    bool failed = false;
    auto run = [&](const TKeyPressEvent& h, TObject* sender) {
        if (!h || key == 0) return;
        int saved = g_dispatch_depth;
        g_dispatch_depth = 0;
        ClearFPUStatus();
        try {
            h(sender, key);
        } catch (const std::exception& ex) {
            failed = true;
            Application->ShowException(ex);
        }
        g_dispatch_depth = saved;
    };
    if (form->KeyPreview()) run(form->OnKeyPress, form);
    if (!failed && focused) run(focused->OnKeyPress, focused);
    if (failed || key == 0) return true;
    if (key != ch) return true;  // a handler replaced the key: the original is not typed
    // Enter and Escape that nobody wanted do nothing in a box.
    return ch == 13 || ch == 27;
}

// An icon of the style, loaded on first paint. A menu bar asks for its
// overflow button's icon when it is made, and loading it brings in the image
// format plugins, though the button shows only when the menu does not fit.
class DeferredIconEngine : public QIconEngine {
public:
    explicit DeferredIconEngine(QStyle::StandardPixmap which) : which_(which) {}
    void paint(QPainter* p, const QRect& r, QIcon::Mode mode, QIcon::State state) override {
        Icon().paint(p, r, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override { return Icon().pixmap(size, mode, state); }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }
    QIconEngine* clone() const override { return new DeferredIconEngine(which_); }

private:
    QIcon& Icon() {
        // The style in force now: the application's style may have been replaced.
        if (icon_.isNull()) {
            QStyle* style = QApplication::style();
            if (auto* proxy = qobject_cast<QProxyStyle*>(style)) style = proxy->baseStyle();
            icon_ = style->standardIcon(which_);
        }
        return icon_;
    }
    QStyle::StandardPixmap which_;
    QIcon icon_;
};

class AppStyle : public QProxyStyle {
public:
    AppStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override {
        if (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton)
            return QIcon(new DeferredIconEngine(which));
        return QProxyStyle::standardIcon(which, option, widget);
    }
};

// A widget of a dropped-down list or an open menu.
static bool InPopup(const QWidget* w) { return w->window()->windowType() == Qt::Popup; }

class KeyFilter : public QObject {
public:
    bool eventFilter(QObject* obj, QEvent* ev) override {
        if (g_shutting_down) return false;
        if (ev->type() == QEvent::KeyPress) {
            auto* w = qobject_cast<QWidget*>(obj);
            if (!w) return false;
            // While a list is dropped down the keys are its own: Escape closes it,
            // Enter takes the item shown, and the window's Enter handling waits.
            // A list may close on the key's shortcut check: the press that
            // follows, then delivered to the window, is the list's too.
            if (int listKey = std::exchange(list_key_, 0); listKey && listKey == static_cast<QKeyEvent*>(ev)->key())
                return !InPopup(w);
            if (InPopup(w)) return false;
            TControl* c = ControlOf(w);
            if (!c) return false;
            TForm* f = c->Form();
            if (!f) return false;
            // Only the first delivery of the key (to the focus widget) counts.
            if (w != QApplication::focusWidget() && !TestingMode() && QApplication::focusWidget()) return false;
            return HandleKey(f, static_cast<QKeyEvent*>(ev));
        }
        if (ev->type() == QEvent::ShortcutOverride) {
            auto* ke = static_cast<QKeyEvent*>(ev);
            if (auto* w = qobject_cast<QWidget*>(obj); w && InPopup(w)) {
                list_key_ = ke->key();
                return false;
            }
            if (ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab || ke->key() == Qt::Key_Return ||
                ke->key() == Qt::Key_Enter || ke->key() == Qt::Key_Escape || ke->key() == Qt::Key_F1) {
                if (auto* w = qobject_cast<QWidget*>(obj); w && ControlOf(w)) {
                    ev->accept();
                    return true;
                }
            }
        }
        if (ev->type() == QEvent::ToolTip) {
            auto* w = qobject_cast<QWidget*>(obj);
            TControl* c = w ? ControlOf(w) : nullptr;
            if (!c) return false;
            auto* he = static_cast<QHelpEvent*>(ev);
            if (c->ShowHint() && !c->Hint().empty()) {
                QToolTip::showText(he->globalPos(), Q(c->Hint()), w);
            } else {
                QToolTip::hideText();
            }
            return true;
        }
        return false;
    }

private:
    int list_key_ = 0;  // the key whose shortcut check a dropped-down list had
};

}  // namespace platform_detail

using namespace platform_detail;

// ---------------------------------------------------------------- TForm

TForm::TForm(const std::string& name) : TWinControl(nullptr), form_impl_(std::make_unique<FormImpl>()) {
    form_impl_->form = this;
    SetName(name);
    color_ = clBtnFace;
    parent_color_ = false;
    parent_font_ = false;
    font_ = TFont{};
    visible_ = false;
    SetBorderStyle(bsSizeable);
}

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
    if (g_active_form == this) g_active_form = nullptr;
    while (!children_.empty()) delete children_.back();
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
    bool was = window->isVisible();
    window->setWindowFlags(flags);
    if (was) window->show();
    if (form->border_icons_) ApplyBorderIcons(*form->border_icons_);
}

// The icons change the flags as Qt made them of the border style's.
void FormImpl::ApplyBorderIcons(unsigned icons) {
    Qt::WindowFlags flags = window->windowFlags();
    flags.setFlag(Qt::WindowMinimizeButtonHint, (icons & biMinimize) != 0);
    flags.setFlag(Qt::WindowMaximizeButtonHint, (icons & biMaximize) != 0);
    flags.setFlag(Qt::WindowSystemMenuHint, (icons & biSystemMenu) != 0);
    flags.setFlag(Qt::WindowCloseButtonHint, (icons & biSystemMenu) != 0);
    window->setWindowFlags(flags);
}

void TForm::SetBorderStyle(TBorderStyle b) {
    border_style_ = b;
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
    visible_ = false;
    form_impl_->window->hide();
    Fire(OnHide, this);
    if (form_impl_->loop && modal_result_ == mrNone) modal_result_ = mrCancel;
    if (form_impl_->loop) form_impl_->loop->quit();
}

void TForm::Close() {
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
    if (r != mrNone && form_impl_->loop) form_impl_->loop->quit();
}

bool TForm::Active() const { return g_active_form == this; }

int TForm::ShowModal() {
    TForm* previous = g_active_form;
    modal_result_ = mrNone;
    QEventLoop loop;
    form_impl_->loop = &loop;
    FormWindow(this)->setWindowModality(Qt::ApplicationModal);
    int saved_depth = g_dispatch_depth;
    g_dispatch_depth = 0;
    Show();
    bool answered = false;
    if (TestingMode()) {
        auto& hook = TestModalHook();
        if (hook.run) answered = hook.run(this);
        if (!answered && modal_result_ == mrNone) modal_result_ = mrCancel;
    }
    if (modal_result_ == mrNone || answered) {
        if (modal_result_ == mrNone) loop.exec();
    }
    form_impl_->loop = nullptr;
    g_dispatch_depth = saved_depth;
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

void TForm::SetActiveControl(TWinControl* c) { active_control_ = c; }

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
            i = ((start + (forward ? step : -step)) % n + n) % n;
        }
        TWinControl* cand = all[i];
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

// ---------------------------------------------------------------- TApplication

TApplication::TApplication() { Application = this; }

TApplication::~TApplication() {
    g_shutting_down = true;
    while (!forms_.empty()) forms_.pop_back();
    if (Application == this) Application = nullptr;
}

void TApplication::Initialize(int& argc, char** argv) {
    FailWritesBeyondTheFileSizeLimit();
    argc_ = &argc;
    if (!QApplication::instance()) {
        QApplication::setDesktopSettingsAware(false);
        new QApplication(argc, argv);
    }
    QApplication::setStyle(new AppStyle);
    InitDecimalSeparator();
    static KeyFilter* filter = nullptr;
    if (!filter) {
        filter = new KeyFilter;
        qApp->installEventFilter(filter);
        QObject::connect(qApp, &QApplication::focusChanged, [](QWidget*, QWidget* now) {
            if (g_shutting_down || !now) return;
            TWinControl* c = FocusableControlOf(now);
            if (!c) return;
            TForm* f = c->Form();
            if (!f || f->FormImplementation()->setting_qt_focus) return;
            if (f->ActiveControl() == c && !f->FormImplementation()->changing_focus) return;
            Qt::FocusReason reason = now->hasFocus() ? Qt::MouseFocusReason : Qt::OtherFocusReason;
            ChangeFocus(f, c, reason == Qt::MouseFocusReason);
        });
        QObject::connect(qApp, &QGuiApplication::applicationStateChanged, [](Qt::ApplicationState s) {
            if (s != Qt::ApplicationActive) {
                g_app_inactive = true;
            }
        });
    }
    if (!g_testing) InstallRealServices();
}

void TApplication::SetTitle(const std::string& t) {
    title_ = t;
    // Only the program name: a display name would be appended to every window caption.
    QGuiApplication::setApplicationName(Q(t));
}

bool TApplication::HelpCommand(THelpCommand command, int data) {
    auto help = CurrentServices().help;
    if (!help) return false;
    if (command == THelpCommand::HELP_CONTENTS) return help->Contents(help_file_);
    return help->Topic(help_file_, data);
}

int TApplication::Run() {
    if (main_form_) main_form_->Show();
    if (terminated_) return 0;
    return QApplication::exec();
}

void TApplication::Terminate() {
    terminated_ = true;
    QApplication::quit();
}

void TApplication::ProcessMessages() { QApplication::processEvents(); }

void TApplication::ShowException(const std::exception& e) {
    MessageRequest r;
    r.title = title_.substr(0, 63);
    r.text = std::string(e.what()) + ".";
    r.icon = TMsgBoxIcon::Stop;
    r.buttons = mbOK;
    r.buttonCaptions = {"OK"};
    if (auto m = CurrentServices().messages) m->Show(r);
}

void TApplication::Dispatch(const std::function<void()>& handler) {
    ++g_dispatch_depth;
    ClearFPUStatus();
    try {
        handler();
    } catch (const std::exception& e) {
        --g_dispatch_depth;
        int saved = g_dispatch_depth;
        g_dispatch_depth = 0;
        ShowException(e);
        g_dispatch_depth = saved;
        return;
    }
    --g_dispatch_depth;
}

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
