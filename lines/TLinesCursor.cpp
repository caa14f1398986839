#include "TLines.h"
#include "TLinesNode.h"

#include <cassert>

using Node = TLinesNode;

// path_[0..depth_) runs from the root to the node of the current line, which is its own line
// ownAt_; depth_ == 0 at the end. Inside a span, the path goes on from the span's node through
// its base: spanAt_ is where the span's node stands, and baseIndex_ the current line's place in
// the base. rightward_[i] tells whether path_[i] is the right child of path_[i - 1]: a node may
// have the same subtree on both sides, so the pointers alone can't tell which way the path went.

TLines::Cursor::Cursor(const TLines& lines, TCount index) : lines_(lines), index_(index)
{
    assert(index <= lines.size());
    if (index < lines_.size())
        seek(lines_.root_.get(), index, false);
    cacheTop();
}

void TLines::Cursor::push(const Node* node, bool rightward)
{
    assert(depth_ < kMaxPath);
    path_[depth_] = node;
    rightward_[depth_] = rightward;
    ++depth_;
}

void TLines::Cursor::seek(const Node* node, TCount index, bool rightward)
{
    // The depth stays in a local during the descent: stores to rightward_ may alias any member,
    // so a member would be read back from memory at every level.
    int depth = depth_;
    ownAt_ = seekLine(node, index, [&](const Node* step, int part, TCount at) {
        assert(depth < kMaxPath);
        path_[depth] = step;
        rightward_[depth] = rightward;
        ++depth;
        rightward = part == Node::kRight;
        if (part == Node::kSpan) {
            spanAt_ = depth - 1;
            baseIndex_ = step->first + at;
        }
    }).own;
    depth_ = depth;
}

void TLines::Cursor::enterSpan(TCount baseIndex)
{
    spanAt_ = depth_ - 1;
    baseIndex_ = baseIndex;
    seek(path_[spanAt_]->base.get(), baseIndex, false);
}

bool TLines::Cursor::atEnd() const { return depth_ == 0; }
TCount TLines::Cursor::index() const { return index_; }

void TLines::Cursor::cacheTop()
{
    if (atEnd()) {
        ownAt_ = ownBegin_ = ownEnd_ = 0;  // so that no plain step is taken from the end
        return;
    }
    const Node* node = path_[depth_ - 1];
    text_ = node->bundle->text();  // the current line is one of the node's own
    bundleFirst_ = node->bundleFirst;
    ownBegin_ = 0;
    ownEnd_ = std::uint32_t(node->ownCount());
    if (spanAt_ >= 0) {
        // Inside a span, the node on top is in its base: a step stays within the span's lines.
        const Node* span = path_[spanAt_];
        const TCount before = baseIndex_ - span->first;
        const TCount after = span->first + span->spanCount() - baseIndex_;
        ownBegin_ = ownAt_ - std::uint32_t(std::min(TCount(ownAt_), before));
        ownEnd_ = ownAt_ + std::uint32_t(std::min(TCount(ownEnd_ - ownAt_), after));
    }
}

void TLines::Cursor::next()
{
    assert(!atEnd());
    ++index_;
    if (ownAt_ + 1 < ownEnd_) {
        ++ownAt_;
        ++baseIndex_;  // only read inside a span, where it follows the line
        return;
    }
    advance();
    cacheTop();
}

void TLines::Cursor::prev()
{
    assert(index_ > 0);
    --index_;
    if (ownAt_ > ownBegin_) {
        --ownAt_;
        --baseIndex_;
        return;
    }
    retreat();
    cacheTop();
}

void TLines::Cursor::descend(const Node* node, bool rightward, bool thenRightmost)
{
    for (; node; node = thenRightmost ? node->right.get() : node->left.get()) {
        push(node, rightward);
        rightward = thenRightmost;
    }
}

void TLines::Cursor::startContent()
{
    const Node* node = path_[depth_ - 1];
    if (node->base)
        enterSpan(node->first);
    else
        ownAt_ = 0;
}

void TLines::Cursor::endContent()
{
    const Node* node = path_[depth_ - 1];
    if (node->ownCount() > 0)
        ownAt_ = std::uint32_t(node->ownCount() - 1);
    else
        enterSpanEnd();
}

void TLines::Cursor::enterSpanEnd()
{
    const Node* node = path_[depth_ - 1];
    enterSpan(node->first + node->spanCount() - 1);
}

void TLines::Cursor::enterFirst(const Node* node, bool rightward)
{
    descend(node, rightward, false);
    startContent();
}

void TLines::Cursor::enterLast(const Node* node, bool rightward)
{
    descend(node, rightward, true);
    endContent();
}

void TLines::Cursor::advance()
{
    if (spanAt_ >= 0) {
        const Node* span = path_[spanAt_];
        if (baseIndex_ + 1 < span->first + span->spanCount()) {
            ++baseIndex_;
            stepForward();
            return;
        }
        depth_ = spanAt_ + 1;
        spanAt_ = -1;
        if (span->ownCount() > 0) {
            ownAt_ = 0;
            return;
        }
    } else if (ownAt_ + 1 < path_[depth_ - 1]->ownCount()) {
        ++ownAt_;
        return;
    }
    const Node* node = path_[depth_ - 1];
    if (node->right) {
        enterFirst(node->right.get(), true);
        return;
    }
    // Climb until we leave a left child; its parent's content is next. Off the root is the end.
    while (depth_ > 0 && rightward_[--depth_]) {
    }
    if (depth_ > 0)
        startContent();
}

void TLines::Cursor::retreat()
{
    if (atEnd()) {
        enterLast(lines_.root_.get(), false);
        return;
    }
    if (spanAt_ >= 0) {
        if (baseIndex_ > path_[spanAt_]->first) {
            --baseIndex_;
            stepBackward();
            return;
        }
        depth_ = spanAt_ + 1;
        spanAt_ = -1;
    } else if (ownAt_ > 0) {
        --ownAt_;
        return;
    } else if (path_[depth_ - 1]->base) {
        // From a node's first own line back into the span before it.
        enterSpanEnd();
        return;
    }
    const Node* node = path_[depth_ - 1];
    if (node->left) {
        enterLast(node->left.get(), false);
        return;
    }
    // Climb until we leave a right child; its parent's content ends with the previous line.
    while (depth_ > 0 && !rightward_[--depth_]) {
    }
    endContent();
}

// Steps within a span's base, which holds the next (previous) line: the climb stays below the
// span, and every node of a base holds own lines.
void TLines::Cursor::stepForward()
{
    const Node* node = path_[depth_ - 1];
    if (ownAt_ + 1 < node->ownCount()) {
        ++ownAt_;
        return;
    }
    if (node->right)
        descend(node->right.get(), true, false);
    else
        while (rightward_[--depth_]) {
        }
    ownAt_ = 0;
}

void TLines::Cursor::stepBackward()
{
    if (ownAt_ > 0) {
        --ownAt_;
        return;
    }
    const Node* node = path_[depth_ - 1];
    if (node->left)
        descend(node->left.get(), false, true);
    else
        while (!rightward_[--depth_]) {
        }
    ownAt_ = std::uint32_t(path_[depth_ - 1]->ownCount() - 1);
}
