/*
 * A label that opens its link when clicked and wears another font while the mouse is over it. The
 * constructor routes the base label's events to the methods here, which then call the handlers set
 * by the user.
 */
#include "controls/shelllink.h"

#include "platform/services.h"

TShellLink::TShellLink(TWinControl* parent) : TLabel(parent) {
    saved_font_ = Font();
    kept_click_ = OnClick;
    OnClick = [this](TObject* s) { LinkClick(s); };
    TLabel::OnMouseEnter = [this](TObject*) { CMMouseEnter(); };
    TLabel::OnMouseLeave = [this](TObject*) { CMMouseLeave(); };
}

TShellLink::~TShellLink() {
    TLabel::OnMouseEnter = nullptr;
    TLabel::OnMouseLeave = nullptr;
}

void TShellLink::CMMouseEnter() {
    // Saved again on every entry, so a font changed since the last visit is restored.
    saved_font_ = Font();
    SetFont(focus_font_);
    if (OnMouseEnter) OnMouseEnter(this);
}

void TShellLink::CMMouseLeave() {
    SetFont(saved_font_);
    if (OnMouseLeave) OnMouseLeave(this);
}

void TShellLink::LinkClick(TObject* Sender) {
    // A target nothing opens is told by the open itself; the result is not looked at.
    if (!link_.empty()) ShellExecute(nullptr, "open", link_, "", "", SW_SHOWNORMAL);
    if (kept_click_) kept_click_(Sender);
}
