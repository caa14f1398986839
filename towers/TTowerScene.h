#pragma once

#include "TTowerLayout.h"
#include "TTowerPosition.h"
#include "TTowerState.h"

#include <QFont>
#include <QRect>
#include <QRegion>

#include <optional>
#include <vector>

// A disc on its way: `progress` from 0 (at rest on its tower) to 1 (at rest on the other) along
// its path up, across and down.
struct TTowerFlight {
    TTowerMove move;
    double progress;
};

// Where each part of one towers' picture goes in a rect: the layout, each disc's rect and whether
// it is outlined, the disc off its stack (flying or lifted) painted last, and the arrow of the last
// move. Both the paint and the difference of two pictures come from it, so that a picture painted
// only where it changed ends up as one painted whole. Building one costs O(discs).
class TTowerScene {
public:
    // The towers of a run; with a flight, state is the one before that move and its disc is on
    // the way, outlined as moved. The pegs' numbers in `font`.
    TTowerScene(const QRect& rect, const QFont& font, const TTowerState& state,
                const std::optional<TTowerFlight>& flight = std::nullopt);
    // A position of the learner's own game: `marked` outlined, `lifted` outlined above its tower,
    // no arrow (each 0 for none). Precondition: `lifted` is 0 or the top disc of its tower.
    TTowerScene(const QRect& rect, const QFont& font, const TTowerPosition& position, int marked, int lifted);

    // Paints the picture where it meets `clip`, which the painter must clip to as well (a paint
    // event's region does), and nothing outside the rect; the pegs' numbers in the painter's font,
    // which must be the scene's. Only the parts that meet `clip` are drawn. O(discs).
    void paint(QPainter& painter, const QRegion& clip) const;

    // The pixels where this picture differs from `before`: each disc whose rect or outline changed
    // at its old and new place, and the arrow's old and new place; nothing where they would paint
    // alike. None where the two are not comparable (another rect, font or disc count): all of it
    // may differ. O(discs).
    std::optional<QRegion> changedSince(const TTowerScene& before) const;
    // Whether this is the picture for that rect and font. O(1).
    bool isAt(const QRect& rect, const QFont& font) const { return rect_ == rect && font_ == font; }

private:
    struct TDisc {
        QRect rect;
        // The mark drawn: only a disc tall enough shows that it is the one moved.
        bool outlined = false;

        TDisc() = default;
        TDisc(const QRect& rect, bool marked);

        bool operator==(const TDisc&) const = default;
    };

    TTowerScene(const QRect& rect, const QFont& font, const TTowers& towers, int discCount, int marked, int away);
    static void paintDisc(QPainter& painter, const TTowerLayout& l, const TDisc& disc, int number);
    // Where the arrow's shaft, bend and head go; none where there is no arrow.
    std::vector<QRect> arrowParts() const;

    QRect rect_;
    QFont font_;
    int discCount_;
    // None in a picture too small for anything but its background.
    std::optional<TTowerLayout> layout_;
    std::vector<TDisc> discs_;  // disc d at d - 1
    int away_ = 0;
    std::optional<TTowerMove> arrow_;
};
