/*
 * Gives a screen reader a tree of two levels: the list, and under it one child per row. A row's
 * interface holds its index and reads text, place and state through the shared TListRows at each
 * call, so changed rows need no update here. The list registers these interfaces with QAccessible
 * on first request, keeps their ids by row, and deletes them when it goes.
 */
#include "TListBoxAccessible.h"

#include "TListRows.h"

#include <QAbstractScrollArea>
#include <QPointer>

namespace {

// One row of the list, by its index.
class TListRowAccessible : public QAccessibleInterface {
public:
    TListRowAccessible(QAbstractScrollArea* list, const TListRows* rows, int row) : list_(list), rows_(rows), row_(row)
    {
    }

    // list_ is tested first: once the widget is gone it is null, and rows_ must not be read. A row
    // cut off by a shorter list turns invalid, and valid again if the list grows back.
    bool isValid() const override { return list_ && row_ < rows_->rowCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return list_ ? list_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(list_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name && isValid() ? rows_->rowText(row_) : QString();
    }

    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        const QRect band = rows_->rowRect(row_);
        // The band counts from the viewport's corner, a screen reader from the screen's: a band at
        // (0, 32) in a viewport standing at (500, 300) is reported at (500, 332).
        return band.isEmpty() ? QRect() : band.translated(list_->viewport()->mapToGlobal(QPoint()));
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid())
            return state;
        state.selectable = true;
        state.focusable = true;
        state.invisible = rows_->rowRect(row_).isEmpty();
        state.offscreen = state.invisible;
        const bool current = rows_->currentRow() == row_;
        state.selected = current;
        state.active = current;
        state.focused = current && list_->hasFocus();
        return state;
    }

private:
    QPointer<QAbstractScrollArea> list_;
    const TListRows* rows_;  // list_'s: used only while list_ is there
    int row_;
};

}  // namespace

TListBoxAccessible::TListBoxAccessible(QAbstractScrollArea* list, const TListRows* rows)
    : QAccessibleWidget(list, QAccessible::List), rows_(rows)
{
}

TListBoxAccessible::~TListBoxAccessible()
{
    // QAccessible owns the registered interfaces, so they are deleted by id; 0 marks a row nobody
    // asked for.
    for (const QAccessible::Id id : rowIds_) {
        if (id != 0)
            QAccessible::deleteAccessibleInterface(id);
    }
}

QAbstractScrollArea* TListBoxAccessible::list() const { return static_cast<QAbstractScrollArea*>(widget()); }

int TListBoxAccessible::childCount() const { return rows_->rowCount(); }

QAccessibleInterface* TListBoxAccessible::child(int index) const
{
    if (index < 0 || index >= rows_->rowCount())
        return nullptr;
    // If row 4 is the first one asked for, there are then five ids: 0 to 3 stay 0 and row 4 gets
    // an interface. Ids are kept when the list shrinks and serve the same index again later.
    if (index >= rowIds_.size())
        rowIds_.resize(index + 1, 0);
    if (rowIds_[index] == 0)
        rowIds_[index] = QAccessible::registerAccessibleInterface(new TListRowAccessible(list(), rows_, index));
    return QAccessible::accessibleInterface(rowIds_[index]);
}

int TListBoxAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    // Looks among the interfaces already made and makes none; ids past the last row are passed
    // over, as those rows are no children now.
    for (qsizetype row = 0; row < rowIds_.size() && row < rows_->rowCount(); ++row) {
        if (rowIds_[row] != 0 && QAccessible::accessibleInterface(rowIds_[row]) == child)
            return int(row);
    }
    return -1;
}

QAccessibleInterface* TListBoxAccessible::childAt(int x, int y) const
{
    const int row = rows_->rowAt(list()->viewport()->mapFromGlobal(QPoint(x, y)));
    return row >= 0 ? child(row) : nullptr;
}

QAccessibleInterface* TListBoxAccessible::focusChild() const
{
    return list()->hasFocus() && rows_->currentRow() >= 0 ? child(rows_->currentRow()) : nullptr;
}
