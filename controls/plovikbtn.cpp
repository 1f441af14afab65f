/*
 * Paints a push button's face in the button's own colour and builds ready-placed buttons. The
 * paint override forwards to the overload that takes a face colour, and that one picks the look:
 * bsNew is drawn here, every other style goes to PaintOldButtonFace.
 */
#include "controls/plovikbtn.h"

PlovikButton::PlovikButton(TWinControl* parent) : TBitBtn(parent) {
    SetBounds(0, 0, 89, 33);
    SetStyle(TButtonStyle::bsAutoDetect);
    SetLayout(blGlyphLeft);
    SetSpacing(4);
    SetMargin(-1);
    SetTabStop(true);
}

TRect PlovikButton::PaintButtonFace(TCanvas& canvas, const TRect& client, int bevelWidth, TButtonStyle style,
                                    bool isRounded, bool isDown, bool isFocused) {
    // Color is read at each paint, so a colour taken over from the parent shows at the next
    // drawing.
    return PaintButtonFace(canvas, client, bevelWidth, style, isRounded, isDown, isFocused, Color());
}

TRect PlovikButton::PaintButtonFace(TCanvas& canvas, const TRect& client, int bevelWidth, TButtonStyle style,
                                    bool isRounded, bool isDown, bool isFocused, TColor FaceColor) {
    // This desktop counts as one without the new-style controls, so only an
    // explicit bsNew asks for the new look.
    if (style != TButtonStyle::bsNew)
        return PaintOldButtonFace(canvas, client, bevelWidth, isRounded, isDown, isFocused, FaceColor);

    TRect r = client;
    canvas.Brush.Color = FaceColor;
    canvas.Brush.Style = TBrushStyle::bsSolid;
    canvas.FillRect(r);
    canvas.Pen.Width = 1;
    canvas.Pen.Style = psSolid;
    // Draws a one-pixel bevel just inside r, then shrinks r, captured by reference, so that the
    // next call nests within it. A client of 0,0,89,33 gets its outer lines at x 0 and 88 and is
    // returned as 2,2,87,31 after two frames.
    auto frame = [&](TColor topLeft, TColor bottomRight) {
        canvas.Pen.Color = topLeft;
        canvas.MoveTo(r.Left, r.Bottom - 1);
        canvas.LineTo(r.Left, r.Top);
        canvas.LineTo(r.Right - 1, r.Top);
        canvas.Pen.Color = bottomRight;
        canvas.LineTo(r.Right - 1, r.Bottom - 1);
        canvas.LineTo(r.Left, r.Bottom - 1);
        r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
    };
    if (isDown) {
        frame(clWindowFrame, clBtnHighlight);
        frame(clBtnShadow, FaceColor);
    } else {
        frame(clBtnHighlight, clWindowFrame);
        frame(FaceColor, clBtnShadow);
    }
    return r;
}

PlovikButton* NewPlovikButton(TWinControl* parent, const std::string& caption, int left, int top, int width, int height,
                              TNotifyEvent onClick, bool tabStop, const std::string& name) {
    auto* b = new PlovikButton(parent);
    b->SetName(name);
    b->SetBounds(left, top, width, height);
    b->SetCaption(caption);
    // Replaces the tab stop of true that the constructor set.
    b->SetTabStop(tabStop);
    b->OnClick = std::move(onClick);
    return b;
}
