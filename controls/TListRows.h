#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

// The rows of a list of one-line texts as those who read them out see them (a screen reader's
// interface of the list): how many, their texts, where they stand and which is current.
class TListRows {
public:
    virtual int rowCount() const = 0;
    virtual QString rowText(int row) const = 0;
    // -1 when there are no rows.
    virtual int currentRow() const = 0;
    // The row's band in the list's viewport; empty when it is out of view.
    virtual QRect rowRect(int row) const = 0;
    // The row at a point of the viewport, or -1.
    virtual int rowAt(QPoint point) const = 0;

protected:
    ~TListRows() = default;
};
