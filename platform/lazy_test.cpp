// A window makes its widgets only when it is first shown or rendered; until
// then its controls keep their own state. Whatever was set before the widgets
// existed must read and show as if they had been there all along.
#include <gtest/gtest.h>

#include <QImage>
#include <QTabBar>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "platform/qt_internal.h"
#include "platform/testing.h"

using namespace testing_platform;

namespace {

std::string Join(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v) s += x + "|";
    return s;
}

// One window of most kinds of control, its state set step by step; each step
// notes what the controls read then. With widgetsFirst the window's widgets
// are made before anything is set, as they were when every window made them
// at start-up.
struct Sample {
    TForm form{"LazySample"};
    std::vector<std::string> trace;
    std::vector<std::function<std::string()>> reads;
    TTabSet* tabs = nullptr;

    explicit Sample(bool widgetsFirst) {
        form.SetClientSize(420, 300);
        form.SetCaption("Lazy sample");
        form.SetFont(TFont{"System", -17});
        if (widgetsFirst) form.Widget();

        auto* e1 = new TEdit(&form);
        e1->SetBounds(8, 8, 120, 25);
        e1->SetText("123456789");
        Note([=] { return e1->Text() + " " + std::to_string(e1->SelStart()); });
        e1->SetMaxLength(5);  // cuts the text
        e1->SetAlignment(taRightJustify);
        auto* e2 = new TEdit(&form);
        e2->SetBounds(8, 40, 120, 25);
        e2->SetText("\xff" "ab");  // not UTF-8: held as the field holds it
        e2->SetReadOnly(true);
        e2->SelectAll();
        Note([=] {
            return e2->Text() + " " + std::to_string(e2->SelStart()) + "," + std::to_string(e2->SelLength()) +
                   (e2->ReadOnly() ? " ro" : "");
        });
        e2->SetText("abc");
        Note([=] { return e2->Text() + " " + std::to_string(e2->SelStart()) + "," + std::to_string(e2->SelLength()); });
        e2->SelectAll();

        auto* l1 = new TLabel(&form);
        l1->SetLeft(140);
        l1->SetCaption("Bend &Length =");
        l1->SetTop(10);
        // A later font of the window does not resize a label measured before it.
        form.SetFont(TFont{"MS Sans Serif", -11});
        auto* l2 = new TLabel(&form);
        l2->SetBounds(140, 40, 10, 10);
        l2->SetFont(TFont{"Times New Roman", -20, clNavy, true});
        l2->SetCaption("Wide caption");
        l2->SetAutoSize(false);
        l2->SetCaption("Still as wide");
        Note([=] {
            return std::to_string(l1->Left()) + "," + std::to_string(l1->Top()) + " " + std::to_string(l1->Width()) +
                   "x" + std::to_string(l1->Height()) + " " + std::to_string(l2->Width()) + "x" +
                   std::to_string(l2->Height());
        });

        auto* check = new TCheckBox(&form);
        check->SetBounds(8, 72, 120, 20);
        check->SetCaption("&Data Lock");
        check->SetAlignment(taLeftJustify);
        int clicks = 0;
        check->OnClick = [&clicks](TObject*) { ++clicks; };
        check->SetChecked(true);
        check->SetChecked(true);
        check->OnClick = nullptr;
        Note([=] { return std::string(check->Checked() ? "on " : "off ") + std::to_string(clicks); });

        auto* radio = new TRadioButton(&form);
        radio->SetBounds(8, 96, 120, 20);
        radio->SetCaption("Lock");
        radio->SetChecked(true);

        auto* drop = new TComboBox(&form);
        drop->SetBounds(140, 72, 120, 24);
        auto combo = [=] { return drop->Text() + " " + std::to_string(drop->ItemIndex()) + " " + Join(drop->Items()); };
        drop->SetText("typed");
        drop->SetItems({"HSS", "Carbide", "Cobalt"});
        Note(combo);  // the typed text stays, no item chosen
        drop->SetItemIndex(1);
        Note(combo);
        drop->SetText("own");
        drop->AddItem("Ceramic");
        Note(combo);  // a text by code keeps the item
        drop->SetItemIndex(9);
        Note(combo);
        auto* list = new TComboBox(&form, TComboBox::csDropDownList);
        list->SetBounds(140, 100, 120, 24);
        auto pick = [=] { return list->Text() + " " + std::to_string(list->ItemIndex()); };
        list->AddItem("Steel");
        list->AddItem("Brass");
        Note(pick);
        list->SetText("Brass");
        Note(pick);
        list->SetText("brass");
        Note(pick);
        list->SetItemIndex(0);

        auto* box = new TListBox(&form);
        box->SetBounds(280, 8, 120, 80);
        box->SetItems({"one", "two", "three"});
        box->SetItemIndex(7);
        Note([=] { return std::to_string(box->ItemIndex()); });
        box->SetItemIndex(2);

        tabs = new TTabSet(&form);
        tabs->SetBounds(8, 130, 200, 22);
        tabs->SetTabs({"Right", "Oblique"});
        tabs->SetTabIndex(1);
        tabs->SetTabIndex(5);  // the bar keeps showing the second tab
        Note([this] { return std::to_string(tabs->TabIndex()); });

        auto* grid = new TStringGrid(&form);
        grid->SetBounds(8, 160, 260, 130);
        grid->SetColCount(3);
        grid->SetRowCount(6);
        grid->SetFixedCols(0);
        grid->SetDefaultColWidth(80);
        grid->SetDefaultRowHeight(20);
        grid->SetCell(0, 0, "Size");
        grid->SetCell(1, 2, "0.25");
        grid->SetCell(5, 1, "outside");
        grid->SetRowCount(4);
        grid->SetRowCount(5);
        grid->SetCell(2, 4, "last");
        Note([=] { return grid->Cell(0, 0) + grid->Cell(1, 2) + grid->Cell(5, 1) + grid->Cell(2, 4); });

        auto* hidden = new TPanel(&form);
        hidden->SetBounds(280, 100, 40, 40);
        hidden->SetColor(clRed);
        hidden->SetVisible(false);
        auto* panel = new TPanel(&form);
        panel->SetBounds(330, 100, 60, 40);
        panel->SetColor(clYellow);
        panel->SetCaption("Panel");
        auto* button = new TButton(panel);
        button->SetBounds(4, 4, 40, 20);
        button->SetCaption("Off");
        button->SetEnabled(false);
        panel->SetColor(clAqua);  // reaches the button that follows it
    }

    void Note(std::function<std::string()> read) {
        trace.push_back(read());
        reads.push_back(std::move(read));
    }
    // Every read again, now.
    std::vector<std::string> ReadAll() const {
        std::vector<std::string> out;
        for (const auto& r : reads) out.push_back(r());
        return out;
    }
};

QImage Rendered(TForm& f) {
    f.Show();
    QImage img = platform_detail::FormClient(&f)->grab().toImage();
    f.Hide();
    return img;
}

}  // namespace

TEST(LazyWidgets, StateSetBeforeTheWidgetsReadsAndShowsAsWithThem) {
    TestEnvironment env;
    Sample eager(true), lazy(false);
    EXPECT_TRUE(eager.form.HandleAllocated());
    EXPECT_FALSE(lazy.form.HandleAllocated());
    // Step by step, each read as the widgets give it.
    EXPECT_EQ(lazy.trace, eager.trace);
    EXPECT_EQ(lazy.trace[0], "123456789 -1");
    EXPECT_EQ(lazy.trace[1], "\xEF\xBF\xBD" "ab 0,3 ro");
    EXPECT_EQ(lazy.trace[2], "abc -1,0");
    // Still the same once the widgets are made, on screen to the pixel.
    std::vector<std::string> before = lazy.ReadAll();
    QImage lazyImage = Rendered(lazy.form), eagerImage = Rendered(eager.form);
    EXPECT_TRUE(lazy.form.HandleAllocated());
    EXPECT_EQ(lazy.ReadAll(), before);
    EXPECT_EQ(lazy.ReadAll(), eager.ReadAll());
    // The bar's selected tab does not show in its colours here: asked of the bar.
    EXPECT_EQ(static_cast<QTabBar*>(lazy.tabs->Widget())->currentIndex(), 1);
    ASSERT_EQ(lazyImage.size(), eagerImage.size());
    EXPECT_TRUE(lazyImage == eagerImage);
}

TEST(LazyWidgets, AWindowMakesNoWidgetsUntilItShowsAndThenAllAtOnce) {
    TestEnvironment env;
    TForm f("LazyShow");
    f.SetClientSize(200, 100);
    auto* edit = new TEdit(&f);
    auto* label = new TLabel(&f);
    label->SetCaption("Diameter");
    auto* page = (new TNotebook(&f))->AddPage("One");
    auto* inner = new TCheckBox(page);
    edit->SetText("1.5");
    edit->SetFocus();
    // Reading the state, sizes and focus asks for no widget.
    EXPECT_EQ(edit->Text(), "1.5");
    EXPECT_GT(label->Width(), 0);
    EXPECT_TRUE(edit->Focused());
    for (TControl* c : std::vector<TControl*>{&f, edit, label, page, inner}) EXPECT_FALSE(c->HandleAllocated());
    f.Show();
    for (TControl* c : std::vector<TControl*>{&f, edit, label, page, inner}) EXPECT_TRUE(c->HandleAllocated());
    // The focus given before the widgets existed is the window's focus once shown.
    EXPECT_EQ(platform_detail::FormWindow(&f)->focusWidget(), edit->Widget());
    auto* late = new TEdit(&f);
    EXPECT_TRUE(late->HandleAllocated());
    EXPECT_TRUE(late->Widget()->isVisible());
    f.Hide();
}
