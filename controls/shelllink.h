#pragma once
// A label that acts as a link: a second font while the mouse is over it, and
// a click hands its Link to the desktop's opener.
#include <string>

#include "platform/controls.h"

class TShellLink : public TLabel {
public:
    explicit TShellLink(TWinControl* parent);
    ~TShellLink() override;

    const TFont& FocusFont() const { return focus_font_; }
    void SetFocusFont(const TFont& f) { focus_font_ = f; }
    const std::string& Link() const { return link_; }
    void SetLink(const std::string& s) { link_ = s.substr(0, 255); }

    // The link's own enter and leave events, called with the label after the
    // font has changed. (They hide the label's platform notifications, which
    // the link takes for its font switch.)
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

    void CMMouseEnter();
    void CMMouseLeave();
    // The click handler the label starts with: opens Link, then the kept handler.
    void LinkClick(TObject* Sender);

private:
    TFont focus_font_;
    TFont saved_font_;
    std::string link_;
    TNotifyEvent kept_click_;
};
