#pragma once
// Text and pictures: labels, images and paint boxes.
#include "platform/canvas.h"
#include "platform/control.h"

class TLabel : public TControl {
public:
    explicit TLabel(TWinControl* parent);
    void SetCaption(const std::string& s) override;
    void SetAlignment(TAlignment a);
    void SetAutoSize(bool v);
    void SetWordWrap(bool v);
    TNotifyEvent OnMouseEnter;  // raised by the platform while idle
    TNotifyEvent OnMouseLeave;

protected:
    QWidget* NewWidget(QWidget* parent) override;
    void HandOver() override;
    void FontChanged() override;
    void ResolvePendingSize() const override;
    void AutoSize();
    bool auto_size_ = true;
    std::optional<TAlignment> alignment_;
    bool word_wrap_ = false;
    // What the size is measured with: the font and text when it was asked for.
    struct Measure {
        TFont font;
        std::string caption;
        std::optional<TAlignment> alignment;
        bool wordWrap = false;
    };
    mutable std::optional<Measure> measure_;
};

// A picture: SVG text drawn to the control's size (stretched), or a retained canvas.
class TImage : public TControl {
public:
    explicit TImage(TWinControl* parent);
    void SetSvg(const std::string& svg);
    const std::string& Svg() const { return svg_; }
    void SetStretch(bool) {}  // ignored: a picture is always drawn to the control's size
    TCanvas* Canvas();

protected:
    QWidget* NewWidget(QWidget* parent) override;
    void HandOver() override;

private:
    std::string svg_;
    std::unique_ptr<TCanvas> canvas_;
};

// A paint box: a canvas clipped to the box. With OnPaint, every paint starts
// from the box's colour and runs it; without, the box keeps what was drawn.
class TPaintBox : public TControl {
public:
    explicit TPaintBox(TWinControl* parent);
    TCanvas* Canvas();
    TNotifyEvent OnPaint;
    // Repaints at once: the canvas is cleared to the parent's colour, then OnPaint runs.
    void Refresh();

protected:
    QWidget* NewWidget(QWidget* parent) override;
    void HandOver() override;

private:
    std::unique_ptr<TCanvas> canvas_;
};
