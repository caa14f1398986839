/*
 * Gives short and long lines one interface: where rope_ is set it answers, otherwise text_ does. A
 * rope line leaves text_ empty, so each method must test rope_ before reading text_. Edits return
 * a new line and leave this one as it was.
 */
#include "TMemoLine.h"

#include "MemoText.h"

TMemoLine::TMemoLine(QString text) : text_(std::move(text)) {}
TMemoLine::TMemoLine(TLineRope rope) : rope_(std::move(rope)) {}

int TMemoLine::size() const { return int(rope_ ? rope_->size() : text_.size()); }
QChar TMemoLine::at(int column) const { return rope_ ? rope_->at(column) : text_.at(column); }
QString TMemoLine::mid(int from, int length) const { return rope_ ? rope_->mid(from, length) : text_.mid(from, length); }
QString TMemoLine::text() const { return rope_ ? rope_->mid(0, rope_->size()) : text_; }
qsizetype TMemoLine::storedSize(int from, int length) const
{
    return rope_ ? rope_->storedSize(from, length) : MemoText::storedSize(QStringView(text_).mid(from, length));
}
bool TMemoLine::isRope() const { return rope_.has_value(); }
const TLineRope* TMemoLine::rope() const { return rope_ ? &*rope_ : nullptr; }
std::string TMemoLine::stored() const { return rope_ ? rope_->bytes() : MemoText::toStore(text_); }

TMemoLine TMemoLine::replaced(int from, int length, QStringView with) const
{
    if (rope_)
        return TMemoLine(rope_->replaced(from, length, with));
    // The replacement runs on a copy, which detaches from text_ when it changes.
    return TMemoLine(QString(text_).replace(from, length, with.data(), with.size()));
}

TMemoLine TMemoLine::part(int from, int length) const
{
    if (rope_)
        return TMemoLine(rope_->sliced(from, length));
    return TMemoLine(text_.mid(from, length));
}

TMemoLine TMemoLine::joined(const TMemoLine& head, const TMemoLine& tail)
{
    // An empty side gives back the other side as it is, so nothing is converted or copied.
    if (tail.size() == 0)
        return head;
    if (head.size() == 0)
        return tail;
    if (head.rope_ && tail.rope_)
        return TMemoLine(TLineRope::joined(*head.rope_, *tail.rope_));
    // Joining a rope with plain text is an insertion at the rope's edge: 3 units after a head of
    // 5000 become replaced(5000, 0, tail).
    if (head.rope_)
        return head.replaced(head.size(), 0, tail.text_);
    if (tail.rope_)
        return tail.replaced(0, 0, head.text_);
    return TMemoLine(head.text_ + tail.text_);
}
