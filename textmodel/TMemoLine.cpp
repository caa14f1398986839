#include "TMemoLine.h"

#include "TMemoText.h"

TMemoLine::TMemoLine(QString text) : text_(std::move(text)) {}
TMemoLine::TMemoLine(TLineRope rope) : rope_(std::move(rope)) {}

int TMemoLine::size() const { return int(rope_ ? rope_->size() : text_.size()); }
QChar TMemoLine::at(int column) const { return rope_ ? rope_->at(column) : text_.at(column); }
QString TMemoLine::mid(int from, int length) const { return rope_ ? rope_->mid(from, length) : text_.mid(from, length); }
QString TMemoLine::text() const { return rope_ ? rope_->mid(0, rope_->size()) : text_; }
bool TMemoLine::isRope() const { return rope_.has_value(); }
std::string TMemoLine::stored() const { return rope_ ? rope_->bytes() : TMemoText::toStore(text_); }

TMemoLine TMemoLine::replaced(int from, int length, QStringView with) const
{
    if (rope_)
        return TMemoLine(rope_->replaced(from, length, with));
    return TMemoLine(QString(text_).replace(from, length, with.data(), with.size()));
}
