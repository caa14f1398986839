#include "TListBoxAccessible.h"

#include "TListBox.h"

#include <QPointer>

namespace {

// One row of the list, by its index.
class TListRowAccessible : public QAccessibleInterface {
public:
    TListRowAccessible(TListBox* list, int row) : list_(list), row_(row) {}

    bool isValid() const override { return list_ && row_ < list_->rowCount(); }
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
        return kind == QAccessible::Name && isValid() ? list_->rowText(row_) : QString();
    }

    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        const QRect band = list_->rowRect(row_);
        return band.isEmpty() ? QRect() : band.translated(list_->viewport()->mapToGlobal(QPoint()));
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid())
            return state;
        state.selectable = true;
        state.focusable = true;
        state.invisible = list_->rowRect(row_).isEmpty();
        state.offscreen = state.invisible;
        const bool current = list_->currentRow() == row_;
        state.selected = current;
        state.active = current;
        state.focused = current && list_->hasFocus();
        return state;
    }

private:
    QPointer<TListBox> list_;
    int row_;
};

}  // namespace

TListBoxAccessible::TListBoxAccessible(TListBox* list) : QAccessibleWidget(list, QAccessible::List) {}

TListBoxAccessible::~TListBoxAccessible()
{
    for (const QAccessible::Id id : rows_) {
        if (id != 0)
            QAccessible::deleteAccessibleInterface(id);
    }
}

TListBox* TListBoxAccessible::list() const { return static_cast<TListBox*>(widget()); }

int TListBoxAccessible::childCount() const { return list()->rowCount(); }

QAccessibleInterface* TListBoxAccessible::child(int index) const
{
    if (index < 0 || index >= list()->rowCount())
        return nullptr;
    if (index >= rows_.size())
        rows_.resize(index + 1, 0);
    if (rows_[index] == 0)
        rows_[index] = QAccessible::registerAccessibleInterface(new TListRowAccessible(list(), index));
    return QAccessible::accessibleInterface(rows_[index]);
}

int TListBoxAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    for (qsizetype row = 0; row < rows_.size() && row < list()->rowCount(); ++row) {
        if (rows_[row] != 0 && QAccessible::accessibleInterface(rows_[row]) == child)
            return int(row);
    }
    return -1;
}

QAccessibleInterface* TListBoxAccessible::childAt(int x, int y) const
{
    const int row = list()->rowAt(list()->viewport()->mapFromGlobal(QPoint(x, y)));
    return row >= 0 ? child(row) : nullptr;
}

QAccessibleInterface* TListBoxAccessible::focusChild() const
{
    return list()->hasFocus() && list()->currentRow() >= 0 ? child(list()->currentRow()) : nullptr;
}
