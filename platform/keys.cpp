// The focus model and the key path: focus moves with their exit and enter
// handlers, and what Tab, Enter, Escape, F1 and the typed keys do.
#include <QApplication>
#include <QKeyEvent>
#include <QToolTip>
#include <utility>

#include "platform/form_impl.h"

namespace platform_detail {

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
    if (old && old->OnExit) RunHandler([old] { old->OnExit(old); });
    target = fi->pending_focus;
    fi->changing_focus = false;
    form->SetActiveControl(target);
    if (target && !g_shutting_down) {
        SetQtFocus(form, target, byMouse);
        if (target != old && target->OnEnter) RunHandler([target] { target->OnEnter(target); });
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
            RunHandler([topic] { Application->HelpContext(topic); });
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
        RunHandler([&] { form->SelectNext(focused, !backwards); });
        return true;
    }
    if (vk != 0) {
        std::uint16_t key = vk;
        if (form->KeyPreview() && form->OnKeyDown) RunHandler([&] { form->OnKeyDown(form, key, shift); });
        if (key != 0 && focused && focused->OnKeyDown) RunHandler([&] { focused->OnKeyDown(focused, key, shift); });
        if (key == 0) return true;
    }
    if (vk == VK_RETURN && !(shift & (ssCtrl | ssAlt))) {
        // A button disabled while it had the focus cannot be pressed.
        if (auto* b = dynamic_cast<TButtonControl*>(focused); b && b->Enabled()) {
            RunHandler([b] { b->Click(); });
            return true;
        }
        if (TButtonControl* d = form->DefaultButton(); Usable(d)) {
            RunHandler([d] { d->Click(); });
            return true;
        }
    }
    if (vk == VK_ESCAPE) {
        if (TButtonControl* c = form->CancelButton(); Usable(c)) {
            RunHandler([c] { c->Click(); });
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
        if (h && key != 0 && !RunHandler([&] { h(sender, key); })) failed = true;
    };
    if (form->KeyPreview()) run(form->OnKeyPress, form);
    if (!failed && focused) run(focused->OnKeyPress, focused);
    if (failed || key == 0) return true;
    if (key != ch) return true;  // a handler replaced the key: the original is not typed
    // Enter and Escape that nobody wanted do nothing in a box.
    return ch == 13 || ch == 27;
}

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

void WatchKeysAndFocus() {
    qApp->installEventFilter(new KeyFilter);
    // A focus the window system moved (a click) is a focus move of the form's.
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
}

}  // namespace platform_detail
