// The string grid.
#include <QHeaderView>
#include <QMouseEvent>
#include <QTableWidget>
#include <algorithm>

#include "platform/qt_internal.h"

using namespace platform_detail;

namespace {

// The fixed rows and columns are titles: the current cell never moves into them.
class GridWidget : public QTableWidget {
public:
    using QTableWidget::QTableWidget;
    // The widget keeps its own copy of the title counts, because shape changes may reach it long
    // after they were asked for.
    int fixedRows = 1, fixedCols = 1;
    TColor fixedColor = clSilver;

    // With one fixed row and column, row 0 and column 0 are titles and (1, 1) is the first plain
    // cell. An invalid index counts as not fixed.
    bool IsFixed(const QModelIndex& i) const { return i.isValid() && (i.row() < fixedRows || i.column() < fixedCols); }

    // Puts the current cell on the first plain cell when it is missing or fixed.
    void KeepCurrentOutOfFixed() {
        // When titles fill the whole grid there is no plain cell to move to, so the current cell
        // is left as it is.
        if (rowCount() <= fixedRows || columnCount() <= fixedCols) return;
        QModelIndex cur = currentIndex();
        // Each coordinate is raised on its own: a current cell at row 0, column 2 moves to row 1,
        // column 2.
        int r = cur.isValid() ? std::max(cur.row(), fixedRows) : fixedRows;
        int c = cur.isValid() ? std::max(cur.column(), fixedCols) : fixedCols;
        if (cur.isValid() && r == cur.row() && c == cur.column()) return;
        // The correction is the grid's own, so it sends no signals.
        QSignalBlocker block(this);
        setCurrentCell(r, c);
    }

protected:
    // Lets Qt work out the target and then pushes it out of the titles. Up from row 1 aims at row
    // 0 and comes back as row 1, so the key has no effect. Without a plain cell to go to, the
    // cursor stays.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers mods) override {
        QModelIndex cur = currentIndex();
        QModelIndex next = QTableWidget::moveCursor(action, mods);
        if (!IsFixed(next)) return next;
        int r = std::max(next.row(), fixedRows), c = std::max(next.column(), fixedCols);
        if (r >= rowCount() || c >= columnCount()) return cur;
        return model()->index(r, c);
    }
    void mousePressEvent(QMouseEvent* e) override {
        // Dropping the press before Qt sees it keeps both the current cell and the selection
        // unchanged.
        if (IsFixed(indexAt(e->position().toPoint()))) return;
        QTableWidget::mousePressEvent(e);
    }
    // The title row shown in the header keeps the grid's font.
    void changeEvent(QEvent* e) override {
        if (e->type() == QEvent::FontChange) horizontalHeader()->setFont(font());
        QTableWidget::changeEvent(e);
    }
};

// The cast holds because NewWidget makes a GridWidget. Asking for the widget also creates it when
// it is missing, so callers that must not do that check HandleAllocated first.
GridWidget* Grid(const TControl* c) { return static_cast<GridWidget*>(c->Widget()); }

}  // namespace

// The header's text of a column follows the column's cell in the title row.
static void SyncTitle(GridWidget* g, int col) {
    QTableWidgetItem* h = g->horizontalHeaderItem(col);
    if (!h) {
        h = new QTableWidgetItem;
        g->setHorizontalHeaderItem(col, h);
    }
    QTableWidgetItem* it = g->item(0, col);
    // An empty title still needs a header item, since Qt shows the column's number where there is
    // none.
    h->setText(it ? it->text() : QString());
}

// Brings cells, header and current cell in line with the title counts. It can be run repeatedly,
// and each change of shape ends with it. It also gives every cell an item, which SetCell and
// SetTopRow count on.
static void StyleFixed(GridWidget* g, int fixedRows, int fixedCols) {
    g->fixedRows = fixedRows;
    g->fixedCols = fixedCols;
    for (int r = 0; r < g->rowCount(); ++r) {
        for (int c = 0; c < g->columnCount(); ++c) {
            QTableWidgetItem* it = g->item(r, c);
            if (!it) {
                it = new QTableWidgetItem;
                g->setItem(r, c, it);
            }
            // Titles stay enabled but cannot be selected.
            bool fixed = r < fixedRows || c < fixedCols;
            // Every change of the grid's shape restyles all cells: touch only those that differ.
            Qt::ItemFlags flags = fixed ? Qt::ItemIsEnabled : (Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (it->flags() != flags) it->setFlags(flags);
            QBrush background = fixed ? QBrush(ToQColor(g->fixedColor)) : QBrush();
            if (it->background() != background) it->setBackground(background);
        }
    }
    // A single title row stays in view while the rows scroll: the header shows
    // it and the row itself is hidden (its cells keep their texts).
    const bool frozen = fixedRows == 1;
    auto* header = g->horizontalHeader();
    header->setVisible(frozen);
    // Goes over all rows, so row 0 comes back into view when the number of title rows changes from
    // one to something else.
    for (int r = 0; r < g->rowCount(); ++r) g->setRowHidden(r, frozen && r == 0);
    if (frozen) {
        header->setSectionsClickable(false);
        header->setHighlightSections(false);
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // Gives the header the height of a row, as it stands in for row 0.
        header->setFixedHeight(g->verticalHeader()->defaultSectionSize());
        // A style sheet is costly to set: only when it changes.
        QString sheet = QString("QHeaderView::section { background-color: %1; border: none;"
                                " border-right: 1px solid #808080; border-bottom: 1px solid #808080;"
                                " padding-left: 2px; }")
                            .arg(ToQColor(g->fixedColor).name());
        if (header->styleSheet() != sheet) header->setStyleSheet(sheet);
        for (int c = 0; c < g->columnCount(); ++c) SyncTitle(g, c);
    }
    // Comes last, since the counts just stored decide which cells are plain.
    g->KeepCurrentOutOfFixed();
}

TStringGrid::TStringGrid(TWinControl* parent) : TWinControl(parent) {
    color_ = clWindow;
    parent_color_ = false;
    tab_stop_ = true;
    // Columns before rows: the new rows of texts are made as wide as cols_ says. The widget comes
    // after both, as making it uses up the recorded shape and texts.
    SetColCount(cols_);
    SetRowCount(rows_);
    MakeWidgetIfParentHasOne();
}

QWidget* TStringGrid::NewWidget(QWidget* parent) { return new GridWidget(parent); }

// Moves the grid's state into its new widget: recorded shape changes are replayed in order, then
// the texts are written, and both stores are emptied. From then on the widget alone holds the
// texts.
void TStringGrid::HandOver() {
    auto* g = Grid(this);
    g->horizontalHeader()->setVisible(false);
    g->verticalHeader()->setVisible(false);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    g->setShowGrid(true);
    g->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // The shape as it was changed, so the current cell ends where it did; then the texts.
    for (const auto& change : shape_changes_) change(g);
    shape_changes_.clear();
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < cols_; ++c)
            if (!cells_[r][c].empty()) g->item(r, c)->setText(Q(cells_[r][c]));
    cells_.clear();
    // The replay filled the header before the texts were there, so the titles are copied once
    // more.
    if (fixed_rows_ == 1)
        for (int c = 0; c < cols_; ++c) SyncTitle(g, c);
    QObject::connect(g, &QTableWidget::cellClicked, [this](int row, int col) {
        // Qt reports row then column, while ClickCell takes the column first.
        RunHandler([this, row, col] { ClickCell(col, row); });
    });
}

// Applies a change at once when the widget exists, otherwise keeps it for HandOver. The change may
// run much later, so it must capture its values by copy, not by reference.
void TStringGrid::Shape(std::function<void(QWidget*)> change) {
    if (QWidget* w = MadeWidget(this)) return change(w);
    shape_changes_.push_back(std::move(change));
}

void TStringGrid::SetColCount(int n) {
    cols_ = n;
    // The stored texts matter just until the widget takes them over. A negative count is treated
    // as zero here.
    if (!HandleAllocated())
        for (auto& row : cells_) row.resize(std::max(n, 0));
    Shape([n](QWidget* w) {
        auto* g = static_cast<GridWidget*>(w);
        g->setColumnCount(n);
        // Reads the title counts from the widget when the change runs, so a replay sees those set
        // by the changes before it.
        StyleFixed(g, g->fixedRows, g->fixedCols);
    });
}

void TStringGrid::SetRowCount(int n) {
    rows_ = n;
    // Added rows start with cols_ empty texts; rows cut off lose theirs.
    if (!HandleAllocated()) cells_.resize(std::max(n, 0), std::vector<std::string>(std::max(cols_, 0)));
    Shape([n](QWidget* w) {
        auto* g = static_cast<GridWidget*>(w);
        g->setRowCount(n);
        StyleFixed(g, g->fixedRows, g->fixedCols);
    });
}

void TStringGrid::SetFixedCols(int n) {
    fixed_cols_ = n;
    Shape([n](QWidget* w) {
        auto* g = static_cast<GridWidget*>(w);
        StyleFixed(g, g->fixedRows, n);
    });
}

void TStringGrid::SetFixedRows(int n) {
    fixed_rows_ = n;
    Shape([n](QWidget* w) {
        auto* g = static_cast<GridWidget*>(w);
        StyleFixed(g, n, g->fixedCols);
    });
}

void TStringGrid::SetDefaultColWidth(int width) {
    Shape([width](QWidget* w) {
        auto* g = static_cast<GridWidget*>(w);
        // The default serves columns added later, the loop those already there.
        g->horizontalHeader()->setDefaultSectionSize(width);
        for (int c = 0; c < g->columnCount(); ++c) g->setColumnWidth(c, width);
    });
}

void TStringGrid::SetDefaultRowHeight(int h) {
    Shape([h](QWidget* w) {
        auto* g = static_cast<GridWidget*>(w);
        // Lowered first, because Qt would otherwise raise a small height to its own minimum.
        g->verticalHeader()->setMinimumSectionSize(1);
        g->verticalHeader()->setDefaultSectionSize(h);
        for (int r = 0; r < g->rowCount(); ++r) g->setRowHeight(r, h);
        // The header replaces the title row, so it must follow the row height.
        if (g->fixedRows == 1) g->horizontalHeader()->setFixedHeight(h);
    });
}

// A position outside the grid gives an empty text, both before the widget exists and after, when
// Qt has no item there.
std::string TStringGrid::Cell(int col, int row) const {
    if (!HandleAllocated()) {
        bool inside = row >= 0 && row < rows_ && col >= 0 && col < cols_;
        return inside ? cells_[row][col] : std::string();
    }
    QTableWidgetItem* it = Grid(this)->item(row, col);
    return it ? Utf8(it->text()) : std::string();
}

void TStringGrid::SetCell(int col, int row, const std::string& s) {
    if (!HandleAllocated()) {
        if (row >= 0 && row < rows_ && col >= 0 && col < cols_) cells_[row][col] = ListText(s);
        return;
    }
    QTableWidgetItem* it = Grid(this)->item(row, col);
    if (!it) return;
    it->setText(Q(s));
    // A single title row is hidden and shown through the header, which has to be told of the new
    // text.
    if (row == 0 && fixed_rows_ == 1) SyncTitle(Grid(this), col);
}

// The current row and the scrolling are the widget's: asking for them makes it.
int TStringGrid::Row() const {
    // Qt answers -1 without a current cell; that and any title row are reported as the first plain
    // row, so a fresh grid with one title row gives 1.
    int r = Grid(this)->currentRow();
    return r < fixed_rows_ ? fixed_rows_ : r;
}

void TStringGrid::SetRow(int r) {
    auto* g = Grid(this);
    // A row set by code sends no signals of the widget; ClickCell raises the grid's events itself.
    QSignalBlocker block(g);
    g->setCurrentCell(r, std::max(fixed_cols_, 0) < cols_ ? fixed_cols_ : 0);
    g->selectRow(r);
}

int TStringGrid::TopRow() const {
    auto* g = Grid(this);
    // Asks which row lies at the top edge of the scrolled area; with no row there, the first plain
    // row is the answer.
    int r = g->rowAt(0);
    return r < 0 ? fixed_rows_ : std::max(r, fixed_rows_);
}

void TStringGrid::SetTopRow(int r) {
    auto* g = Grid(this);
    // Rows outside the grid are ignored, and the scroll position stays.
    if (r < 0 || r >= rows_) return;
    g->scrollToItem(g->item(r, 0), QAbstractItemView::PositionAtTop);
}

// The selection is a single row, so its top and bottom are both the current one.
int TStringGrid::SelectionTop() const { return Row(); }
int TStringGrid::SelectionBottom() const { return Row(); }
void TStringGrid::SetRowSelect(bool v) {
    Shape([v](QWidget* w) {
        static_cast<GridWidget*>(w)->setSelectionBehavior(v ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    });
}
void TStringGrid::SetFixedColor(TColor c) {
    Shape([c](QWidget* w) {
        auto* g = static_cast<GridWidget*>(w);
        // Stored in the widget because StyleFixed uses it for the title cells and for the header's
        // style sheet.
        g->fixedColor = c;
        StyleFixed(g, g->fixedRows, g->fixedCols);
    });
}

// Serves both the mouse and direct calls. A click on a title changes nothing and raises no event.
// Otherwise the row is set first, so that OnSelectCell, and OnClick after it, already read the new
// one.
void TStringGrid::ClickCell(int col, int row) {
    if (row < fixed_rows_ || col < fixed_cols_) return;
    SetRow(row);
    Fire(OnSelectCell, this);
    Fire(OnClick, this);
}
