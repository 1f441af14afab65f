#pragma once
// The push button of the calculator windows: the platform's bitmap button
// with a face in its own colour. Like every control its Color follows the
// parent's until it is set.
#include "platform/controls.h"

// The button's own names for the platform's kinds, layouts and styles.
using PlovikButtonKind = TBitBtnKind;

class PlovikButton : public TBitBtn {
public:
    explicit PlovikButton(TWinControl* parent);
    // The face drawing of the platform's button, with the face colour last.
    TRect PaintButtonFace(TCanvas& canvas, const TRect& client, int bevelWidth, TButtonStyle style, bool isRounded,
                          bool isDown, bool isFocused, TColor FaceColor);
    // The button's own drawing passes its Color as the face colour.
    TRect PaintButtonFace(TCanvas& canvas, const TRect& client, int bevelWidth, TButtonStyle style, bool isRounded,
                          bool isDown, bool isFocused) override;
};

// A button placed on its parent with its click handler; calculator buttons
// other than Calculate stay out of the tab order. The name is for windows
// whose controls are looked up by it.
PlovikButton* NewPlovikButton(TWinControl* parent, const std::string& caption, int left, int top, int width, int height,
                              TNotifyEvent onClick, bool tabStop = false, const std::string& name = "");
