#include "TMemoLine.h"

TMemoLine::TMemoLine(QString text) : text_(std::move(text)) {}

int TMemoLine::size() const { return int(text_.size()); }
QChar TMemoLine::at(int column) const { return text_.at(column); }
QString TMemoLine::mid(int from, int length) const { return text_.mid(from, length); }
QString TMemoLine::text() const { return text_; }

TMemoLine TMemoLine::replaced(int from, int length, QStringView with) const
{
    return TMemoLine(QString(text_).replace(from, length, with.data(), with.size()));
}
