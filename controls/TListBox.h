#pragma once

#include "TListRows.h"

#include <QAbstractScrollArea>

#include <QImage>
#include <QList>
#include <QStringList>

#include <functional>

// A list of one-line rows of text, one of them current, for a few hundred rows at most: the
// rows' texts are asked for only where a row is painted or read, so that an owner whose rows
// change often builds only those in view. Keys (Up, Down, Pos1, Ende, page keys) and the mouse
// pick a row; the list keeps those keys while it has the focus. The current row shows whether or
// not the list has the focus; a row too long for the width is cut there (a screen reader reads it
// whole).
// Screen readers see a list whose children are the rows, and hear the one the user makes
// current. Qt's item views would do this, but the Windows build's Qt leaves them out.
class TListBox : public QAbstractScrollArea, public TListRows {
    Q_OBJECT
public:
    using RowText = std::function<QString(int row)>;

    explicit TListBox(QWidget* parent = nullptr);

    // Where the rows' texts come from. Precondition: it answers for every row below rowCount().
    void setRowText(RowText text);
    // The list has `count` rows and those from `firstChanged` on say something new (their texts
    // are asked for anew): only those are repainted. The current row stays, clamped to the rows.
    void setRows(int count, int firstChanged);
    int rowCount() const override { return count_; }
    QString rowText(int row) const override;

    // Whether keys and the mouse pick rows (and the list takes the focus); else the owner alone
    // says which row is current, and the list only shows it. Pickable at first.
    void setPickable(bool pickable);

    // -1 when there are no rows.
    int currentRow() const override { return current_; }
    // Made current and, when out of view, scrolled to the middle of it; neither rowPicked() nor a
    // screen reader is told.
    // Clamped to the rows.
    void setCurrentRow(int row);
    // The row's band in the viewport; empty when it is out of view.
    QRect rowRect(int row) const override;
    // The row at a point of the viewport, or -1.
    int rowAt(QPoint point) const override;

    // How many rows the list asks room for; 6 at first.
    void setShownRows(int rows);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The user made this row current.
    void rowPicked(int row);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    int rowHeight() const;
    int fullRows() const;
    int topRow() const;
    void updateScrollRange();
    void ensureVisible(int row);
    void pick(int row);
    void updateRow(int row);
    // A slot, so that it can be called once the focus has settled.
    Q_INVOKABLE void tellCurrent() const;
    const QImage& painted(const QString& text, bool current, int width) const;

    RowText text_;
    int count_ = 0;
    int current_ = -1;
    bool pickable_ = true;
    int shownRows_ = 6;
    // Rows as painted, by their texts (marked current or not), the latest last.
    mutable QStringList paintedTexts_;
    mutable QList<QImage> paintedRows_;
};
