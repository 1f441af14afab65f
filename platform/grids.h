#pragma once
// The string grid.
#include "platform/control.h"

// String grid with fixed first row and column, whole-row selection.
class TStringGrid : public TWinControl {
public:
    explicit TStringGrid(TWinControl* parent);
    void SetColCount(int n);
    void SetRowCount(int n);
    int ColCount() const { return cols_; }
    int RowCount() const { return rows_; }
    void SetFixedCols(int n);
    void SetFixedRows(int n);
    void SetDefaultColWidth(int w);
    void SetDefaultRowHeight(int h);
    std::string Cell(int col, int row) const;
    void SetCell(int col, int row, const std::string& s);
    // Current row (selection of whole rows).
    int Row() const;
    void SetRow(int r);
    int TopRow() const;
    void SetTopRow(int r);
    // First and last row of the selection.
    int SelectionTop() const;
    int SelectionBottom() const;
    void SetRowSelect(bool v);
    void SetFixedColor(TColor c);
    bool CanFocusKind() const override { return true; }
    // The user clicks a cell (selects its row).
    void ClickCell(int col, int row);
    TNotifyEvent OnSelectCell;

protected:
    QWidget* NewWidget(QWidget* parent) override;
    void HandOver() override;

private:
    // Changes of the grid's shape, kept in order until the widget is made.
    void Shape(std::function<void(QWidget*)> change);
    std::vector<std::function<void(QWidget*)>> shape_changes_;
    std::vector<std::vector<std::string>> cells_;  // [row][col]
    int cols_ = 5, rows_ = 5, fixed_cols_ = 1, fixed_rows_ = 1;
};
