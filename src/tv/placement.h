#pragma once
// Where a centred view goes in its owner. A view that fits is centred. One that does not fit
// (a dialog on a small terminal) starts as centred as it can be, at the owner's top-left corner,
// and moves up or left by as little as brings its focused control, with the control's label,
// inside the owner; it moves back as the focus returns. Along an axis where the two together do
// not fit, the label alone is brought in (the control alone where it has none), and where even
// that does not fit, as much of its start as the owner holds.

#include "tv/objects.h"

class TView;

// What to keep in sight, in the view's own coordinates: the focused control and what its
// siblings keep in sight with it, its label (Whole), and the part to keep where the whole does
// not fit (First: what the siblings keep, or the control alone where they keep nothing).
struct TFocusArea {
    TRect Whole;
    TRect First;
};

// One axis: the start of a view of Length cells in an owner of OwnerLength cells. Whole and
// First are [from, to) spans of the view's cells; an empty Whole keeps the centred start.
int PlaceAlong(int Length, int OwnerLength, TPoint Whole, TPoint First);

// For a group, its current subview and what each subview keeps in sight with it
// (TView::KeptInSightWith); empty for any other view, or a group without a current subview.
TFocusArea FocusArea(const TView &View);

// The origin that View, laid out at Bounds, takes in an owner of OwnerSize by its ofCenterX and
// ofCenterY options (an axis without its option keeps the coordinate of Bounds).
TPoint PlacedOrigin(const TView &View, const TRect &Bounds, TPoint OwnerSize);
